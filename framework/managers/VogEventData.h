#pragma once
// VogEventData: the payload of the data bus; achievement events derive from it.

#include <map>
#include <string>

namespace Vog::Managers {

class VogEventData {
public:
    VogEventData() = default;
    VogEventData(const VogEventData&) = default;
    VogEventData(VogEventData&&) = default;
    VogEventData& operator=(const VogEventData&) = default;
    VogEventData& operator=(VogEventData&&) = default;
    virtual ~VogEventData() = default;

    std::map<std::string, std::string> metaData;

    // Empty when the key is missing.
    std::string GetMetaData(const std::string& key) const;
};

} // namespace Vog::Managers
