/*
 * Binds each currency to its record in the save and serves balance reads and changes through those
 * records. RestoreSavedState must run first, with the save manager present; it finds or creates
 * the records and fills currencyDict. The dictionary and the save share the same record objects,
 * so a changed balance is already in the save data. Writing it out is a separate step.
 */
#include "framework/managers/CurrencyManager.h"

#include "framework/managers/ProjectSaveManager.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <iterator>

namespace Vog::Managers {

void CurrencyManager::RestoreSavedState() {
    // Cleared before the early return, so that no records of a previous save stay bound when there
    // is no save manager.
    currencyDict.clear();
    ProjectSaveManager* saveManager = ProjectSaveManager::InstanceIfPresent();
    if (!saveManager) {
        Platform::Log::Warning("CurrencyManager: no save manager, so no balances are bound");
        return;
    }
    auto& records = saveManager->CurrencySave().currency;
    bool created = false;
    for (const Currency currency : Platform::EnumNames<Currency>::All()) {
        const std::string name(Platform::EnumNames<Currency>::ToString(currency));
        // Later records of the same name are left alone.
        auto found = std::find_if(records.begin(), records.end(),
                                  [&name](const auto& record) { return record->id == name; });
        if (found == records.end()) {
            const auto defaultValue = defaultValues.find(currency);
            // A currency the save does not know yet starts at its default value, or at 0 if none
            // is set.
            records.push_back(std::make_shared<Saves::CurrencySaveObject>(
                name, defaultValue == defaultValues.end() ? 0 : defaultValue->second));
            // push_back may reallocate and invalidate found, so it is taken again from the end,
            // where the new record is.
            found = std::prev(records.end());
            created = true;
        }
        currencyDict[currency] = *found;
    }
    // One save after the loop covers all new records; if every currency had one, nothing is
    // written.
    if (created) {
        saveManager->SaveLocal();
    }
}

int CurrencyManager::CurrencyGet(Currency currency) const {
    const Saves::CurrencySaveObject* record = GetCurrencySaveObject(currency);
    // An unbound currency reads as 0, the same as an empty balance.
    return record ? record->Value.Get() : 0;
}

void CurrencyManager::CurrencySet(Currency currency, int amount) {
    if (Saves::CurrencySaveObject* record = GetCurrencySaveObject(currency)) {
        record->Value.Set(amount);
    }
}

// The amount may be negative, which is how charges arrive. For an unbound currency the change is
// dropped without a log entry, as in CurrencySet.
void CurrencyManager::CurrencyAdd(Currency currency, int amount) {
    if (Saves::CurrencySaveObject* record = GetCurrencySaveObject(currency)) {
        record->Value.Add(amount);
    }
}

Saves::CurrencySaveObject* CurrencyManager::GetCurrencySaveObject(Currency currency) const {
    const auto found = currencyDict.find(currency);
    return found == currencyDict.end() ? nullptr : found->second.get();
}

std::optional<Currency> CurrencyManager::CurrencyParse(std::string_view name) {
    const auto currency = Platform::EnumNames<Currency>::Parse(name);
    if (!currency) {
        Platform::Log::Error("CurrencyManager: no currency is named " + std::string(name));
    }
    return currency;
}

// Takes a plain number, so values outside the enum can arrive: 2 gives the HardCurrency sprite
// tag, while 1, which no currency uses, gives an empty string.
std::string CurrencyManager::GetCurrencyString(int currencyType) {
    switch (currencyType) {
    case static_cast<int>(Currency::SoftCurrency):
        return R"(<sprite="icon_currency_sc" index=0>)";
    case static_cast<int>(Currency::HardCurrency):
        return R"(<sprite="icon_currency_hc" index=0>)";
    case static_cast<int>(Currency::SCBooster):
        return R"(<sprite="icon_currency_sc_booster" index=0>)";
    default:
        return {};
    }
}

} // namespace Vog::Managers
