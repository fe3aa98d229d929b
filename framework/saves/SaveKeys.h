#pragma once
// SaveKeys: the key material of the save files (pass text, salt, initialisation vector, check text),
// read from content/config/saveKeys.json here and nowhere else, and never written to the log. The
// cipher key is derived once per run.

#include "platform/services/Crypto.h"

#include <optional>
#include <string>

namespace Vog::Saves {

struct SaveKeyMaterial {
    Platform::Bytes key;
    Platform::Bytes initialisationVector;
    std::string checkText;
};

class SaveKeys {
public:
    static constexpr const char* CONFIG_PATH = "config/saveKeys";

    // None, logged once, when the file is missing or incomplete: saves can then be neither read nor
    // written.
    static const SaveKeyMaterial* Get();
    // The next Get reads the file again (tests switch content roots).
    static void Forget();

private:
    static std::optional<SaveKeyMaterial> Load();
};

} // namespace Vog::Saves
