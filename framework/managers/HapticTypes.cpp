/*
 * Builds the feedback-to-vibration table from content JSON, checking both names of each entry. Bad
 * entries are logged and skipped, and JSON that is not an object yields an empty table.
 */
#include "framework/managers/HapticTypes.h"

#include "platform/services/Format.h"
#include "platform/services/Log.h"

#include <string>

namespace Vog::Managers {

HapticTable ReadHapticTable(const Platform::Json& json, std::string_view source) {
    HapticTable table;
    const auto problem = [source](const std::string& what) {
        Platform::Log::Error(Platform::Format("{0}: hapticTable: {1}", source, what));
    };
    if (!json.is_object()) {
        problem("is not an object of feedback kinds");
        return table;
    }
    for (const auto& [kindName, hapticName] : json.items()) {
        const auto kind = Platform::EnumNames<FeedbackType>::Parse(kindName);
        // A value that is not a string is treated like an unknown vibration name.
        const auto haptic = hapticName.is_string()
                                ? Platform::EnumNames<HapticTypes>::Parse(hapticName.get<std::string>())
                                : std::nullopt;
        // Invalid parses as a name but is refused, as Feedback returns before looking it up. The
        // kind is tested first, so an entry wrong on both sides logs one message.
        if (!kind || *kind == FeedbackType::Invalid) {
            problem(Platform::Format("\"{0}\" is no feedback kind", kindName));
        } else if (!haptic) {
            problem(Platform::Format("{0}: {1} is no vibration", kindName, hapticName.dump()));
        } else {
            table[*kind] = *haptic;
        }
    }
    return table;
}

} // namespace Vog::Managers
