// The popups' small pieces on their own: the text that pops up and shrinks away, the sprite that dims
// when tapped, the random blink, and the star row of a level's result.

#include "../../framework/input/TouchTest.h"
#include "game/screens/LevelFlow.h"
#include "game/screens/PopupTextComponent.h"
#include "game/screens/PseudoBlinkAnimator.h"
#include "game/screens/SpriteClick.h"
#include "game/screens/HudPieces.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// ---- the pop-up text --------------------------------------------------------------------------

class PopupTextTest : public ::testing::Test {
protected:
    PopupTextTest() {
        object.AddComponent<Platform::Label>();
        text = &object.AddComponent<PopupTextComponent>();
    }

    float Size() const { return object.GetComponent<Platform::Label>()->fontSize; }

    // Frames until the text stops growing.
    int GrowingFrames() {
        int frames = 0;
        for (float before = Size(); frames < 1000; ++frames) {
            engine.Step();
            if (Size() <= before) {
                break;
            }
            before = Size();
        }
        return frames;
    }

    // A tenth of a second a frame: the text shows for 40 frames from its start.
    Platform::HeadlessBackend backend{0.1};
    Platform::Engine engine{&backend};
    Platform::Object& object = Platform::CreateObject("Text");
    PopupTextComponent* text = nullptr;
};

TEST_F(PopupTextTest, GrowsFromThreeToSixInFifteenFramesStaysFourSecondsAndShrinksToOneInTen) {
    EXPECT_FLOAT_EQ(Size(), 3);
    // The size after each frame, frame 1 first.
    std::vector<float> sizes{0};
    std::vector<bool> active{true};
    for (int frame = 1; frame <= 60; ++frame) {
        engine.Step();
        sizes.push_back(Size());
        active.push_back(object.ActiveSelf());
    }
    EXPECT_LT(sizes[14], 6);
    // Exactly its end size, with no sixteenth step beyond it.
    EXPECT_EQ(sizes[15], 6.0f);
    EXPECT_EQ(sizes[16], 6.0f);
    // Four seconds after it appeared (frame 40 at a tenth of a second) it starts to shrink.
    EXPECT_FLOAT_EQ(sizes[39], 6);
    EXPECT_LT(sizes[40], 6);
    EXPECT_GT(sizes[48], 1);
    EXPECT_FLOAT_EQ(sizes[49], 1);
    EXPECT_TRUE(active[48]);
    EXPECT_FALSE(active[49]);
}

TEST_F(PopupTextTest, WholeStepsIgnoreFloatRoundingButNotARealRemainder) {
    struct Case {
        float from, to, step;
        int steps;
    };
    for (const Case c : {Case{3, 6, 0.2f, 15}, Case{1, 6, 0.5f, 10}, Case{3, 6.1f, 0.2f, 16},
                         Case{6, 3, 0.2f, 0}, Case{3, 6, 0, 0}, Case{3, 6, -1, 0}}) {
        EXPECT_EQ(PopupTextComponent::WholeSteps(c.from, c.to, c.step), c.steps)
            << c.from << " to " << c.to << " by " << c.step;
    }
}

TEST_F(PopupTextTest, SwitchedOnAgainWhileShrinkingItStartsOverFromItsStartSize) {
    for (int frame = 0; frame < 43; ++frame) {
        engine.Step();
    }
    ASSERT_LT(Size(), 6);
    ASSERT_GT(Size(), 1);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FLOAT_EQ(Size(), 3);
    EXPECT_EQ(GrowingFrames(), 15);
}

// ---- the tapped sprite ------------------------------------------------------------------------

