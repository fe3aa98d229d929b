#pragma once
// GameData: the game's content definition (content/GameData.json): the templates the level and the
// turn logic copy, the flavour-text keys of the room sense, the scenes, the level catalogue and the
// addresses the settings open. The application root holds the one the game plays with.

#include "game/items/ItemDatabase.h"
#include "game/level/LevelCatalogue.h"
#include "platform/services/EnumNames.h"
#include "platform/services/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameData {
public:
    enum class Scenes { MainManager = 0, GameplayScene = 1 };

    struct SceneData {
        Scenes Scene_ = Scenes::MainManager;
        std::string SceneName;
    };

    static constexpr std::string_view CONTENT_PATH = "GameData";

    // Template names, as registered with the engine's templates.
    std::string player = "Player";
    std::vector<std::string> enemies;
    std::string treasure;
    std::vector<std::string> clutters;
    // Pickup templates: those put back into a room, and every one, found by the id of their item.
    std::vector<std::string> collectibleItems;
    std::vector<std::string> items;
    // Localisation keys.
    std::vector<std::string> flavourTextsSafe;
    std::vector<std::string> flavourTextsDanger;
    std::vector<std::string> flavourTextMatron;
    std::vector<std::string> flavourTextMonster;
    LevelsInformation levelData;
    std::vector<SceneData> scenes;
    std::string privacyPolicyURL;
    std::string termsOfServiceURL;
    // Tuning values of the templates, by template name.
    Platform::Json templates = Platform::Json::object();
    // The item definitions the pickup templates name (content/items.json); Load reads them.
    ItemDatabase itemDefinitions;

    const std::string& Player() const { return player; }
    const std::string& Treasure() const { return treasure; }
    const std::vector<std::string>& ColectibleItems() const { return collectibleItems; }
    const std::vector<std::string>& Items() const { return items; }
    const LevelsInformation& LevelData() const { return levelData; }
    const std::string& PrivacyPolicyURL() const { return privacyPolicyURL; }
    const std::string& TermsOfService() const { return termsOfServiceURL; }

    // Members with a problem are logged as "GameData: field: what" and keep their defaults; so do the
    // templates' tuning values out of their range and a chest key that none of `itemDefinitions` is.
    static GameData Read(const Platform::Json& json, std::string_view sourceName,
                         ItemDatabase itemDefinitions = {});
    // From content, with the item definitions; an unreadable file logs an error and gives the defaults.
    static GameData Load();

    // Uniform picks from their lists; the empty text when a list is empty.
    std::string GetRandomEnemy() const;
    std::string GetRandomSafeText() const;
    std::string GetRandomDangerText() const;
    std::string GetRandomMatronText() const;
    std::string GetRandomMonsterText() const;
    // What the player is told of the monsters next door: nothing for none, else a translated line.
    static std::string GetMonsterSenseText(int number);
    // The first record of that scene, or none.
    const SceneData* GetScene(Scenes scene) const;
    // The tuning of one template; an empty object when content sets none.
    Platform::Json TuningOf(std::string_view templateName) const;
};
GLOOMHALL_ENUM_NAMES(GameData::Scenes, MainManager, GameplayScene)
