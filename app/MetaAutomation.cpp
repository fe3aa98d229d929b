/*
 * Adds a "meta" section to the state dump, made of currency balances and achievement progress.
 * Both helpers only read from their managers, and each copes with a manager that has nothing to
 * give yet.
 */
#include "app/MetaAutomation.h"

#include "app/StateDump.h"
#include "framework/managers/AchievementManager.h"
#include "framework/managers/CurrencyManager.h"

namespace App {
namespace {

using Platform::Json;

// By currency name; none before start-up has bound the balances.
Json Currencies() {
    const Vog::Managers::CurrencyManager* currencies = Vog::Managers::CurrencyManager::InstanceIfPresent();
    // Null in the dump, rather than an object of zeros, tells a reader that there are no balances
    // yet.
    if (!currencies) {
        return Json();
    }
    Json balances = Json::object();
    for (const Vog::Managers::Currency currency : Platform::EnumNames<Vog::Managers::Currency>::All()) {
        balances[std::string(Platform::EnumNames<Vog::Managers::Currency>::ToString(currency))] =
            currencies->CurrencyGet(currency);
    }
    return balances;
}

Json Achievements() {
    Json list = Json::array();
    // Without records the list stays an empty array, not null.
    if (const Vog::Managers::AchievementManager::Records* records = Vog::Managers::AchievementManager::GetAchievements()) {
        for (const Vog::Saves::AchievementSaveObject& record : *records) {
            list.push_back({{"id", record.id},
                            {"progress", record.collected},
                            {"completed", record.Done()},
                            {"claimed", record.claimed}});
        }
    }
    return list;
}

} // namespace

void AddMetaAutomation(StateDump& dump) {
    // The lambda holds no data: both helpers run afresh on each call, so the section shows the
    // values at dump time.
    dump.AddSection("meta", [] { return Json{{"currencies", Currencies()}, {"achievements", Achievements()}}; });
}

} // namespace App
