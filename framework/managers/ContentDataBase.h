#pragma once
// ContentDataBase: a content data asset, lists of records that designers author (content/Content/
// <type name>.json), loaded by the content manager by type name and cached.

#include "platform/services/Json.h"

#include <string>
#include <utility>
#include <vector>

namespace Vog::Managers {

struct ContentDataListInfo {
    std::string name;     // the member holding the list
    std::string typeName; // the record type, by name
};

struct ContentDataRecordBase {
    std::string id;
};

class ContentDataBase {
public:
    virtual ~ContentDataBase() = default;

    virtual bool UseInternalEditor() const { return ListNames().empty(); }
    virtual bool ValidateDataOnPreprocess() const { return true; }
    virtual void PostProcessAction() {}
    virtual std::vector<ContentDataListInfo> ListNames() const { return {}; }
    // Fills the asset from its file; `source` names the file in the log.
    virtual void Read(const Platform::Json& json, std::string_view source) = 0;

    // The name the content manager opened it by.
    const std::string& Name() const { return name; }
    void SetName(std::string assetName) { name = std::move(assetName); }

private:
    std::string name;
};

} // namespace Vog::Managers
