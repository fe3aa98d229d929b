/*
 * Checks that a press on the world reaches a single receiver: the first enabled one on the object
 * that is hit. The translator turns a finger going down into a press, and the receivers write
 * their labels into the fixture's journal, so a second listener would show up as an extra label.
 * The tests change who may answer by hiding the button or disabling receivers between presses.
 */
#include "framework/input/WorldPressReceiver.h"

#include "TouchTest.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace TouchTest {
namespace {

using Vog::Input::TouchInputTranslator;

// Writes its label when pressed; a fight button hides itself as it is taken, as the game's do.
class Receiver : public Vog::Input::WorldPressReceiver {
public:
    Receiver(Journal& journal, std::string label, bool hidesWhenPressed = false)
        : journal(journal), label(std::move(label)), hidesWhenPressed(hidesWhenPressed) {}

protected:
    void OnPressedOnObject(const Platform::Touch&) override {
        journal.push_back(label);
        if (hidesWhenPressed) {
            GetObject().SetActive(false);
        }
    }

private:
    Journal& journal;
    std::string label;
    bool hidesWhenPressed;
};

// The crate plays the stairs; a fight button lies over it, drawn above.
class OneReceiverPerPress : public TouchFixture {
protected:
    OneReceiverPerPress() {
        crate.AddComponent<Receiver>(journal, "stairs");
        button.AddComponent<Platform::SpriteRenderer>().sortingOrder = 10;
        button.AddComponent<Platform::BoxCollider2D>().size = {2, 2};
        button.AddComponent<Receiver>(journal, "fight", /*hidesWhenPressed*/ true);
    }

    Journal Press(Vector2 at) {
        Step({Down(at)});
        // The copy is taken before the lift because the next Step clears the journal. The lift is
        // still needed: it ends the touch, so that the next Press starts a new one.
        Journal heard = journal;
        Step({Up(at)});
        return heard;
    }

    TouchInputTranslator& translator =
        Platform::CreateObject("Translator").AddComponent<TouchInputTranslator>();
    Platform::Object& button = Platform::CreateObject("FightButton");
};

TEST_F(OneReceiverPerPress, AFightButtonOverTheStairsTakesThePressAloneAndTheStairsTheNextOne) {
    EXPECT_EQ(Press(ON_CRATE), Journal{"fight"}) << "the stairs heard a press the button had taken";
    EXPECT_FALSE(button.ActiveSelf());
    // The button deactivated itself during the first press, so the same point now hits the crate
    // beneath it.
    EXPECT_EQ(Press(ON_CRATE), Journal{"stairs"});
    EXPECT_EQ(Press(EMPTY), Journal{});
}

TEST_F(OneReceiverPerPress, OnlyTheFirstEnabledReceiverOfTheHitObjectHearsIt) {
    button.SetActive(false);
    auto& second = crate.AddComponent<Receiver>(journal, "second receiver");
    EXPECT_EQ(Press(ON_CRATE), Journal{"stairs"});

    // With two receivers on the crate this finds the one added first, the stairs.
    crate.GetComponent<Receiver>()->SetEnabled(false);
    EXPECT_EQ(Press(ON_CRATE), Journal{"second receiver"});

    second.SetEnabled(false);
    EXPECT_EQ(Press(ON_CRATE), Journal{}) << "a disabled receiver still heard the press";
}

} // namespace
} // namespace TouchTest
