// Every name the content gives another piece of content, found by walking the shipped files
// themselves: art, clips, templates, item definitions, levels, scenes, figure clips and text keys.
// A name that leads nowhere is reported with the file and the field that holds it.

#include "framework/managers/AudioClipName.h"
#include "game/turn/BootedGame.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/EnumNames.h"
#include "platform/services/Json.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Platform::Json;
namespace fs = std::filesystem;

// The build passes this folder in. Other paths here are kept relative to it, both to open files
// and to name them in messages.
const fs::path CONTENT{GLOOMHALL_BUILD_CONTENT_DIR};

// Parsing runs without exceptions: a broken or unreadable file comes back as a discarded value,
// which is reported with its name while the test goes on.
Json ReadContent(const fs::path& relative) {
    std::ifstream file(CONTENT / relative);
    Json json = Json::parse(file, nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << relative << " is not JSON";
    return json;
}

// Looks only at the folder itself, not at folders within it. The paths are made relative to the
// content root again so that ReadContent can take them as they are.
std::vector<fs::path> FilesIn(const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(CONTENT / folder)) {
        if (entry.path().extension() == ".json") {
            files.push_back(fs::relative(entry.path(), CONTENT));
        }
    }
    return files;
}

// The whole text must be wrapped in braces with something between them, so "{}" and a sentence
// that merely contains a key do not count.
bool IsTextKey(const std::string& text) {
    return text.size() > 2 && text.front() == '{' && text.back() == '}';
}

// A name found in a content file, with where it stands, for the failure message.
struct Reference {
    std::string name;
    std::string where;
};

class ContentReferences : public BootedGameTest::BootedGame {
protected:
    using Exists = std::function<bool(const std::string&)>;

    // Reads the single files up front, after the base fixture is built. Levels and figures wait
    // for the first call of Files.
    ContentReferences() {
        gameData = ReadContent("GameData.json");
        items = ReadContent("items.json");
        english = ReadContent("Locales/en-US.json");
        sounds = ReadContent("config/sounds.json");
    }

    // Every string under a member named `field` (a string, or a list of them), anywhere in `json`.
    static void Collect(const Json& json, const std::string& field, const std::string& where,
                        std::vector<Reference>& found) {
        if (json.is_array()) {
            for (std::size_t i = 0; i < json.size(); ++i) {
                Collect(json[i], field, where + "[" + std::to_string(i) + "]", found);
            }
        } else if (json.is_object()) {
            for (const auto& [key, value] : json.items()) {
                const std::string path = where + "." + key;
                // The path grows on the way down, so "enemies": ["bat"] in a.json is recorded as
                // bat at a.json.enemies[0]. A matching member is handed to CollectStrings and not
                // searched for further matches, while other members are walked deeper.
                if (key == field) {
                    CollectStrings(value, path, found);
                } else {
                    Collect(value, field, path, found);
                }
            }
        }
    }

    // Takes strings and lists of them, nested lists included. Numbers, nulls and objects under the
    // field are passed over without a failure.
    static void CollectStrings(const Json& value, const std::string& where, std::vector<Reference>& found) {
        if (value.is_string()) {
            found.push_back({value.get<std::string>(), where});
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                CollectStrings(value[i], where + "[" + std::to_string(i) + "]", found);
            }
        }
    }

    // Every text that is a translation key, at any depth.
    static void CollectTextKeys(const Json& json, const std::string& where, std::vector<Reference>& found) {
        if (json.is_string() && IsTextKey(json.get<std::string>())) {
            found.push_back({json.get<std::string>(), where});
        } else if (json.is_structured()) {
            // For a list the walk yields the index as the key, which is why the same loop can
            // write [0] for lists and .name for objects.
            for (const auto& [key, value] : json.items()) {
                CollectTextKeys(value, where + (json.is_array() ? "[" + key + "]" : "." + key), found);
            }
        }
    }

    // The shipped files and what each is called in a message.
    std::vector<std::pair<std::string, const Json*>> Files() {
        // Levels and figures are read once per test, on the first call. Both lists must be full
        // before the pointers below are taken, since growing them later would move the documents
        // and leave those pointers dangling.
        if (levels.empty()) {
            for (const fs::path& file : FilesIn("levels")) {
                levels.emplace_back(file.string(), ReadContent(file));
            }
            for (const fs::path& file : FilesIn("figures")) {
                figures.emplace_back(file.string(), ReadContent(file));
            }
        }
        // The returned pointers refer to this fixture's members and are valid only as long as it
        // lives. The English texts are left out because they are what keys are looked up in.
        std::vector<std::pair<std::string, const Json*>> files{
            {"GameData.json", &gameData}, {"items.json", &items}, {"config/sounds.json", &sounds}};
        for (const auto* group : {&levels, &figures}) {
            for (const auto& [name, json] : *group) {
                files.emplace_back(name, &json);
            }
        }
        return files;
    }

    // Checks every name under `field` in every shipped file.
    void ExpectEachLeadsSomewhere(const std::string& field, const std::string& what, const Exists& exists) {
        for (const auto& [file, json] : Files()) {
            std::vector<Reference> found;
            Collect(*json, field, file, found);
            for (const Reference& reference : found) {
                // Counts names looked at, not failures, so a test can tell a clean pass from a
                // walk that found nothing.
                ++checked;
                EXPECT_TRUE(exists(reference.name))
                    << reference.where << ": '" << reference.name << "' is no " << what;
            }
        }
    }

    bool IsTemplate(const std::string& name) { return engine.GetTemplates().Contains(name); }
    bool IsArt(const std::string& name) const {
        return fs::is_regular_file(CONTENT / "art" / (name + ".svg"));
    }
    // A definition is filed under its asset name but also carries an id, and content may refer to
    // it by either. This gathers the ids, skipping definitions whose id is absent or not a string.
    std::set<std::string> ItemIds() const {
        std::set<std::string> ids;
        for (const auto& [asset, definition] : items.items()) {
            if (definition.contains("id") && definition["id"].is_string()) {
                ids.insert(definition["id"].get<std::string>());
            }
        }
        return ids;
    }

    Json gameData;
    Json items;
    Json english;
    Json sounds;
    std::vector<std::pair<std::string, Json>> levels;
    std::vector<std::pair<std::string, Json>> figures;
    // Grows across the checks of one test. GoogleTest builds a new fixture for each test, so it
    // starts from zero every time.
    int checked = 0;
};

