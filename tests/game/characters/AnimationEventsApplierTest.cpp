/*
 * Compares the animation events stored in an applier with those held by its controller's clips,
 * using the shipped menu figure. Each test changes one side, the stored events or a clip, and then
 * checks what importing, checking or applying makes of the difference. The fixture sets the
 * content root before the applier is loaded and captures the log for each test.
 */
#include "game/characters/AnimationEventsApplier.h"

#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <gtest/gtest.h>

namespace {

using Platform::AnimationEvent;
using Platform::LogLevel;

class AnimationEventsApplierTest : public ::testing::Test {
protected:
    AnimationEventsApplierTest() { Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR); }

    // A fatal assertion cannot be used in a function that returns a value. A failed load is
    // therefore recorded, and an empty applier is returned so that nothing null is dereferenced.
    AnimationEventsApplier Shipped() {
        auto applier = AnimationEventsApplier::Load("animationEvents/menu_figure");
        EXPECT_TRUE(applier);
        return applier ? *applier : AnimationEventsApplier{};
    }
    // The clip is reached through the controller, so a change made to this reference alters the
    // clip and not the stored events. The controller must have a clip of that name.
    static Platform::AnimationClip& Clip(AnimationEventsApplier& applier, std::string_view name) {
        return *applier.events.at(0).controller->FindClip(name);
    }

    Platform::LogCapture log;
};

TEST_F(AnimationEventsApplierTest, TheShippedEventsAgreeWithTheirClips) {
    AnimationEventsApplier applier = Shipped();
    EXPECT_EQ(applier.name, "MenuFigureEvents");
    EXPECT_EQ(applier.EventCount(), 3);
    EXPECT_EQ(applier.CheckForEvents(), "");
    AnimationEventApplierContentData data{{applier}};
    EXPECT_TRUE(data.ValidateDataOnPreprocess());
    EXPECT_EQ(log.CountOf(LogLevel::Warning) + log.CountOf(LogLevel::Error), 0u);
}

TEST_F(AnimationEventsApplierTest, ImportingFromUnchangedClipsAddsNothingAndReportsNothing) {
    AnimationEventsApplier applier = Shipped();
    applier.Clear();
    EXPECT_EQ(applier.EventCount(), 0);
    EXPECT_TRUE(applier.events.at(0).controller) << "clearing keeps the controllers";

    // Imported twice on purpose: a second import must replace or skip what is there, since
    // appending would make the count 6.
    applier.Import();
    applier.Import();
    EXPECT_EQ(applier.EventCount(), 3);
    EXPECT_EQ(applier.CheckForEvents(), "");
}

TEST_F(AnimationEventsApplierTest, ReportsAClipThatLostAnEventAndOneThatGainedOne) {
    AnimationEventsApplier applier = Shipped();
    Clip(applier, "Yawn").events.pop_back();
    Clip(applier, "Blink").events.push_back({0.2f, "PlaySound", "Blink", 0, 0, ""});

    // The messages describe the clip as measured against the stored events. Blink comes first
    // although Yawn was changed first, and the last line has no line break after it.
    EXPECT_EQ(applier.CheckForEvents(), "Clip Blink has additional event. (MenuFigureEvents)\n"
                                        "Clip Yawn is missing some events. (MenuFigureEvents)");
}

TEST_F(AnimationEventsApplierTest, EventsAreEqualOnlyWhenAllSixValuesAre) {
    const AnimationEvent event{0.5f, "Hit", "left", 2, 1.5f, "art/spark"};
    const auto wrapper = AnimationEventsApplier::AnimationEventWrapper::Of(event);
    EXPECT_TRUE(wrapper.Equals(event));
    EXPECT_EQ(wrapper.GetEvent(), event);
    // Each entry differs from the event in exactly one value, so leaving one comparison out of
    // Equals would let one of them pass as equal.
    const AnimationEvent changed[] = {
        {0.6f, "Hit", "left", 2, 1.5f, "art/spark"},  {0.5f, "Miss", "left", 2, 1.5f, "art/spark"},
        {0.5f, "Hit", "right", 2, 1.5f, "art/spark"}, {0.5f, "Hit", "left", 3, 1.5f, "art/spark"},
        {0.5f, "Hit", "left", 2, 2.5f, "art/spark"},  {0.5f, "Hit", "left", 2, 1.5f, "art/smoke"}};
    for (const AnimationEvent& other : changed) {
        EXPECT_FALSE(wrapper.Equals(other)) << other.functionName << " " << other.time;
    }
}

TEST_F(AnimationEventsApplierTest, ApplyingChangesNoClipAndWarnsOfAStoredClipTheControllerLacks) {
    AnimationEventsApplier applier = Shipped();
    const AnimationEvent sneeze{0.1f, "PlaySound", "Sneeze", 0, 0, ""};
    // Added to the stored events only, so the controller has no clip to match it.
    applier.events.at(0).clips.push_back({"Sneeze", {AnimationEventsApplier::AnimationEventWrapper::Of(sneeze)}});
    // This is a copy, not a reference, so it keeps the old events even if applying were to alter
    // the clip.
    const auto before = Clip(applier, "Yawn").events;

    AnimationEventApplierContentData{{applier}}.ApplyToAll();

    EXPECT_EQ(Clip(applier, "Yawn").events, before);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "MenuFigureEvents: controller MenuFigure has no clip Sneeze"));
}

} // namespace
