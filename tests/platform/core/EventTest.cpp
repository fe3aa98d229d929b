/*
 * Checks which listeners a raise reaches, in what order, and what a token still removes after the
 * list has changed. The listeners write into a local call list or counter, so one comparison shows
 * both order and repetition. The later cases change the event from inside a running listener: a
 * raise keeps the set of listeners it began with, while Count and the next raise follow the
 * change. The last case combines many removals with a raise inside a raise.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Platform::Event;
using Platform::EventToken;
using Calls = std::vector<std::string>;

TEST(Event, ListenersRunInTheOrderTheyWereAddedWithTheRaisedArguments) {
    Event<int, const std::string&> event;
    Calls calls;
    event.Add([&](int n, const std::string& s) { calls.push_back("first " + std::to_string(n) + s); });
    event.Add([&](int n, const std::string& s) { calls.push_back("second " + std::to_string(n) + s); });
    event.Raise(3, "!");
    EXPECT_EQ(calls, (Calls{"first 3!", "second 3!"}));
}

TEST(Event, ADuplicateIsCalledTwiceAndItsTokenRemovesOnlyThatSubscription) {
    Event<> event;
    Calls calls;
    const auto listener = [&] { calls.push_back("listener"); };
    const EventToken first = event.Add(listener);
    event.Add([&] { calls.push_back("other"); });
    event.Add(listener);
    event.Raise();
    EXPECT_EQ(calls, (Calls{"listener", "other", "listener"}));

    calls.clear();
    EXPECT_TRUE(event.Remove(first));
    // A spent token finds nothing to remove, and must not fall through to the equal listener added
    // later.
    EXPECT_FALSE(event.Remove(first));
    event.Raise();
    EXPECT_EQ(calls, (Calls{"other", "listener"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, AListenerAddedDuringARaiseWaitsForTheNextOne) {
    Event<> event;
    Calls calls;
    bool added = false;
    event.Add([&] {
        calls.push_back("adder");
        if (!added) {
            added = true;
            event.Add([&] { calls.push_back("late"); });
        }
    });
    event.Raise();
    EXPECT_EQ(calls, Calls{"adder"});
    event.Raise();
    EXPECT_EQ(calls, (Calls{"adder", "adder", "late"}));
}

TEST(Event, AListenerRemovedDuringARaiseIsStillCalledInItButNotLater) {
    Event<> event;
    Calls calls;
    // Declared before the remover so that its closure can refer to it, and filled in afterwards
    // because the victim has to come second in the order.
    EventToken victim;
    event.Add([&] {
        calls.push_back("remover");
        event.Remove(victim);
    });
    victim = event.Add([&] { calls.push_back("victim"); });
    event.Raise();
    EXPECT_EQ(calls, (Calls{"remover", "victim"}));
    event.Raise();
    EXPECT_EQ(calls, (Calls{"remover", "victim", "remover"}));
}

TEST(Event, AListenerMayRemoveItselfWhileItRuns) {
    Event<> event;
    int calls = 0;
    EventToken self;
    self = event.Add([&] {
        ++calls;
        event.Remove(self);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);
}

} // namespace

namespace {

// Removal leaves holes that are swept later; tokens must keep naming their own subscription across
// sweeps, and a raise nested in another sees what changed before it while the outer keeps its own.
TEST(EventStorage, TokensSurviveSweepsAndNestedRaisesSeeTheirOwnSnapshots) {
    Event<> event;
    Calls calls;
    std::vector<EventToken> tokens;
    for (int i = 0; i < 100; ++i) {
        tokens.push_back(event.Add([&calls, i] { calls.push_back(std::to_string(i)); }));
    }
    // Removes 98 of the 100 listeners, leaving 42 and 99, which are far apart in the original
    // numbering.
    for (int i = 0; i < 99; ++i) {
        if (i != 42) {
            EXPECT_TRUE(event.Remove(tokens[i]));
        }
    }
    EXPECT_EQ(event.Count(), 2u);
    event.Raise();
    EXPECT_EQ(calls, (Calls{"42", "99"}));
    EXPECT_FALSE(event.Remove(tokens[7])) << "a token removed before a sweep came back";

    calls.clear();
    bool nested = false;
    const EventToken outer = event.Add([&] {
        calls.push_back("outer");
        // The listener raises the event it is listening to; without this flag it would call itself
        // without end.
        if (!nested) {
            nested = true;
            event.Remove(tokens[99]);
            event.Add([&] { calls.push_back("added"); });
            event.Raise();
        }
    });
    event.Raise();
    // The outer raise gives 42, 99 and outer. The nested one then runs without 99 and with the new
    // listener: 42, outer, added. The outer raise does not call "added" afterwards, since that
    // listener joined after it had begun.
    EXPECT_EQ(calls, (Calls{"42", "99", "outer", "42", "outer", "added"}));
    EXPECT_TRUE(event.Remove(outer));
    EXPECT_TRUE(event.Remove(tokens[42]));
    EXPECT_EQ(event.Count(), 1u);
}

} // namespace
