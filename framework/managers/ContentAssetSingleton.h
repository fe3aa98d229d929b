#pragma once
// ContentAssetSingleton<T>: a content asset of which the content holds one. The first read of Instance
// loads every asset of T's type from the content folder ("Content/", each file naming its "type"); the
// single one becomes the instance. Two of them are an error of the content: none is chosen, and each
// read says so again. T reads itself with Read(json, source).

#include "platform/services/Json.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vog::Managers {

struct ContentAssetFile {
    std::string source; // "Content/<file name>", for the log
    Platform::Json json;
};

// Every content asset file whose "type" is `typeName`, in file-name order.
std::vector<ContentAssetFile> ContentAssetsOfType(std::string_view typeName);
// The single one of them; none, with an error, when there are several.
const ContentAssetFile* SingleContentAsset(const std::vector<ContentAssetFile>& files, std::string_view typeName);

template <class T> class ContentAssetSingleton {
public:
    static T* Instance() {
        if (!instance) {
            const auto files = ContentAssetsOfType(T::TYPE_NAME);
            if (const ContentAssetFile* file = SingleContentAsset(files, T::TYPE_NAME)) {
                instance = std::make_unique<T>();
                instance->Read(file->json, file->source);
            }
        }
        return instance.get();
    }
    // A run that starts again in the same process reads its content anew.
    static void Forget() { instance.reset(); }

private:
    static inline std::unique_ptr<T> instance;
};

} // namespace Vog::Managers
