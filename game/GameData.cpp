/*
 * Builds the game's content definition from JSON and answers lookups on it. Load fetches the item
 * definitions and the content, then Read fills the fields, reports what it rejects, and checks the
 * tuning values late, since those checks find templates by the names just read and chest keys in
 * the item definitions. A rejected tuning value is erased, not corrected, so TuningOf does not
 * offer it. The remaining methods leave the data unchanged: they pick a random entry, find a
 * scene, copy a tuning object or translate a line.
 */
#include "game/GameData.h"

#include "framework/managers/I18n.h"
#include "game/level/ContentProblems.h"
#include "platform/services/Format.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"

namespace {

using Platform::Json;

// The random getters share this guard: an empty list has no entry to pick, so it gives an empty
// string and Pick only gets lists with at least one entry.
std::string PickOrEmpty(const std::vector<std::string>& list) {
    return list.empty() ? std::string() : Platform::Random::Pick(list);
}

// A missing member, or one that is not a list, leaves `scenes` as it was. Bad records are skipped
// one at a time, so the others still load: if the second of three has a number as its SceneName,
// the problem is logged under scenes[1] and the result holds the first and the third.
void ReadScenes(const Json& json, ContentProblems& problems, std::vector<GameData::SceneData>& scenes) {
    const auto found = json.find("scenes");
    if (found == json.end()) {
        return;
    }
    if (!found->is_array()) {
        problems.Add("scenes", "expected a list of scene records");
        return;
    }
    scenes.clear();
    for (std::size_t index = 0; index < found->size(); ++index) {
        const Json& record = (*found)[index];
        const std::string field = Platform::Format("scenes[{0}]", index);
        // The type is checked before each read because a record can be any JSON value. A record
        // that is not an object, a Scene_ that is absent or not text, and a name the enum does not
        // have all end as an empty optional and share one message below.
        const auto scene =
            record.is_object() && record.value("Scene_", Json()).is_string()
                ? Platform::EnumNames<GameData::Scenes>::Parse(record["Scene_"].get<std::string>())
                : std::nullopt;
        const auto name = record.is_object() ? record.value("SceneName", Json()) : Json();
        if (!scene || !name.is_string()) {
            problems.Add(field, "expected {\"Scene_\": MainManager or GameplayScene, \"SceneName\": text}");
            continue;
        }
        scenes.push_back({*scene, name.get<std::string>()});
    }
}

// A tuning value out of its range is dropped after its problem is logged, so the template keeps its own.
template <class T>
void KeepInRange(Json& tuning, const std::string& templateName, const std::string& key,
                 const ContentRange<T>& range, ContentProblems& problems) {
    T value{};
    if (!problems.ReadInRange(tuning, key, "templates." + templateName + "." + key, value, range)) {
        tuning.erase(key);
    }
}

// Health and speed are checked for both kinds of character; isPlayer then chooses the rest. A key
// that belongs to the other kind, such as inventorySize on a monster, is left in the tuning
// unchecked.
void CheckCharacterTuning(Json& tuning, const std::string& name, bool isPlayer, ContentProblems& problems) {
    KeepInRange(tuning, name, "maxHealth", ContentLimits::FULL_HIT_POINTS, problems);
    KeepInRange(tuning, name, "speed", ContentLimits::SPEED, problems);
    if (isPlayer) {
        KeepInRange(tuning, name, "inventorySize", ContentLimits::POSITIVE_COUNT, problems);
        return;
    }
    KeepInRange(tuning, name, "damageOnEnter", ContentLimits::HIT_POINTS_CHANGE, problems);
    KeepInRange(tuning, name, "damageOnAttack", ContentLimits::HIT_POINTS_CHANGE, problems);
    KeepInRange(tuning, name, "numberOfStepsToFollow", ContentLimits::COUNT, problems);
}

// A chest whose key no item has could never be opened.
void CheckChestTuning(Json& tuning, const std::string& name, const ItemDatabase& items,
                      ContentProblems& problems) {
    const std::string field = "templates." + name + ".keyItemId";
    std::string keyId;
    // A chest without keyItemId is valid and passes both branches untouched. The contains test
    // keeps it away from the item lookup, which would otherwise search for the empty initial keyId
    // and report a problem.
    if (!problems.ReadOptional(tuning, "keyItemId", field, keyId)) {
        tuning.erase("keyItemId");
    } else if (tuning.contains("keyItemId") && !items.FindById(keyId)) {
        problems.Add(field, "no item definition has the id '" + keyId + "'");
        tuning.erase("keyItemId");
    }
}

// Edits data.templates in place, so the template names, the templates and the item definitions
// must be filled in before the call. Only templates named by player, enemies or treasure are
// checked; the tuning of others, such as clutters, stays as content gave it.
void CheckTuning(GameData& data, ContentProblems& problems) {
    const auto tuningOf = [&data](const std::string& name) -> Json* {
        const auto found = data.templates.find(name);
        // Points into data.templates, so the checks erase from the stored object and not from a
        // copy. A name without an entry, or an entry that is not an object, gives null and is
        // skipped; TuningOf treats both as empty.
        return found != data.templates.end() && found->is_object() ? &*found : nullptr;
    };
    if (Json* tuning = tuningOf(data.player)) {
        CheckCharacterTuning(*tuning, data.player, true, problems);
    }
    for (const std::string& monster : data.enemies) {
        if (Json* tuning = tuningOf(monster)) {
            CheckCharacterTuning(*tuning, monster, false, problems);
        }
    }
    if (Json* tuning = tuningOf(data.treasure)) {
        CheckChestTuning(*tuning, data.treasure, data.itemDefinitions, problems);
    }
}

} // namespace