class SpriteClickTest : public TouchTest::TouchFixture {
protected:
    SpriteClickTest() {
        crate.AddComponent<Platform::SpriteRenderer>();
        click = &crate.AddComponent<SpriteClick>();
        // Over the crate's left half, an interface badge.
        Platform::Object& canvas = Platform::CreateObject("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        Platform::Object& badge = Platform::CreateObject("Badge", &canvas);
        Platform::RectTransform::Of(badge).sizeDelta = {60, 60};
        badge.AddComponent<Platform::Image>();
    }

    void TapAt(TouchTest::Vector2 at) {
        Step({TouchTest::Down(at)});
        Step({TouchTest::Up(at)});
    }

    Platform::Color Colour() const { return crate.GetComponent<Platform::SpriteRenderer>()->color; }

    Platform::Object& translator = Platform::CreateObject("Translator");
    SpriteClick* click = nullptr;
};

TEST_F(SpriteClickTest, ATapOnTheSpriteDimsItAndTheCurveBringsItBack) {
    translator.AddComponent<Vog::Input::TouchInputTranslator>();
    click->time = 0.4f;
    TapAt(TouchTest::ON_CRATE);
    // The tap's own frame shows the start; half way through its time the default curve is at the
    // press colour.
    EXPECT_EQ(Colour(), Platform::Color::White());
    Step();
    EXPECT_FLOAT_EQ(Colour().r, 0.75f);
    Step();
    EXPECT_EQ(Colour(), (Platform::Color{0.5f, 0.5f, 0.5f, 1}));
    for (int frame = 0; frame < 5; ++frame) {
        Step();
    }
    EXPECT_EQ(Colour(), Platform::Color::White());
}

TEST_F(SpriteClickTest, TapsOnTheInterfaceOrBesideTheSpriteLeaveItAlone) {
    translator.AddComponent<Vog::Input::TouchInputTranslator>();
    for (const TouchTest::Vector2 at : {TouchTest::CENTRE, TouchTest::EMPTY}) {
        TapAt(at);
        for (int frame = 0; frame < 3; ++frame) {
            Step();
            EXPECT_EQ(Colour(), Platform::Color::White()) << at.x << "," << at.y;
        }
    }
}

// ---- the blink --------------------------------------------------------------------------------

TEST(PseudoBlink, BlinksForItsTimeThenRestsBeforeItMayBlinkAgain) {
    Platform::HeadlessBackend backend{0.05};
    Platform::Engine engine{&backend};
    Platform::Random::Seed(7);
    Platform::Object& object = Platform::CreateObject("Eye");
    object.AddComponent<Platform::SpriteRenderer>().sprite = "eye";
    auto& blinker = object.AddComponent<PseudoSpriteAnimator>();
    blinker.standardSprite = "eye";
    blinker.blinkSprite = "eye_closed";
    blinker.blinkTime = 0.1f;
    blinker.cooldownMin = blinker.cooldownMax = 0.5f;
    blinker.blinkChance = 100;
    std::string seen;
    for (int frame = 0; frame < 16; ++frame) {
        engine.Step();
        seen += object.GetComponent<Platform::SpriteRenderer>()->sprite == "eye" ? 'o' : '-';
    }
    // Certain to blink whenever free: two frames shut, the frame it opens, ten frames of rest, then
    // shut again.
    EXPECT_EQ(seen, "--ooooooooooo--o");
}

TEST(PseudoBlink, AChanceOfNothingNeverBlinks) {
    Platform::HeadlessBackend backend{0.05};
    Platform::Engine engine{&backend};
    Platform::Random::Seed(7);
    Platform::Object& object = Platform::CreateObject("Eye");
    auto& image = object.AddComponent<Platform::SpriteRenderer>();
    image.sprite = "eye";
    auto& blinker = object.AddComponent<PseudoSpriteAnimator>();
    blinker.standardSprite = "eye";
    blinker.blinkSprite = "eye_closed";
    blinker.blinkChance = 0;
    for (int frame = 0; frame < 500; ++frame) {
        engine.Step();
        ASSERT_EQ(image.sprite, "eye") << "frame " << frame;
    }
}

// A figure blinks every few frames all level long; were it to draw from the shared generator, every
// later deal of a seeded run would hang on how long the player looked.
TEST(PseudoBlink, BlinkingLeavesTheSharedGeneratorAlone) {
    Platform::HeadlessBackend backend{0.05};
    Platform::Engine engine{&backend};
    Platform::Random::Seed(7);
    const int unwatched = Platform::Random::Range(0, 1'000'000);
    Platform::Random::Seed(7);
    Platform::Object& object = Platform::CreateObject("Eye");
    auto& image = object.AddComponent<Platform::SpriteRenderer>();
    auto& blinker = object.AddComponent<PseudoSpriteAnimator>();
    blinker.standardSprite = "eye";
    blinker.blinkSprite = "eye_closed";
    blinker.blinkChance = 50;
    blinker.cooldownMin = 0;
    blinker.cooldownMax = 0.2f;
    int shut = 0;
    for (int frame = 0; frame < 200; ++frame) {
        engine.Step();
        shut += image.sprite == "eye_closed" ? 1 : 0;
    }
    EXPECT_GT(shut, 0) << "the eye never blinked";
    EXPECT_EQ(Platform::Random::Range(0, 1'000'000), unwatched);
}

// ---- the star row -----------------------------------------------------------------------------

TEST(StarRow, ShowsTheLevelsChestsAndFillsTheCollectedWithinTheRow) {
    Platform::HeadlessBackend backend{0.1};
    Platform::Engine engine{&backend};
    std::vector<StarElement*> row;
    for (int i = 0; i < 3; ++i) {
        Platform::Object& slot = Platform::CreateObject("Star" + std::to_string(i));
        auto& star = slot.AddComponent<StarElement>();
        star.filled = &Platform::CreateObject("Filled", &slot);
        star.stroked = &Platform::CreateObject("Stroked", &slot);
        row.push_back(&star);
    }
    struct Case {
        int treasures, collected;
        std::string shown;
    };
    // F filled, S stroked, - hidden.
    for (const Case& c : {Case{3, 0, "SSS"}, Case{2, 1, "FS-"}, Case{1, 1, "F--"}, Case{0, 0, "---"},
                          Case{9, 7, "FFF"}, Case{2, -1, "SS-"}}) {
        LevelFlow::ShowStars(row, c.treasures, c.collected);
        std::string shown;
        for (const StarElement* star : row) {
            shown += !star->GetObject().ActiveSelf() ? '-' : star->ShowsFilled() ? 'F' : 'S';
        }
        EXPECT_EQ(shown, c.shown) << c.treasures << " chests, " << c.collected << " collected";
    }
}

} // namespace
