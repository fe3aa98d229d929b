/*
 * Adds up, compares, pays and stores bundles of currency amounts. Granting, charging and consuming
 * all end in AddToBalance, which hands the amount to the currency manager. CurrenciesValuesSet
 * identifies an entry by its currency alone, while Prize also carries items known only by name.
 * The bundles themselves are not changed by paying, so a second call pays again.
 */
#include "framework/managers/CurrencyBundles.h"

#include "framework/managers/CurrencyManager.h"
#include "framework/saves/Save.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

#include <algorithm>

namespace Vog::Managers {
namespace {

// Without a currency manager the payment is dropped silently.
void AddToBalance(Currency currency, int amount) {
    if (CurrencyManager* currencies = CurrencyManager::Instance()) {
        currencies->CurrencyAdd(currency, amount);
    }
}

std::string NameOf(Currency currency) {
    return std::string(Platform::EnumNames<Currency>::ToString(currency));
}

template <class Item> std::string Joined(const std::vector<Item>& items) {
    std::string text;
    for (const Item& item : items) {
        text += item.ToString();
    }
    return text;
}

// An empty list counts as worth nothing as well, since none_of holds for it.
template <class Item> bool NothingWorthAnything(const std::vector<Item>& items) {
    return std::none_of(items.begin(), items.end(), [](const Item& item) { return item.amount > 0; });
}

template <class Item> void Multiply(std::vector<Item>& items, int factor) {
    for (Item& item : items) {
        // Entries stay in the list even at factor 0; IsEmpty and Prize::Empty then report true.
        item.amount *= factor;
    }
}

} // namespace

std::string CurrencyValue::Name() const {
    return NameOf(type);
}

std::string CurrencyValue::ToString() const {
    return Platform::Format("{0}: {1}, ", Name(), amount);
}

void CurrencyValue::Grant() const {
    AddToBalance(type, amount);
}

void CurrencyValue::Charge() const {
    // A charge is a negative addition: an amount of 5 changes the balance by -5.
    AddToBalance(type, -amount);
}

Platform::Json CurrencyValue::ToJson() const {
    return {{"amount", amount}, {"type", static_cast<int>(type)}};
}

void CurrencyValue::FromJson(const Platform::Json& json) {
    Platform::ReadIfPresent(json, "amount", amount);
    // The number starts from the current type and is assigned only if the key was read, so JSON
    // without "type" leaves the currency as it was. Types are stored as enum numbers, for example
    // 2 for HardCurrency.
    int number = static_cast<int>(type);
    if (Platform::ReadIfPresent(json, "type", number)) {
        type = static_cast<Currency>(number);
    }
}

bool CurrenciesValuesSet::IsEmpty() const {
    return NothingWorthAnything(items);
}

bool CurrenciesValuesSet::CanAfford() const {
    CurrencyManager* currencies = CurrencyManager::Instance();
    return std::all_of(items.begin(), items.end(), [currencies](const CurrencyValue& value) {
        // Without a manager there is no balance to compare with, so only amounts of 0 or less
        // pass.
        return currencies ? currencies->CanAfford(value.type, value.amount) : value.amount <= 0;
    });
}

void CurrenciesValuesSet::Grant() const {
    for (const CurrencyValue& value : items) {
        value.Grant();
    }
}

// Does not ask whether the balance suffices; CanAfford is a separate call for the caller to make
// first.
void CurrenciesValuesSet::Charge() const {
    for (const CurrencyValue& value : items) {
        value.Charge();
    }
}

void CurrenciesValuesSet::AddItem(const CurrencyValue& value) {
    const auto same = std::find_if(items.begin(), items.end(),
                                   [&value](const CurrencyValue& item) { return item.type == value.type; });
    if (same != items.end()) {
        // Adding SoftCurrency 3 to a set that holds SoftCurrency 5 leaves one entry of 8.
        same->amount += value.amount;
    } else {
        items.push_back(value);
    }
}

CurrenciesValuesSet& CurrenciesValuesSet::operator+=(const CurrenciesValuesSet& right) {
    // A copy, so adding a set to itself doubles it once.
    const std::vector<CurrencyValue> added = right.items;
    for (const CurrencyValue& value : added) {
        AddItem(value);
    }
    return *this;
}

CurrenciesValuesSet& CurrenciesValuesSet::operator*=(int factor) {
    Multiply(items, factor);
    return *this;
}

std::map<Currency, int> CurrenciesValuesSet::ToDictionaryCurrencyInt() const {
    std::map<Currency, int> sums;
    for (const CurrencyValue& value : items) {
        // Repeated currencies are summed, since items is public and can be filled without AddItem:
        // 5 and 3 give 8.
        sums[value.type] += value.amount;
    }
    return sums;
}

std::string CurrenciesValuesSet::ToString() const {
    return Platform::Format("CurrenciesValuesSet [{0}]", Joined(items));
}

Platform::Json CurrenciesValuesSet::ToJson() const {
    return {{"items", Saves::ListToJson(items)}};
}

void CurrenciesValuesSet::FromJson(const Platform::Json& json) {
    Saves::ListFromJson(json, "items", items);
}

void PrizeItem::Open() const {
    if (currencySet) {
        AddToBalance(currency, amount);
    }
}

bool PrizeItem::SameKindAs(const PrizeItem& other) const {
    if (currencySet != other.currencySet) {
        return false;
    }
    // Currency items compare by enum value, because one built from a Currency has no name until
    // OnBeforeSerialize fills it. Other items have only their name to go by.
    return currencySet ? currency == other.currency : name == other.name;
}

std::string PrizeItem::ToString() const {
    return Platform::Format("{0}: {1},", name, amount);
}

void PrizeItem::OnBeforeSerialize() {
    if (currencySet) {
        name = NameOf(currency);
    }
}

// The name decides what the item is: if it parses as a currency the item becomes one, otherwise
// currencySet is false and the currency field keeps its old value without meaning anything.
void PrizeItem::OnAfterDeserialize() {
    const auto parsed = Platform::EnumNames<Currency>::Parse(name);
    currencySet = parsed.has_value();
    if (parsed) {
        currency = *parsed;
    }
}

Platform::Json PrizeItem::ToJson() const {
    return {{"name", name}, {"amount", amount}, {"currencySet", currencySet}, {"currency", static_cast<int>(currency)}};
}

// Reads only the name and amount. The "currencySet" and "currency" values that ToJson writes are
// ignored and worked out again from the name.
void PrizeItem::FromJson(const Platform::Json& json) {
    Platform::ReadIfPresent(json, "name", name);
    Platform::ReadIfPresent(json, "amount", amount);
    OnAfterDeserialize();
}

bool Prize::Empty() const {
    return NothingWorthAnything(items);
}

void Prize::Consume() const {
    for (const PrizeItem& item : items) {
        item.Open();
    }
}

void Prize::AddItem(const PrizeItem& item) {
    const auto same =
        std::find_if(items.begin(), items.end(), [&item](const PrizeItem& other) { return other.SameKindAs(item); });
    if (same != items.end()) {
        same->amount += item.amount;
    } else {
        items.push_back(item);
    }
}

Prize& Prize::operator+=(const Prize& right) {
    // The copy holds the added amounts fixed while AddItem writes to items, even when a prize is
    // added to itself: 5 becomes 10.
    const std::vector<PrizeItem> added = right.items;
    for (const PrizeItem& item : added) {
        AddItem(item);
    }
    return *this;
}

Prize& Prize::operator*=(int factor) {
    Multiply(items, factor);
    return *this;
}

std::map<Currency, int> Prize::ToDicitionaryCurrencyInt() const {
    std::map<Currency, int> amounts;
    for (const PrizeItem& item : items) {
        // emplace keeps the first amount and reports false for a repeat, so HardCurrency 5
        // followed by HardCurrency 3 gives 5 and an error. Items that are no currency are skipped
        // before emplace runs.
        if (item.currencySet && !amounts.emplace(item.currency, item.amount).second) {
            Platform::Log::Error("Prize: two items of " + NameOf(item.currency));
        }
    }
    return amounts;
}

std::string Prize::ToString() const {
    return Platform::Format("Prize [{0}]", Joined(items));
}

Platform::Json Prize::ToJson() {
    for (PrizeItem& item : items) {
        // Names must be filled before the list is written, since FromJson recovers the currency
        // from the name. This is why the method is not const.
        item.OnBeforeSerialize();
    }
    return {{"items", Saves::ListToJson(items)}};
}

void Prize::FromJson(const Platform::Json& json) {
    Saves::ListFromJson(json, "items", items);
}

} // namespace Vog::Managers
