/*
 * Pins down two dictionaries and the JSON each one writes and reads. The generic one keeps its
 * pairs in insertion order and, when a loaded key repeats, keeps the first value and raises a
 * collision flag. The serializable one lets the last value win on loading. Both refuse an Add of a
 * key they already hold, and the tests compare whole pair lists or dumped text so that order is
 * checked along with content.
 */
#include "framework/utils/GenericDictionary.h"

#include "framework/utils/SerializableDictionary.h"

#include <gtest/gtest.h>

namespace {

using Vog::Utils::GenericDictionary;
using Dict = GenericDictionary<std::string, int>;
using Pairs = std::vector<Dict::KeyValuePair>;

Dict ThreeKeys() {
    Dict dict;
    dict.Add("a", 1);
    dict.Add("b", 2);
    dict.Add("c", 3);
    return dict;
}

TEST(GenericDictionary, RemovingTheMiddleKeepsTheOthersInOrderAndSettingItAgainAppendsIt) {
    Dict dict = ThreeKeys();
    EXPECT_TRUE(dict.Remove("b"));
    EXPECT_EQ(dict.Pairs(), (Pairs{{"a", 1}, {"c", 3}}));
    // The positions moved down with the removal, so replacing "c" replaces the right pair.
    dict.Set("c", 30);
    // The removal forgot "b" entirely, so setting it makes a new pair at the end instead of
    // filling its old place.
    dict.Set("b", 20);
    EXPECT_EQ(dict.Pairs(), (Pairs{{"a", 1}, {"c", 30}, {"b", 20}}));
    EXPECT_EQ(dict.ToJson().dump(),
              R"({"list":[{"Key":"a","Value":1},{"Key":"c","Value":30},{"Key":"b","Value":20}]})");
}

TEST(GenericDictionary, RemovesAPairOnlyWhenItsValueMatches) {
    Dict dict = ThreeKeys();
    // The key exists but holds 1, not 9, so nothing is removed.
    EXPECT_FALSE(dict.Remove(Dict::KeyValuePair{"a", 9}));
    EXPECT_TRUE(dict.Remove(Dict::KeyValuePair{"a", 1}));
    EXPECT_FALSE(dict.Remove("a"));
    EXPECT_EQ(dict.Keys(), (std::vector<std::string>{"b", "c"}));
}

TEST(GenericDictionary, AddingAKeyTwiceIsRefusedLoudly) {
    Dict dict = ThreeKeys();
    EXPECT_THROW(dict.Add("a", 5), std::invalid_argument);
    EXPECT_EQ(dict.Count(), 3u);
    // Reading an absent key throws and does not insert it. The cast discards the result, as only
    // the exception matters.
    EXPECT_THROW(static_cast<void>(dict["zzz"]), std::out_of_range);
}

TEST(GenericDictionary, LoadingAKeyTwiceKeepsTheFirstAndFlagsTheCollision) {
    Dict dict;
    // The second "a" raises the flag and loses to the first, and the record without a Key is
    // skipped, leaving two pairs.
    dict.FromJson(Platform::Json::parse(
        R"({"list":[{"Key":"a","Value":1},{"Key":"a","Value":2},{"Value":7},{"Key":"b","Value":3}]})"));
    EXPECT_TRUE(dict.KeyCollision());
    EXPECT_EQ(dict["a"], 1);
    EXPECT_EQ(dict.Pairs(), (Pairs{{"a", 1}, {"b", 3}}));
    // A new load replaces the old pairs and clears the flag left by the previous one.
    dict.FromJson(ThreeKeys().ToJson());
    EXPECT_FALSE(dict.KeyCollision());
    EXPECT_EQ(dict.Pairs(), ThreeKeys().Pairs());
}

TEST(GenericDictionary, DefaultsIncrementsAndCopies) {
    Dict dict = ThreeKeys();
    EXPECT_EQ(dict.GetValueOrDefault("x"), 0);
    EXPECT_EQ(dict.GetValueOrDefault("x", [] { return 42; }), 42);
    EXPECT_EQ(Vog::Utils::GetValueOrDefault(dict, std::string("x"), 5), 5);
    // An existing key is added to, 1 + 4 = 5, while an absent one starts from zero, 0 + 2 = 2.
    Vog::Utils::Increment(dict, std::string("a"), 4);
    Vog::Utils::Increment(dict, std::string("new"), 2);
    EXPECT_EQ(dict["a"], 5);
    EXPECT_EQ(dict["new"], 2);

    // The dictionary now holds four pairs, so copying from index 1 fills slots 1 to 4 exactly.
    // From index 2 it would need a sixth slot, which is refused.
    Pairs target(5);
    dict.CopyTo(&target, 1);
    EXPECT_EQ(target[1], (Dict::KeyValuePair{"a", 5}));
    EXPECT_THROW(dict.CopyTo(nullptr, 0), std::invalid_argument);
    EXPECT_THROW(dict.CopyTo(&target, -1), std::out_of_range);
    EXPECT_THROW(dict.CopyTo(&target, 2), std::invalid_argument);
}

TEST(SerializableDictionary, WritesItsEntriesAsKeyValueRecordsAndReadsTheLastOfARepeatedKey) {
    Vog::Utils::StringToIntDictionary dict;
    dict.Add("gold", 10);
    dict["gems"] = 2;
    // Gold was added first, yet gems is written first: the text goes by key, not by insertion.
    EXPECT_EQ(dict.ToJson().dump(), R"({"objects":[{"key":"gems","value":2},{"key":"gold","value":10}]})");
    Vog::Utils::StringToIntDictionary loaded;
    loaded.FromJson(
        Platform::Json::parse(R"({"objects":[{"key":"gold","value":1},{"key":"gold","value":4}]})"));
    EXPECT_EQ(loaded.GetValue("gold"), 4);
    EXPECT_EQ(loaded.Count(), 1u);
    EXPECT_THROW(dict.Add("gold", 1), std::invalid_argument);
}

TEST(SerializableDictionary, AnAbsentMapAnswersNothing) {
    Vog::Utils::IntToIntDictionary dict;
    int value = 7;
    // A failed lookup still writes to its output, turning the 7 into 0.
    EXPECT_FALSE(dict.TryGetValue(1, value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(dict.Contains(1));
    EXPECT_FALSE(dict.ContainsValue(0));
    // An object without the "objects" member loads as an empty dictionary.
    dict.FromJson(Platform::Json::object());
    EXPECT_EQ(dict.Count(), 0u);
}

} // namespace
