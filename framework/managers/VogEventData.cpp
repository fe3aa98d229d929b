/*
 * Looks a key up with find, which leaves the map unchanged on a miss.
 */
#include "framework/managers/VogEventData.h"

namespace Vog::Managers {

std::string VogEventData::GetMetaData(const std::string& key) const {
    const auto found = metaData.find(key);
    return found != metaData.end() ? found->second : std::string();
}

} // namespace Vog::Managers
