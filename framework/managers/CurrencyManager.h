#pragma once
// CurrencyManager: the player's balances, bound to the records of the save. Every currency gets a
// record with its default amount the first time a save lacks one; the binding is made again whenever
// the save object is replaced (loading, a reset, a snapshot). Balances are not clamped: a charge may
// take one below 0.

#include "framework/managers/Currency.h"
#include "framework/managers/Manager.h"
#include "framework/saves/CurrencySave.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vog::Managers {

class CurrencyManager : public Manager<CurrencyManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::CurrencyManager";

    // What a save without a record of the currency starts with; one absent here starts at 0.
    std::map<Currency, int> defaultValues{
        {Currency::SoftCurrency, 0}, {Currency::HardCurrency, 10}, {Currency::SCBooster, 1}};

    // Binds every currency to its record in the live save, creating the missing ones (and then asking
    // for a save).
    void RestoreSavedState();

    // An unbound currency reads 0 and ignores writes.
    int CurrencyGet(Currency currency) const;
    void CurrencySet(Currency currency, int amount);
    void CurrencyReset(Currency currency) { CurrencySet(currency, 0); }
    void CurrencyAdd(Currency currency, int amount);
    bool CanAfford(Currency currency, int price) const { return CurrencyGet(currency) >= price; }
    Saves::CurrencySaveObject* GetCurrencySaveObject(Currency currency) const;

    // None, with an error, for a name that is no currency.
    static std::optional<Currency> CurrencyParse(std::string_view name);
    // The rich-text icon of a currency by its number; the empty text for any other number.
    static std::string GetCurrencyString(int currencyType);

    void Prepare() override { RestoreSavedState(); }

private:
    std::map<Currency, std::shared_ptr<Saves::CurrencySaveObject>> currencyDict;
};

} // namespace Vog::Managers