TEST_F(ContentReferences, EveryArtTemplateAndDefinitionNamedExists) {
    const auto isTemplate = [this](const std::string& name) { return IsTemplate(name); };
    // These fields name templates, so each is looked up in the engine's registry, which the booted
    // game has filled, and not among files.
    for (const char* field : {"player", "enemies", "clutters", "treasure", "collectibleItems", "items",
                              "particleToSpawn", "preTeleportParticle", "TeleportParticle"}) {
        ExpectEachLeadsSomewhere(field, "registered template", isTemplate);
    }
    for (const char* field : {"sprite", "icon"}) {
        ExpectEachLeadsSomewhere(field, "picture in content/art",
                                 [this](const std::string& name) { return IsArt(name); });
    }
    // This field holds the asset name, the key in items.json. The three fields below it hold the
    // definition's id, hence the separate set.
    ExpectEachLeadsSomewhere("item", "item definition of items.json",
                             [this](const std::string& name) { return items.contains(name); });
    // Built once and captured by reference, so it has to outlive the checks in the loop.
    const std::set<std::string> ids = ItemIds();
    for (const char* field : {"itemsToSpawn", "itemToPlace", "keyItemId"}) {
        ExpectEachLeadsSomewhere(field, "item id of items.json",
                                 [&ids](const std::string& id) { return ids.contains(id); });
    }
    ExpectEachLeadsSomewhere("level", "level in content/levels", [](const std::string& name) {
        return fs::is_regular_file(CONTENT / "levels" / (name + ".json"));
    });
    ExpectEachLeadsSomewhere("SceneName", "registered scene",
                             [this](const std::string& name) { return engine.Scenes().IsRegistered(name); });
    // A tuned template that no one registered is a misspelt name.
    ASSERT_TRUE(gameData.contains("templates"));
    for (const auto& [name, tuning] : gameData["templates"].items()) {
        ++checked;
        EXPECT_TRUE(IsTemplate(name)) << "GameData.json.templates." << name << ": no such template";
    }
    // A renamed field would make Collect return nothing and the checks above pass in silence. This
    // floor turns that into a failure.
    EXPECT_GT(checked, 40) << "the walk found almost nothing: has the content's shape changed?";
}

