// The tutorial pages and the currency strings show their icons through the game's HUD sprite set, in
// every language, with art that exists.

#include "../turn/BootedGame.h"

#include "framework/gui/GuiLayoutLoader.h"
#include "framework/gui/TextApplier.h"
#include "framework/gui/TextSpriteAssets.h"
#include "framework/managers/CurrencyManager.h"
#include "framework/managers/I18n.h"
#include "platform/text/SpriteAssets.h"
#include "platform/ui/Label.h"

#include <filesystem>
#include <string>

namespace {

// The search resumes one character after each hit, so overlapping matches would count too: "aaa"
// holds "aa" twice. "<sprite" cannot overlap itself, so for the tests below the result is the
// number of opening tags.
std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Asks the disk directly, not the game's loader. The name is taken relative to the art folder and
// without its extension.
bool ArtExists(const std::string& name) {
    return std::filesystem::exists(std::filesystem::path(GLOOMHALL_CONTENT_DIR) / "art" / (name + ".svg"));
}

class InlineIcons : public BootedGameTest::BootedGame {
protected:
    // The locale belongs to a singleton, and the page test leaves it on German. Resetting it in
    // the destructor covers a test that an ASSERT ended early as well.
    ~InlineIcons() override { Vog::Managers::I18n::Instance().SetLocale("en-US"); }

    // Every sprite of the label's text was found, and its art is in content.
    void ExpectEveryIconDrawn(const Platform::Label& label, std::size_t tags, const std::string& what) {
        const auto& sprites = label.LaidOut().sprites;
        // A count that differs from the tags in the text means that some tag produced no sprite.
        // The loop then checks only the sprites that were laid out, so both checks are needed.
        EXPECT_EQ(sprites.size(), tags) << what;
        for (const Platform::InlineSprite& sprite : sprites) {
            EXPECT_TRUE(ArtExists(sprite.sprite)) << what << ": " << sprite.sprite;
        }
    }
};

TEST_F(InlineIcons, EveryTutorialPageShowsTheIconsItTalksAboutInBothLanguages) {
    // Counted before the pages load, so that warnings already logged while booting do not fail the
    // comparison at the end.
    const std::size_t warningsBefore = log.CountOf(Platform::LogLevel::Warning);
    const std::pair<const char*, const char*> pages[] = {{"TutorialOnePopup", "{TutorialOneBody}"},
                                                         {"TutorialTwoPopup", "{TutorialTwoBody}"},
                                                         {"TutorialThreePopup", "{TutorialThreeBody}"}};
    for (const char* locale : {"en-US", "de-DE"}) {
        Vog::Managers::I18n::Instance().SetLocale(locale);
        for (const auto& [layout, key] : pages) {
            Vog::Gui::GuiLayoutLoader loader(Vog::Gui::GuiComponentRegistry::Default());
            Platform::Object* page = loader.Load(layout, *Vog::Managers::GuiManager::Instance()->ScreensContainer());
            ASSERT_NE(page, nullptr) << layout;
            auto* body = page->Find("Content/TextApplier.Body")->GetComponent<Vog::Gui::TextApplier>();
            ASSERT_NE(body, nullptr) << layout;
            body->SetLocalizedText(key);
            const std::string what = std::string(locale) + " " + layout;
            // Counted in the text after it was localized, so each language is held to the tags of
            // its own translation.
            const std::size_t tags = CountOf(body->Text(), "<sprite");
            // Without a minimum, a text that lost its tags would pass, because zero sprites would
            // match zero tags.
            EXPECT_GE(tags, 3u) << what;
            // One applier can drive several labels, and each of them must show the full number of
            // icons.
            for (const auto& label : body->Texts()) {
                EXPECT_EQ(label->spriteAsset, "HudIcons") << what;
                ExpectEveryIconDrawn(*label, tags, what);
            }
        }
    }
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Warning), warningsBefore);
}

TEST_F(InlineIcons, TheContentListsItsSpriteSetsAndEveryPictureInThemIsArt) {
    const Vog::Gui::TextSpriteAssets* sets = Vog::Gui::TextSpriteAssets::Instance();
    ASSERT_NE(sets, nullptr) << "SpriteAssets is listed in ContentManagerSettings";
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(sets->setNames.empty());
    for (const std::string& name : sets->setNames) {
        const Platform::SpriteAsset* asset = Platform::SpriteAssets::Find(name);
        ASSERT_NE(asset, nullptr) << name;
        // Each sprite name maps to a list of pictures, and one missing picture is enough to fail.
        for (const auto& [sprite, pictures] : asset->sprites) {
            for (const std::string& picture : pictures) {
                EXPECT_TRUE(ArtExists(picture)) << name << "." << sprite << ": " << picture;
            }
        }
    }
}

TEST_F(InlineIcons, TheCurrencyStringsResolveThroughTheHudSet) {
    // This label is built by hand and not by a layout, so the test has to choose the sprite set
    // itself before the text is laid out.
    Platform::Object& object = Platform::CreateObject("Label.Price", Vog::Managers::GuiManager::Instance()->ScreensContainer());
    auto& label = object.AddComponent<Platform::Label>();
    label.spriteAsset = "HudIcons";
    for (int currency : {0, 2, 3}) {
        label.text = Vog::Managers::CurrencyManager::GetCurrencyString(currency);
        // Each currency string must hold exactly one icon. The resolved string doubles as the
        // failure message, which shows the currency at fault.
        ExpectEveryIconDrawn(label, 1, label.text);
    }
}

} // namespace
