#pragma once
// Bundles of currency amounts: CurrenciesValuesSet (a price or reward that can be charged or granted,
// the prize of an achievement) and Prize (a reward of items that is consumed). Both pay through the
// currency manager. Adding and multiplying change the left-hand bundle, as the content expects.

#include "framework/managers/Currency.h"
#include "platform/services/Json.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace Vog::Managers {

class CurrencyValue {
public:
    int amount = 0;
    Currency type = Currency::SoftCurrency;

    std::string Name() const;
    // "SoftCurrency: 5, "
    std::string ToString() const;
    void Grant() const;
    void Charge() const;

    Platform::Json ToJson() const;
    void FromJson(const Platform::Json& json);
};

class CurrenciesValuesSet {
public:
    CurrenciesValuesSet() = default;
    CurrenciesValuesSet(std::initializer_list<CurrencyValue> values) : items(values) {}

    std::vector<CurrencyValue> items;

    // No entry worth anything: every amount is 0 or less.
    bool IsEmpty() const;
    // Every entry affordable; an empty set always is.
    bool CanAfford() const;
    void Grant() const;
    void Charge() const;
    // Into the entry of the same currency, else appended.
    void AddItem(const CurrencyValue& value);
    CurrenciesValuesSet& operator+=(const CurrenciesValuesSet& right);
    CurrenciesValuesSet& operator*=(int factor);
    std::map<Currency, int> ToDictionaryCurrencyInt() const;
    std::string ToString() const;

    Platform::Json ToJson() const;
    void FromJson(const Platform::Json& json);
};

class PrizeItem {
public:
    PrizeItem() = default;
    PrizeItem(Currency currency, int amount) : amount(amount), currencySet(true), currency(currency) {}
    // Something other than a currency; it carries only its amount until it is named.
    PrizeItem(std::string itemName, int amount) : name(std::move(itemName)), amount(amount) {}

    std::string name;
    int amount = 0;
    bool currencySet = false;
    Currency currency = Currency::SoftCurrency;

    // Pays a currency item; an item that is no currency has nothing to pay through.
    void Open() const;
    bool SameKindAs(const PrizeItem& other) const;
    // "HardCurrency: 5,"
    std::string ToString() const;

    void OnBeforeSerialize();
    void OnAfterDeserialize();
    Platform::Json ToJson() const;
    void FromJson(const Platform::Json& json);
};

class Prize {
public:
    Prize() = default;
    Prize(std::initializer_list<PrizeItem> prizeItems) : items(prizeItems) {}

    std::vector<PrizeItem> items;

    // Nothing to hand out: no item has an amount above 0.
    bool Empty() const;
    void Consume() const;
    // Into the first item of the same kind, else appended.
    void AddItem(const PrizeItem& item);
    Prize& operator+=(const Prize& right);
    Prize& operator*=(int factor);
    // Two items of one currency are an error of the data: logged, and the first one counts.
    std::map<Currency, int> ToDicitionaryCurrencyInt() const;
    std::string ToString() const;

    Platform::Json ToJson();
    void FromJson(const Platform::Json& json);
};

} // namespace Vog::Managers