TEST_F(ContentReferences, EveryClipNameHasRecordsOfSoundsTheBuildMade) {
    using Vog::Sounds::AudioClipName;
    // The member is tested for before it is read, and a failure ends the test, since the loop
    // below relies on having a list.
    ASSERT_TRUE(sounds.contains("audioClips") && sounds["audioClips"].is_array());
    std::set<std::string> recorded;
    for (std::size_t i = 0; i < sounds["audioClips"].size(); ++i) {
        ++checked;
        const Json& record = sounds["audioClips"][i];
        const std::string where = "config/sounds.json.audioClips." + std::to_string(i);
        const std::string id = record.value("id", "");
        // The id must be the exact text of a clip in the enumeration, so a misspelt record fails
        // here rather than staying silent in the game.
        EXPECT_TRUE(Platform::EnumNames<AudioClipName>::Parse(id))
            << where << ".id: no clip has the name " << id;
        // A record without an audio source is judged as "poolable", so leaving the field out is
        // allowed but a wrong name is not.
        EXPECT_TRUE(
            Platform::EnumNames<Vog::Sounds::AudioSourceName>::Parse(record.value("audioSource", "poolable")))
            << where << ".audioSource";
        recorded.insert(id);
        // One name stands for two files: the recipe, and the wave file the build makes from it.
        // Checking both tells a wrong name from a sound that was not built.
        const std::string file = record.value("audioClip", "");
        EXPECT_TRUE(fs::is_regular_file(CONTENT / "sound" / (file + ".json")))
            << where << ": no recipe sound/" << file << ".json";
        EXPECT_TRUE(fs::is_regular_file(CONTENT / "sound" / (file + ".wav")))
            << where << ": the build made no sound/" << file << ".wav";
    }
    // Every name the game may ask for sounds, whoever asks.
    for (const AudioClipName name : Platform::EnumNames<AudioClipName>::All()) {
        const std::string text(Platform::EnumNames<AudioClipName>::ToString(name));
        EXPECT_TRUE(name == AudioClipName::invalid || recorded.contains(text)) << text << " has no record";
    }
    ExpectEachLeadsSomewhere("soundToPlay", "clip name of config/sounds.json",
                             [&recorded](const std::string& name) { return recorded.contains(name); });
    EXPECT_GT(checked, 20);
}

TEST_F(ContentReferences, EveryFigureAnimationPlaysAClipOfItsOwnFigure) {
    // Called only to fill the list of figures; its result is not needed.
    Files();
    ASSERT_FALSE(figures.empty());
    for (const auto& [file, figure] : figures) {
        // Gathered anew for each figure, so playing a clip that only another figure has is a
        // failure.
        std::set<std::string> clips;
        for (const Json& clip : figure.value("clips", Json::array())) {
            clips.insert(clip.value("name", std::string()));
        }
        std::vector<Reference> played;
        // Finds the field at any depth of the figure's file. A figure that plays nothing also
        // fails, as its check would otherwise be empty.
        Collect(figure, "animName", file, played);
        EXPECT_FALSE(played.empty()) << file;
        for (const Reference& reference : played) {
            EXPECT_TRUE(clips.contains(reference.name))
                << reference.where << ": '" << reference.name << "' is no clip of " << file;
        }
    }
}

TEST_F(ContentReferences, EveryTextKeyNamedHasAnEnglishText) {
    std::vector<Reference> keys;
    for (const auto& [file, json] : Files()) {
        CollectTextKeys(*json, file, keys);
    }
    // Guards against a walk that no longer recognises keys, which would leave the loop below with
    // nothing to check.
    EXPECT_GT(keys.size(), 20u);
    for (const Reference& key : keys) {
        // Keys are looked up with their braces, exactly as the content writes them.
        EXPECT_TRUE(english.contains(key.name)) << key.where << ": '" << key.name << "' has no text in en-US";
    }
}

// The pieces the code builds name their art too: every sprite of every shipped level, dealt with its
// monsters, pickups and chests, and of every template, must have a picture.
TEST_F(ContentReferences, EverySpriteOfTheLevelsAndTemplatesHasArt) {
    std::set<std::string> drawn;
    // Adds the sprite names of one object tree to the shared set. Renderers without a name are
    // skipped, as there is no picture to look for.
    const std::function<void(const Platform::Object&)> visit = [&](const Platform::Object& object) {
        for (const auto* sprite : object.GetComponentsInChildren<Platform::SpriteRenderer>(true)) {
            if (!sprite->sprite.empty()) {
                drawn.insert(sprite->sprite);
            }
        }
    };
    for (const Chapter& chapter : Levels().LevelsInfo().Chapters()) {
        for (const LevelInfo& entry : chapter.levels) {
            Gameplay().StartLevel(entry);
            // Fatal, because the next line dereferences the level.
            ASSERT_TRUE(Gameplay().currentSpawnedLevel) << entry.levelID;
            visit(*Gameplay().currentSpawnedLevel);
            // The player is visited separately from the level's own tree, so its sprites are
            // covered too.
            visit(Gameplay().player->GetObject());
            // The level is unloaded and a frame run before the next one starts, so each is visited
            // on its own.
            Gameplay().UnloadCurrentLevel(false);
            engine.Step();
        }
    }
    ASSERT_TRUE(gameData.contains("templates"));
    for (const auto& [name, tuning] : gameData["templates"].items()) {
        // A name without a template gives a null copy and is passed over here, since the template
        // test reports it. The copy exists only to be looked at and is destroyed at once.
        if (Platform::Object* copy = engine.GetTemplates().Copy(name)) {
            visit(*copy);
            Platform::Destroy(*copy);
        }
    }
    EXPECT_GT(drawn.size(), 10u);
    // Each name is checked once however many objects draw it, so the message can give the sprite
    // but not where it was used.
    for (const std::string& sprite : drawn) {
        EXPECT_TRUE(IsArt(sprite)) << "something draws '" << sprite << "', which is not in content/art";
    }
}

} // namespace
