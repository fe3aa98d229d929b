#pragma once
// RecipeReader: turns the text of a recipe into a Recipe, or into a list of everything wrong with it,
// each problem naming the file, the field ("layers[2].envelope.attack") and what is wrong.

#include "tools/soundgen/Recipe.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SoundGen {

struct RecipeError {
    std::string file;
    std::string field; // empty for the recipe as a whole
    std::string message;

    // "content/sound/door_open.json: layers[1].frequency: expected ..."
    std::string Text() const;
};

class RecipeReader {
public:
    // `file` names the recipe in errors; the clip is named after the file.
    explicit RecipeReader(std::string file);

    // None when the recipe has problems; Errors() lists them.
    std::optional<Recipe> Read(std::string_view text);
    const std::vector<RecipeError>& Errors() const { return errors; }

private:
    std::string file;
    std::vector<RecipeError> errors;
};

} // namespace SoundGen
