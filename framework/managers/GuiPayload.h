#pragma once
// GuiPayload: how values travel as text on the GUI bus. Both directions are invariant, so whatever the
// device's locale, "2.5" is written and read back as two and a half.

#include <string>
#include <string_view>

namespace Vog::Managers {

class GuiPayload {
public:
    static std::string FromFloat(float value);
    // "True" or "False".
    static std::string FromBool(bool value);

    // Text that does not parse yields false, 0 or 0.0; surrounding blanks are allowed.
    // "true"/"false" in any letter case.
    static bool ToBool(std::string_view text);
    // A decimal integer with an optional sign.
    static int ToInt(std::string_view text);
    // A number with a point as decimal separator, optionally with an exponent.
    static float ToFloat(std::string_view text);
};

} // namespace Vog::Managers
