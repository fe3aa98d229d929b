/*
 * Checks how currency balances are created, restored, changed and saved, and how price sets and
 * prizes pay through them. A test may first put records into the save, then attaches the manager,
 * which binds each currency to a record and adds defaults for the missing ones. From then on the
 * manager and the save share those records, so a test can change a balance through one and inspect
 * it through the other. Sets and prizes reach the balances without being handed the manager, so it
 * must be attached before they grant, charge, consume or check affordability.
 */
#include "MetaFixture.h"

#include "framework/managers/CurrencyBundles.h"
#include "framework/saves/SaveSystem.h"

#include <gtest/gtest.h>

namespace MetaTest {
namespace {

using Vog::Managers::CurrenciesValuesSet;
using Vog::Managers::Currency;
using Vog::Managers::CurrencyValue;
using Vog::Managers::Prize;
using Vog::Managers::PrizeItem;
using Vog::Saves::CurrencySaveObject;

constexpr Currency SOFT = Currency::SoftCurrency;
constexpr Currency HARD = Currency::HardCurrency;
constexpr Currency BOOSTER = Currency::SCBooster;

class Currencies : public MetaFixture {
protected:
    // Appends straight to the save's list with no lookup, so repeated and unknown names go in as
    // given. Call it before Attach, because attaching is when the manager looks for existing
    // records.
    void Keep(const std::string& id, int amount) {
        saves.CurrencySave().currency.push_back(std::make_shared<CurrencySaveObject>(id, amount));
    }
    // Restoring happens inside AddComponent: the tests read the finished balances right after this
    // call, without a further step.
    CurrencyManager& Attach() { return root.AddComponent<CurrencyManager>(); }
};

TEST_F(Currencies, AFirstStartCreatesTheDefaultsOnceInOrderAndAsksForOneSave) {
    CurrencyManager& currencies = Attach();
    // Balances can hold a name twice and is compared in order, so this also fixes the order in
    // which the defaults are written.
    const Balances defaults{{"SoftCurrency", 0}, {"HardCurrency", 10}, {"SCBooster", 1}};
    EXPECT_EQ(SavedBalances(), defaults);
    EXPECT_EQ(saves.SaveLocalRequests(), 1);

    // Start-up restores again after the other managers; the save manager restores on every load.
    currencies.RestoreSavedState();
    saves.RestoreSavedStates();
    EXPECT_EQ(SavedBalances(), defaults) << "restoring again finds every record and adds none";
    EXPECT_EQ(saves.SaveLocalRequests(), 1) << "nothing new, nothing to save";
    EXPECT_EQ(currencies.CurrencyGet(HARD), 10);
}

TEST_F(Currencies, ASaveThatHoldsSomeBalancesKeepsThemAndOnlyAddsTheMissingOnes) {
    Keep("HardCurrency", 3);
    Keep("Gems", 40);
    Keep("HardCurrency", 99);
    CurrencyManager& currencies = Attach();

    EXPECT_EQ(SavedBalances(), (Balances{{"HardCurrency", 3},
                                         {"Gems", 40},
                                         {"HardCurrency", 99},
                                         {"SoftCurrency", 0},
                                         {"SCBooster", 1}}))
        << "unknown and repeated records are kept, unused";
    // Two records carry this name, 3 and 99, and the lookup stops at the first.
    EXPECT_EQ(currencies.CurrencyGet(HARD), 3) << "the first record of a name is the balance";
    currencies.CurrencyAdd(HARD, 2);
    // The add writes through to the bound record: 3 + 2 = 5 in entry 0, while the repeated record
    // in entry 2 stays at 99.
    EXPECT_EQ(saves.CurrencySave().currency[0]->Value.Get(), 5);
    EXPECT_EQ(saves.CurrencySave().currency[2]->Value.Get(), 99);
    // The single request belongs to the two defaults added on attaching. CurrencyAdd raises none
    // of its own, so a caller that wants the new balance stored has to ask for the save.
    EXPECT_EQ(saves.SaveLocalRequests(), 1);
}

TEST_F(Currencies, BalancesAreNeitherClampedNorGuessedAndAffordabilityComparesWithThePrice) {
    CurrencyManager& currencies = Attach();
    struct Row {
        const char* what;
        int start;
        int added;
        int expected;
    };
    // Each row sets a start and adds to it, for example 2 + (-5) = -3. A floor at zero would break
    // the first and third rows.
    for (const Row& row : std::vector<Row>{{"below zero", 2, -5, -3},
                                           {"up", 2, 5, 7},
                                           {"from negative", -4, 1, -3},
                                           {"nothing", 9, 0, 9}}) {
        currencies.CurrencySet(SOFT, row.start);
        currencies.CurrencyAdd(SOFT, row.added);
        EXPECT_EQ(currencies.CurrencyGet(SOFT), row.expected) << row.what;
    }
    // Reset means zero, not the default: the booster starts at 1 and must read 0 afterwards.
    currencies.CurrencyReset(BOOSTER);
    EXPECT_EQ(currencies.CurrencyGet(BOOSTER), 0);

    struct Price {
        int balance;
        int price;
        bool affordable;
    };
    // The rule is balance >= price, with no special case for free or negative prices. So -3
    // affords -4, but -3 does not afford 0.
    for (const Price& row : std::vector<Price>{{10, 10, true}, {10, 11, false}, {0, 0, true}, {-3, -4, true}, {-3, 0, false}}) {
        currencies.CurrencySet(HARD, row.balance);
        EXPECT_EQ(currencies.CanAfford(HARD, row.price), row.affordable) << row.balance << " for " << row.price;
    }
}

TEST_F(Currencies, AnUnboundCurrencyReadsZeroAndIgnoresWrites) {
    CurrencyManager& currencies = Attach();
    // The default has to go before ResetSaves, since the fresh save is filled from defaultValues
    // at that moment. The booster still gets a record, with 0 in place of 1, which is why three
    // balances are counted at the end.
    currencies.defaultValues.erase(BOOSTER);
    saves.ResetSaves();
    EXPECT_EQ(currencies.CurrencyGet(BOOSTER), 0) << "a currency without a default starts at 0";

    // The number 1 matches no currency that has a record. Writing 50 to it twice must neither
    // create a record nor fail, so the read gives 0 and the list stays at three.
    const auto unbound = static_cast<Currency>(1);
    currencies.CurrencySet(unbound, 50);
    currencies.CurrencyAdd(unbound, 50);
    EXPECT_EQ(currencies.CurrencyGet(unbound), 0);
    EXPECT_EQ(currencies.GetCurrencySaveObject(unbound), nullptr);
    EXPECT_EQ(SavedBalances().size(), 3u);
}

TEST_F(Currencies, ABalanceGoesThroughTheRealSaveFileAndIsBoundAgainToTheReplacedSave) {
    CurrencyManager& currencies = Attach();
    currencies.CurrencySet(SOFT, 42);
    // Starts from the default of 10, so the stored balance is 10 - 15 = -5. A negative number has
    // to survive the trip through the file too.
    currencies.CurrencyAdd(HARD, -15);
    saves.SaveLocalForce();
    ASSERT_TRUE(saves.SaveSnapshot("before"));

    // Changing the balance after the snapshot makes the next check meaningful: 42 can then come
    // from the loaded records and not from the old ones, which hold 7.
    currencies.CurrencySet(SOFT, 7);
    ASSERT_TRUE(saves.LoadSnapshot("before"));
    EXPECT_EQ(currencies.CurrencyGet(SOFT), 42) << "bound to the snapshot's records, not the old save's";
    EXPECT_EQ(currencies.CurrencyGet(HARD), -5);

    Vog::Saves::MainSaveAbstract loaded;
    // A false result does not mean that nothing was read here, because the lines below find all
    // three records in loaded.
    ASSERT_FALSE(Vog::Saves::SaveSystem::FromStorage("", loaded));
    ASSERT_EQ(loaded.currencySave.currency.size(), 3u);
    EXPECT_EQ(loaded.currencySave.currency[0]->id, "SoftCurrency");
    EXPECT_EQ(loaded.currencySave.currency[0]->Value.Get(), 42) << "the file's plain number becomes the balance";
    // Comparing the dumped text fixes the key order, the record order and the form of the value, a
    // bare number under "value". Changing any of these changes the save format.
    EXPECT_EQ(loaded.ToJson()["currencySave"].dump(),
              R"({"currency":[{"id":"SoftCurrency","value":42},{"id":"HardCurrency","value":-5},)"
              R"({"id":"SCBooster","value":1}]})");
}

TEST_F(Currencies, AForgedBalanceReadsAsZeroAndIsReported) {
    CurrencyManager& currencies = Attach();
    currencies.CurrencySet(HARD, 500);
    // Alters the value's memory directly, bypassing CurrencySet. The next read must notice and
    // give 0 instead of 500 or some altered number.
    currencies.GetCurrencySaveObject(HARD)->Value.ForgeMemoryForTesting(0, 0x40);
    EXPECT_EQ(currencies.CurrencyGet(HARD), 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Memory_Hack_attempt"));
}

// Uses no fixture, as both functions are static and need neither a manager nor a save.
TEST(CurrencyNames, IconsAndNamesByTheCurrencysNumberAndName) {
    // Numbers without an icon, including a negative one, give an empty string rather than an
    // error.
    const std::vector<std::pair<int, std::string>> icons{{0, R"(<sprite="icon_currency_sc" index=0>)"},
                                                         {1, ""},
                                                         {2, R"(<sprite="icon_currency_hc" index=0>)"},
                                                         {3, R"(<sprite="icon_currency_sc_booster" index=0>)"},
                                                         {7, ""},
                                                         {-1, ""}};
    for (const auto& [number, icon] : icons) {
        EXPECT_EQ(CurrencyManager::GetCurrencyString(number), icon) << number;
    }
    // The capture has to exist before the parse calls, or the error about the unknown name would
    // be missed. Names match by exact case, so "hardcurrency" gives an empty result.
    Platform::LogCapture log;
    EXPECT_EQ(CurrencyManager::CurrencyParse("HardCurrency"), HARD);
    EXPECT_FALSE(CurrencyManager::CurrencyParse("hardcurrency"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "hardcurrency"));
}

TEST_F(Currencies, BundlesSumMultiplyAndPayThroughTheBalances) {
    CurrencyManager& currencies = Attach();
    // Entries here are written amount first, while a Prize takes the currency first. The sum is 3
    // + 5 = 8 soft and 2 + 4 = 6 hard, with the booster appended last.
    CurrenciesValuesSet price{{3, SOFT}, {2, HARD}};
    price += CurrenciesValuesSet{{4, HARD}, {1, BOOSTER}, {5, SOFT}};
    EXPECT_EQ(price.ToString(), "CurrenciesValuesSet [SoftCurrency: 8, HardCurrency: 6, SCBooster: 1, ]")
        << "same currencies add up in place, new ones are appended";
    price *= 2;
    EXPECT_EQ(price.ToDictionaryCurrencyInt(), (std::map<Currency, int>{{SOFT, 16}, {HARD, 12}, {BOOSTER, 2}}));
    // Both sides are the same object, so the addition must cope with reading entries that it is
    // changing: 12 + 12 = 24 for hard.
    price += price;
    EXPECT_EQ(price.ToDictionaryCurrencyInt().at(HARD), 24) << "a set added to itself doubles once";

    CurrenciesValuesSet reward{{20, SOFT}, {3, HARD}};
    reward.Grant();
    EXPECT_EQ(currencies.CurrencyGet(SOFT), 20);
    // Granting adds to the default: 10 + 3 = 13. The two charges then leave 13 - 6 = 7 hard and 20
    // - 40 = -20 soft. Charge does not check affordability, so that is up to the caller.
    EXPECT_EQ(currencies.CurrencyGet(HARD), 13);
    reward.Charge();
    reward.Charge();
    EXPECT_EQ(currencies.CurrencyGet(SOFT), -20) << "charging is not refused below zero";
    EXPECT_EQ(currencies.CurrencyGet(HARD), 7);

    const CurrenciesValuesSet repeated{{2, HARD}, {2, HARD}};
    EXPECT_EQ(repeated.ToDictionaryCurrencyInt().at(HARD), 4) << "the dictionary sums repeated entries";
}

TEST_F(Currencies, ASetIsAffordableWhenEveryEntryIsAndEmptyWhenNothingIsWorthAnything) {
    CurrencyManager& currencies = Attach();
    currencies.CurrencySet(SOFT, 5);
    struct Row {
        const char* what;
        CurrenciesValuesSet set;
        bool affordable;
        bool empty;
    };
    // The rows are judged against 5 soft, set above, and the default 10 hard and 1 booster. A set
    // counts as empty when no amount is above zero, so -3 is both empty and affordable.
    const std::vector<Row> table{
        {"no entries", {}, true, true},
        {"only zeros", {{0, SOFT}, {0, HARD}}, true, true},
        {"a negative amount", {{-3, HARD}}, true, true},
        {"within every balance", {{5, SOFT}, {10, HARD}}, true, false},
        {"one entry too dear", {{5, SOFT}, {11, HARD}}, false, false},
        {"a booster too many", {{2, BOOSTER}}, false, false},
    };
    for (const Row& row : table) {
        EXPECT_EQ(row.set.CanAfford(), row.affordable) << row.what;
        EXPECT_EQ(row.set.IsEmpty(), row.empty) << row.what;
    }
}

TEST_F(Currencies, APrizeIsEmptyWhenNoItemIsWorthAnythingAndConsumingPaysItsCurrencies) {
    struct Row {
        const char* what;
        Prize prize;
        bool empty;
    };
    const std::vector<Row> table{{"no items", {}, true},
                                 {"only zeros", {{SOFT, 0}, {HARD, 0}}, true},
                                 {"one item worth something", {{SOFT, 0}, {HARD, 4}}, false},
                                 {"a named item worth something", {PrizeItem("Skin.Gold", 1)}, false}};
    // Runs before the manager is attached, which shows that Empty looks at the items alone.
    for (const Row& row : table) {
        EXPECT_EQ(row.prize.Empty(), row.empty) << row.what;
    }

    CurrencyManager& currencies = Attach();
    Prize prize{{HARD, 5}, PrizeItem("Skin.Gold", 1)};
    prize += Prize{{HARD, 2}, {SOFT, 4}, PrizeItem("Skin.Gold", 2)};
    // Merging gives hard 5 + 2 = 7, skin 1 + 2 = 3 and soft 4; tripled, these are 21, 9 and 12.
    // The skin keeps position 1 because matching items are merged in place.
    prize *= 3;
    EXPECT_EQ(prize.items.size(), 3u);
    EXPECT_EQ(prize.ToDicitionaryCurrencyInt(), (std::map<Currency, int>{{HARD, 21}, {SOFT, 12}}));
    EXPECT_EQ(prize.items[1].amount, 9) << "a named item adds up with its own kind";
    prize.Consume();
    // Consuming adds to the default of 10, so 10 + 21 = 31.
    EXPECT_EQ(currencies.CurrencyGet(HARD), 31);
    EXPECT_EQ(currencies.CurrencyGet(SOFT), 12);
    EXPECT_EQ(currencies.CurrencyGet(BOOSTER), 1) << "an item that is no currency pays nothing";
}

TEST(Prizes, ItemsAreNamedAfterTheirCurrencyInTheFileAndKnownByNameWhenRead) {
    Prize prize{{Currency::SCBooster, 2}, PrizeItem("Skin.Gold", 1)};
    const Platform::Json json = prize.ToJson();
    EXPECT_EQ(json["items"][0]["name"], "SCBooster");
    Prize read;
    read.FromJson(json);
    ASSERT_EQ(read.items.size(), 2u);
    // The file holds just the name, so reading has to work out again whether it is a currency.
    // "SCBooster" is recognised and sets the flag, while "Skin.Gold" stays a plain named item.
    EXPECT_TRUE(read.items[0].currencySet);
    EXPECT_EQ(read.items[0].currency, Currency::SCBooster);
    EXPECT_FALSE(read.items[1].currencySet);
    EXPECT_EQ(read.ToString(), "Prize [SCBooster: 2,Skin.Gold: 1,]");

    Platform::LogCapture log;
    const Prize twice{{Currency::HardCurrency, 1}, {Currency::HardCurrency, 2}};
    // Unlike CurrenciesValuesSet, which would sum to 3, a prize listing a currency twice keeps the
    // first amount, 1, and logs an error.
    EXPECT_EQ(twice.ToDicitionaryCurrencyInt().at(Currency::HardCurrency), 1);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "two items of HardCurrency"));
}

} // namespace
} // namespace MetaTest