GameData GameData::Read(const Json& json, std::string_view sourceName, ItemDatabase itemDefinitions) {
    ContentProblems problems(sourceName);
    GameData data;
    // Stored before the early return, so the definitions survive content that is not an object.
    data.itemDefinitions = std::move(itemDefinitions);
    if (!json.is_object()) {
        problems.Add("(file)", "expected an object");
        return data;
    }
    problems.ReadOptional(json, "player", data.player);
    problems.ReadOptional(json, "enemies", data.enemies);
    problems.ReadOptional(json, "treasure", data.treasure);
    problems.ReadOptional(json, "clutters", data.clutters);
    problems.ReadOptional(json, "collectibleItems", data.collectibleItems);
    problems.ReadOptional(json, "items", data.items);
    problems.ReadOptional(json, "flavourTextsSafe", data.flavourTextsSafe);
    problems.ReadOptional(json, "flavourTextsDanger", data.flavourTextsDanger);
    problems.ReadOptional(json, "flavourTextMatron", data.flavourTextMatron);
    problems.ReadOptional(json, "flavourTextMonster", data.flavourTextMonster);
    problems.ReadOptional(json, "privacyPolicyURL", data.privacyPolicyURL);
    problems.ReadOptional(json, "termsOfServiceURL", data.termsOfServiceURL);
    ReadScenes(json, problems, data.scenes);
    if (const auto templates = json.find("templates"); templates != json.end()) {
        if (templates->is_object()) {
            data.templates = *templates;
        } else {
            problems.Add("templates", "expected an object of tuning values by template name");
        }
    }
    CheckTuning(data, problems);
    if (json.contains("levelData")) {
        data.levelData = LevelsInformation::Read(json["levelData"], sourceName);
    }
    return data;
}

GameData GameData::Load() {
    // Loaded before the content, so the items are available even if the content file cannot be
    // read.
    ItemDatabase items = ItemDatabase::Load();
    const auto json = Platform::Resources::LoadJson(CONTENT_PATH);
    if (!json) {
        GameData data;
        data.itemDefinitions = std::move(items);
        return data;
    }
    return Read(*json, CONTENT_PATH, std::move(items));
}

std::string GameData::GetRandomEnemy() const {
    return PickOrEmpty(enemies);
}

std::string GameData::GetRandomSafeText() const {
    return PickOrEmpty(flavourTextsSafe);
}

std::string GameData::GetRandomDangerText() const {
    return PickOrEmpty(flavourTextsDanger);
}

std::string GameData::GetRandomMatronText() const {
    return PickOrEmpty(flavourTextMatron);
}

std::string GameData::GetRandomMonsterText() const {
    return PickOrEmpty(flavourTextMonster);
}

// Zero or less gives no text. A count of 1 has its own key for the singular wording; a count of 3
// uses the other key with 3 as its argument.
std::string GameData::GetMonsterSenseText(int number) {
    if (number <= 0) {
        return {};
    }
    auto& translator = Vog::Managers::I18n::Instance();
    return number == 1 ? translator.Translate("{monsterSense}", {1LL})
                       : translator.Translate("{monsterSenseMultiple}", {static_cast<long long>(number)});
}

// The pointer refers to an element of `scenes`, so it must not be kept across a change to that
// list or beyond the life of this object.
const GameData::SceneData* GameData::GetScene(Scenes scene) const {
    for (const SceneData& record : scenes) {
        if (record.Scene_ == scene) {
            return &record;
        }
    }
    return nullptr;
}

Json GameData::TuningOf(std::string_view templateName) const {
    const auto found = templates.find(std::string(templateName));
    return found != templates.end() && found->is_object() ? *found : Json::object();
}
