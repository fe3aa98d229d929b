/*
 * Builds the item definitions from JSON and looks them up by asset name or id. Each entry goes
 * through a reader that fills the members, collects problems and tracks the keys it was asked for.
 * The "class" value picks a maker from a table, which creates the object and reads its own tuning
 * before the shared fields are read. An entry is kept only if reading it added no problem, so one
 * bad entry doesn't cost the others.
 */
#include "game/items/ItemDatabase.h"

#include "game/items/BaseItem.h"
#include "game/items/IStackable.h"
#include "game/items/ItemHeart.h"
#include "game/items/ItemKey.h"
#include "game/items/ItemLantern.h"
#include "game/items/ItemSword.h"
#include "game/items/ItemTeleport.h"
#include "game/items/ItemTreasure.h"
#include "game/level/ContentProblems.h"
#include "platform/services/EnumNames.h"
#include "platform/services/Resources.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace {

using Platform::Json;

// Reads one definition's members and remembers which it read, so whatever is left is a misspelling.
class DefinitionReader {
public:
    // The reader keeps references to the JSON and the problem list, so it must not outlive either;
    // only the asset name is its own copy.
    DefinitionReader(const Json& json, std::string asset, ContentProblems& problems)
        : json(json), asset(std::move(asset)), problems(problems) {}

    // The key is recorded before the value is read, so a member with a bad value isn't also warned
    // about as unknown.
    template <class T> void Read(const std::string& key, T& member) {
        read.insert(key);
        problems.ReadOptional(json, key, Field(key), member);
    }

    template <class T> void Read(const std::string& key, T& member, const ContentRange<T>& range) {
        read.insert(key);
        problems.ReadInRange(json, key, Field(key), member, range);
    }

    // An empty name leaves the member untouched, so an optional effect stays without a value
    // instead of holding an empty template name.
    void Read(const std::string& key, std::optional<std::string>& member) {
        std::string name;
        Read(key, name);
        if (!name.empty()) {
            member = name;
        }
    }

    // An empty name keeps the clip the member already has. A name the enum doesn't know is a
    // problem, which makes the whole definition drop out.
    void Read(const std::string& key, Vog::Sounds::AudioClipName& member) {
        std::string name;
        Read(key, name);
        if (name.empty()) {
            return;
        }
        if (const auto clip = Platform::EnumNames<Vog::Sounds::AudioClipName>::Parse(name)) {
            member = *clip;
        } else {
            problems.Add(Field(key), "unknown clip name '" + name + "'");
        }
    }

    // A missing key is reported once as "missing"; the second test asks for the key again so that
    // the same gap isn't also reported as an empty text.
    void Require(const std::string& key, std::string& member) {
        if (!json.contains(key)) {
            problems.Add(Field(key), "missing");
        }
        Read(key, member);
        if (json.contains(key) && member.empty()) {
            problems.Add(Field(key), "expected a text that is not empty");
        }
    }

    // Must run after every Read, since a key not yet asked for counts as unknown. It writes to the
    // log and not to the problem list, so a stray member doesn't remove the definition.
    void WarnUnread() const {
        for (const auto& [key, value] : json.items()) {
            if (!read.contains(key)) {
                Platform::Log::Warning(
                    Platform::Format("{0}: {1}: unknown member, ignored", problems.Source(), Field(key)));
            }
        }
    }

    std::string Field(const std::string& key) const { return asset + "." + key; }

private:
    const Json& json;
    std::string asset;
    ContentProblems& problems;
    std::set<std::string> read;
};

using Maker = std::function<std::shared_ptr<BaseItem>(DefinitionReader&)>;

