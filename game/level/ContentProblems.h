#pragma once
// ContentProblems: what is wrong with one content file, each problem logged as "file: field: what" so
// a designer goes straight to the field. Readers keep going after a problem, so a file is reported
// whole in one run.

#include "platform/services/Format.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

#include <string>
#include <string_view>

class ContentProblems {
public:
    explicit ContentProblems(std::string_view source) : source(source) {}

    void Add(std::string_view field, std::string_view what) {
        Platform::Log::Error(Platform::Format("{0}: {1}: {2}", source, field, what));
        ++count;
    }
    int Count() const { return count; }
    bool Any() const { return count > 0; }
    const std::string& Source() const { return source; }

    // Reads json[key] into `member` when present; a value of the wrong kind is a problem of `field`
    // and leaves the member as it was. Returns false on a problem.
    template <class T>
    bool ReadOptional(const Platform::Json& json, const std::string& key, const std::string& field,
                      T& member) {
        const auto found = json.find(key);
        if (found == json.end()) {
            return true;
        }
        if (const auto misfit = Platform::JsonMisfit<T>(*found); !misfit.empty()) {
            Add(field, misfit);
            return false;
        }
        member = found->template get<T>();
        return true;
    }

    // The same where the member is a top-level field named like its key.
    template <class T> bool ReadOptional(const Platform::Json& json, const std::string& key, T& member) {
        return ReadOptional(json, key, key, member);
    }

private:
    std::string source;
    int count = 0;
};