// Every class content may name, with the tuning only that class has.
const std::vector<std::pair<std::string_view, Maker>>& Classes() {
    // Built on the first call and shared afterwards. A new item class needs an entry here, under
    // the exact text content uses, or its definitions are refused as an unknown class.
    static const std::vector<std::pair<std::string_view, Maker>> classes{
        {"ItemHeart",
         [](DefinitionReader& reader) {
             auto item = std::make_shared<ItemHeart>();
             reader.Read("healPoints", item->healPoints, ContentLimits::HIT_POINTS_CHANGE);
             return item;
         }},
        {"ItemTreasure", [](DefinitionReader&) { return std::make_shared<ItemTreasure>(); }},
        {"ItemKey", [](DefinitionReader&) { return std::make_shared<ItemKey>(); }},
        {"ItemSword", [](DefinitionReader&) { return std::make_shared<ItemSword>(); }},
        {"ItemLantern",
         [](DefinitionReader& reader) {
             auto item = std::make_shared<ItemLantern>();
             reader.Read("particleToSpawn", item->particleToSpawn);
             return item;
         }},
        {"ItemTeleport",
         [](DefinitionReader& reader) {
             auto item = std::make_shared<ItemTeleport>();
             reader.Read("preTeleportParticle", item->preTeleportParticle);
             reader.Read("TeleportParticle", item->TeleportParticle);
             return item;
         }},
    };
    return classes;
}

std::shared_ptr<BaseItem> ReadDefinition(const std::string& asset, const Json& json,
                                         ContentProblems& problems) {
    if (!json.is_object()) {
        problems.Add(asset, "expected an object");
        return nullptr;
    }
    DefinitionReader reader(json, asset, problems);
    std::string className;
    reader.Require("class", className);
    const auto& classes = Classes();
    const auto found = std::find_if(classes.begin(), classes.end(),
                                    [&className](const auto& entry) { return entry.first == className; });
    // An empty class name was already reported by Require, so only a name that is present but not
    // in the table adds a problem here. Stray members aren't checked on this path, because which
    // ones are valid depends on the class.
    if (found == classes.end()) {
        if (!className.empty()) {
            problems.Add(reader.Field("class"), "unknown item class '" + className + "'");
        }
        return nullptr;
    }
    std::shared_ptr<BaseItem> item = found->second(reader);
    item->assetName = asset;
    reader.Require("id", item->id);
    reader.Read("icon", item->icon);
    reader.Read("description", item->description);
    reader.Read("soundToPlay", item->soundToPlay);
    // The cast goes sideways from the item to its other base and gives null for kinds that don't
    // stack. On a heart "maxStack" is therefore never read, and WarnUnread names it as unknown.
    if (auto* stackable = dynamic_cast<IStackable*>(item.get())) {
        reader.Read("maxStack", stackable->maxStack, ContentLimits::POSITIVE_COUNT);
    }
    reader.WarnUnread();
    return item;
}

} // namespace

ItemDatabase ItemDatabase::Read(const Json& json, std::string_view sourceName) {
    ItemDatabase database;
    ContentProblems problems(sourceName);
    if (!json.is_object()) {
        problems.Add("(file)", "expected an object of item definitions by asset name");
        return database;
    }
    for (const auto& [asset, value] : json.items()) {
        const int before = problems.Count();
        std::shared_ptr<BaseItem> item = ReadDefinition(asset, value, problems);
        // Only accepted definitions are searched. If two entries both say "Item.Key", the first
        // stays and the second is reported; if the first was itself left out for a problem, its id
        // is still free for the second.
        if (item && !item->id.empty() && database.FindById(item->id)) {
            problems.Add(asset + ".id", "another definition already has the id " + item->id);
        }
        // The count taken before the entry is compared with the count now, so any problem added
        // meanwhile, the duplicate id included, drops this entry and no other.
        if (item && problems.Count() == before) {
            database.definitions.push_back(std::move(item));
        }
    }
    return database;
}

ItemDatabase ItemDatabase::Load() {
    const auto json = Platform::Resources::LoadJson(CONTENT_PATH);
    return json ? Read(*json, CONTENT_PATH) : ItemDatabase();
}

// Hands out the stored object itself and not a copy, so whoever changes a found definition changes
// it for everyone holding it. Null when no asset has that name.
std::shared_ptr<BaseItem> ItemDatabase::FindByAssetName(std::string_view assetName) const {
    const auto found = std::find_if(definitions.begin(), definitions.end(),
                                    [assetName](const auto& item) { return item->AssetName() == assetName; });
    return found == definitions.end() ? nullptr : *found;
}

std::shared_ptr<BaseItem> ItemDatabase::FindById(std::string_view id) const {
    const auto found = std::find_if(definitions.begin(), definitions.end(),
                                    [id](const auto& item) { return item->Id() == id; });
    return found == definitions.end() ? nullptr : *found;
}
