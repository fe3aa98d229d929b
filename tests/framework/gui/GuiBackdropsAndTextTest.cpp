// Backdrops, cut-out veils, queued dialogs, the layers' coordinates, the canvas overrides, and what
// the text applier and the size group do with their labels.

#include "GuiFixture.h"
#include "framework/gui/BackgroundManager.h"
#include "framework/gui/InvertedMask.h"
#include "framework/gui/PendingDialogsBuilder.h"
#include "framework/gui/TextApplier.h"
#include "framework/gui/TextSizeGroup.h"
#include "framework/gui/TextSpriteAssets.h"
#include "framework/gui/VogButton.h"
#include "framework/gui/VogButtonLock.h"
#include "framework/managers/EventManager.h"
#include "framework/managers/I18n.h"
#include "platform/render/DrawList.h"
#include "platform/render/TestPictures.h"
#include "platform/services/Resources.h"
#include "platform/text/SpriteAssets.h"
#include "platform/services/WebRequests.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace GuiTest {
namespace {

using Platform::PixelRect;
using Platform::Vector2;
using Vog::Gui::Dialog;
using Vog::Gui::SingleScreen;

Platform::RectTransform& Placed(Platform::Object& object, Vector2 anchoredPosition, Vector2 size) {
    auto& rect = Platform::RectTransform::Of(object);
    rect.anchoredPosition = anchoredPosition;
    rect.sizeDelta = size;
    return rect;
}

// Content without layouts, in place before the GUI manager is made: what a test builds is then all
// the interface there is.
class NoLayouts {
protected:
    NoLayouts() {
        Platform::Resources::SetContentRoot(std::filesystem::temp_directory_path() / "gloomhall-no-layouts");
    }
    ~NoLayouts() { Platform::Resources::SetContentRoot(previous); }

private:
    std::filesystem::path previous = Platform::Resources::ContentRoot();
};

// ---- backgrounds ------------------------------------------------------------------------------

class Backgrounds : private NoLayouts, public GuiFixture {
protected:
    Backgrounds() {
        Platform::Object& node = Platform::CreateObject("Backgrounds", gui.FirstLayer());
        node.SetActive(false);
        for (const char* name : {"Default", "Crypt", "Forest"}) {
            Platform::CreateObject(name, &node);
        }
        backgrounds = &node.AddComponent<Vog::Gui::BackgroundManager>();
        node.SetActive(true);
        gui.SetBackgrounds(backgrounds);
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const char* name : {"Default", "Crypt", "Forest"}) {
            if (backgrounds->GetBackgroundObject(name)->ActiveSelf()) {
                shown.emplace_back(name);
            }
        }
        return shown;
    }

    Vog::Gui::BackgroundManager* backgrounds = nullptr;
};

TEST_F(Backgrounds, OnlyTheActiveOneShowsAndAnEmptyNameShowsNone) {
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Default"}));
    backgrounds->ActivateBackground("Crypt");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Crypt"}));
    backgrounds->ActivateBackground("");
    EXPECT_EQ(Shown(), (std::vector<std::string>{}));
    EXPECT_EQ(backgrounds->GetBackgroundObject(""), nullptr);
    backgrounds->ActivateBackground("Forest");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Forest"}));
    backgrounds->Reset();
    Platform::Object& node = backgrounds->GetObject();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        EXPECT_TRUE(node.Child(i).ActiveSelf()) << node.Child(i).Name();
    }
}

TEST_F(Backgrounds, AnOpeningScreenBringsItsOwnBackdrop) {
    auto& menu = Make<SingleScreen>("SingleScreen.Menu", gui.ScreensContainer());
    auto& level = Make<SingleScreen>("SingleScreen.Level", gui.ScreensContainer());
    level.screenBackground = "Crypt";
    auto& world = Make<SingleScreen>("SingleScreen.World", gui.ScreensContainer());
    world.screenBackground = "";
    gui.Open(level);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Crypt"}));
    gui.Open(menu);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Default"}));
    gui.Open(world);
    EXPECT_EQ(Shown(), (std::vector<std::string>{}));
}

// ---- the inverted mask ------------------------------------------------------------------------

class Veil : private NoLayouts, public GuiFixture {
protected:
    // A 200 x 200 window in the middle of the 540 x 960 screen, and a veil over the whole screen in it.
    Veil() {
        Platform::Object& window = Platform::CreateObject("Window", gui.ScreensContainer());
        Placed(window, {}, {200, 200});
        window.AddComponent<Platform::RectMask>();
        Platform::Object& veilObject = Platform::CreateObject("Veil", &window);
        Placed(veilObject, {}, {540, 960});
        veil = &veilObject.AddComponent<Vog::Gui::InvertedMask>();
        veil->color = Platform::Color{0, 0, 0, 0.5f};
        engine.Step();
    }

    Vog::Gui::InvertedMask* veil = nullptr;
};

TEST_F(Veil, DrawsEverywhereButTheWindowOfItsMask) {
    const std::vector<PixelRect> parts{
        {0, 0, 540, 380}, {0, 580, 540, 380}, {0, 380, 170, 200}, {370, 380, 170, 200}};
    EXPECT_EQ(veil->VisibleParts(), parts);
    Platform::DrawList list;
    Platform::DrawContext context;
    context.list = &list;
    veil->Draw(context);
    ASSERT_EQ(list.commands.size(), 4u);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(list.commands[i].clip, parts[i]);
        EXPECT_EQ(std::get<Platform::QuadCommand>(list.commands[i].shape).rect, (PixelRect{0, 0, 540, 960}));
    }
}

TEST_F(Veil, CatchesPressesOutsideTheWindowAndLetsThoseInsideThrough) {
    EXPECT_EQ(Platform::EventSystem::Raycast({50, 50}), &veil->GetObject());
    EXPECT_NE(Platform::EventSystem::Raycast({270, 480}), &veil->GetObject());
}

TEST(RectSubtraction, KeepsWhatLiesOutsideTheHoleAndAllOfARectTheHoleMisses) {
    using Platform::RectMask;
    EXPECT_EQ(RectMask::Subtract({0, 0, 100, 100}, {200, 200, 10, 10}),
              (std::vector<PixelRect>{{0, 0, 100, 100}}));
    EXPECT_EQ(RectMask::Subtract({0, 0, 100, 100}, {-10, -10, 200, 200}), (std::vector<PixelRect>{}));
    EXPECT_EQ(RectMask::Subtract({0, 0, 100, 100}, {50, -10, 100, 200}),
              (std::vector<PixelRect>{{0, 0, 50, 100}}));
}

// ---- the interface lock ----------------------------------------------------------------------

TEST_F(GuiFixture, AButtonFollowsTheInterfaceLockAndIgnoresPressesMeanwhile) {
    using Vog::Gui::VogButton;
    using Vog::Managers::EventManager;
    Platform::CreateObject("Events").AddComponent<EventManager>();
    Platform::Object& object = Platform::CreateObject("VogButton.Pause", gui.ScreensContainer());
    auto& button = object.AddComponent<VogButton>();
    object.AddComponent<Vog::Gui::VogButtonLock>();
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });

    EventManager::TriggerGuiEvent("guiLockAllButtons");
    EXPECT_EQ(button.CurrentState, VogButton::BtnState::locked);
    button.OnPointerClick(Platform::PointerEventData{});
    EXPECT_EQ(clicks, 0);
    EventManager::TriggerGuiEvent("guiUnlockAllButtons");
    // Back only once the frame has read its fingers: a sequence may end before they are read.
    EXPECT_EQ(button.CurrentState, VogButton::BtnState::locked);
    engine.Step();
    EXPECT_EQ(button.CurrentState, VogButton::BtnState::normal);
    button.OnPointerClick(Platform::PointerEventData{});
    EXPECT_EQ(clicks, 1);
}

// ---- queued dialogs ---------------------------------------------------------------------------

TEST_F(GuiFixture, QueuedDialogsShowOneAtATimeSkippingThoseWhoseConditionFailed) {
    auto& reward = Make<Dialog>("Dialog.Reward", gui.DialogsContainer());
    auto& notice = Make<Dialog>("Dialog.Notice", gui.DialogsContainer());
    auto& news = Make<Dialog>("Dialog.News", gui.DialogsContainer());
    Make<SingleScreen>("SingleScreen.Menu", gui.ScreensContainer());
    gui.Open("Menu");
    Vog::Gui::PendingDialogsBuilder pending;
    std::vector<std::string> shown;
    const auto show = [&](Dialog& dialog) {
        return [&] {
            shown.push_back(dialog.GetGUIElemName());
            gui.OpenDialog(dialog, false);
        };
    };
    pending.Then(false, show(news)).Then(true, show(reward)).Then(true).Then(true, show(notice));

    EXPECT_TRUE(pending.Display());
    EXPECT_EQ(gui.GetCurrentDialog(), &reward);
    EXPECT_EQ(pending.Count(), 2u);
    // The next one waits for this one to close; the entry without an action shows nothing.
    gui.CloseDialog([&] { pending.Display(); });
    EXPECT_EQ(gui.GetCurrentDialog(), nullptr);
    EXPECT_TRUE(pending.Display());
    EXPECT_EQ(gui.GetCurrentDialog(), &notice);
    EXPECT_FALSE(pending.Display());
    EXPECT_EQ(shown, (std::vector<std::string>{"Reward", "Notice"}));
}

// ---- pictures from the web -------------------------------------------------------------------

// The smallest PNG header: signature, then the header chunk with the sides.
std::vector<unsigned char> Png(unsigned width, unsigned height) {
    std::vector<unsigned char> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (unsigned side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<unsigned char>(side >> shift));
        }
    }
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
    return bytes;
}

// Answers after a frame's worth of polls, as a network would, and remembers what it was asked.
class FakeTransport : public Platform::IWebTransport {
public:
    Platform::WebResponse answer;
    std::vector<std::string> asked;
    int live = 0;

    std::unique_ptr<Platform::IWebRequest> Get(const std::string& url, std::size_t) override {
        asked.push_back(url);
        return std::make_unique<Request>(*this);
    }

private:
    struct Request : Platform::IWebRequest {
        explicit Request(FakeTransport& owner) : owner(owner) { ++owner.live; }
        ~Request() override { --owner.live; }
        bool Done() override { return ++polls > 2; }
        Platform::WebResponse Take() override { return owner.answer; }
        FakeTransport& owner;
        int polls = 0;
    };
};

class RemoteTextures : public GuiFixture {
protected:
    RemoteTextures() { Platform::WebRequests::SetTransport(transport); }
    ~RemoteTextures() override { Platform::WebRequests::SetTransport(nullptr); }

    // What became of one request: the texture's size, or "failed".
    std::string Fetch(const std::string& url) {
        std::string outcome = "pending";
        gui.GetRemoteTexture(
            url,
            [&outcome](const Platform::RuntimeTexture& texture) {
                outcome = std::to_string(texture.Width()) + "x" + std::to_string(texture.Height());
            },
            [&outcome] { outcome = "failed"; });
        Frames(5);
        EXPECT_EQ(transport->live, 0) << "the request is released";
        return outcome;
    }

    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
};

TEST_F(RemoteTextures, AFetchedPictureArrivesWithItsSize) {
    transport->answer = {true, "", TestPictures::QUAD_PNG};
    EXPECT_EQ(Fetch("https://example.org/a.png"), "2x2");
    transport->answer = {true, "", TestPictures::HALVES_JPEG};
    EXPECT_EQ(Fetch("https://example.org/b.jpg"), "16x8");
    // Some servers and cameras pad a file after its end marker; that is still the whole picture.
    TestPictures::Bytes padded = TestPictures::HALVES_JPEG;
    padded.insert(padded.end(), 16, 0);
    transport->answer = {true, "", padded};
    EXPECT_EQ(Fetch("https://example.org/c.jpg"), "16x8");
}

struct BadAnswer {
    const char* what;
    Platform::WebResponse answer;
    const char* logged;
};

TEST_F(RemoteTextures, AFailedOrUnusableAnswerIsLoggedAndTheFailureRuns) {
    std::vector<unsigned char> huge = Png(10, 10);
    huge.resize(4 * 1024 * 1024 + 1);
    const std::vector<BadAnswer> cases{
        {"network error", {false, "connection refused", {}}, "connection refused"},
        {"not a picture", {true, "", {'<', 'h', 't', 'm', 'l', '>'}}, "no PNG or JPEG picture"},
        {"too large", {true, "", huge}, "larger than 4194304 bytes"},
        {"absurd side", {true, "", Png(0x80000000u, 10)}, "out of range"},
        {"no area", {true, "", Png(0, 10)}, "out of range"},
        {"header alone", {true, "", Png(64, 32)}, "http://example.org/p: read beyond end of data"},
        {"PNG cut short", {true, "", TestPictures::CutShort(TestPictures::QUAD_PNG, 50)}, "read beyond end of data"},
        {"noise after a PNG header", {true, "", TestPictures::PngHeaderThenNoise()}, "invalid chunk type"},
        {"JPEG cut short", {true, "", TestPictures::CutShort(TestPictures::HALVES_JPEG, 400)}, "cut short"},
    };
    for (const BadAnswer& bad : cases) {
        transport->answer = bad.answer;
        EXPECT_EQ(Fetch("http://example.org/p"), "failed") << bad.what;
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, bad.logged)) << bad.what;
    }
}

TEST_F(RemoteTextures, OnlyWebAddressesWithAHostAreAsked) {
    for (const char* url : {"file:///etc/passwd", "ftp://example.org/a.png", "https://", "http:///a.png",
                            "https://example.org/a b.png", "javascript:alert(1)"}) {
        EXPECT_EQ(Fetch(url), "failed") << url;
    }
    EXPECT_TRUE(transport->asked.empty());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "only http and https addresses are fetched"));
}

TEST_F(RemoteTextures, TheLogNeverShowsTheAddressCredentials) {
    transport->answer = {false, "connection refused", {}};
    EXPECT_EQ(Fetch("https://player:hunter2@example.org/a.png?x=@"), "failed");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "https://example.org/a.png?x=@: connection refused"));
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Warning, "hunter2"));
    EXPECT_EQ(transport->asked, std::vector<std::string>{"https://player:hunter2@example.org/a.png?x=@"});
}

TEST_F(GuiFixture, WithoutANetworkARemotePictureFailsWithTheReason) {
    bool failed = false;
    gui.GetRemoteTexture("https://example.org/a.png", {}, [&failed] { failed = true; });
    Frames(2);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning,
                             "https://example.org/a.png: this build has no network access"));
}

// ---- layers and canvas scaling ----------------------------------------------------------------

class Layers : public GuiFixture {
protected:
    Layers() {
        gui.RootElement();
        engine.Step();
    }
};

TEST_F(Layers, APositionCrossesBetweenLayersThatAreScaledDifferently) {
    // The first layer zoomed twice about the screen's centre: 100 pixels right of the centre there are
    // 50 canvas units, which lie 50 pixels right of the centre in the second layer.
    gui.FirstLayer()->transform.localScale = {2, 2, 1};
    EXPECT_EQ(gui.FirstLayerPosToSecond({370, 480}), (Vector2{320, 480}));
    EXPECT_EQ(gui.SecondLayerPosToFirst({320, 480}), (Vector2{370, 480}));
    EXPECT_EQ(gui.SecondLayerPosToFirst({270, 380}), (Vector2{270, 280}));
}

TEST_F(Layers, WithoutAFirstLayerCameraWorldPointsAreScreenPointsAndTheSizeWarns) {
    EXPECT_EQ(gui.FirstLayerWorldToScreenPoint({135, 240, 0}), (Vector2{135, 240}));
    EXPECT_EQ(gui.FirstLayerWorldToViewportPoint({135, 240, 0}), (Vector2{0.25f, 0.75f}));
    gui.SetFirstLayerCameraSize(3);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "no camera named FirstLayerCamera"));
}

class CanvasOverrides : public GuiFixture {
protected:
    ~CanvasOverrides() override {
        GuiManager::canvasScaleReferenceResolution = {};
        GuiManager::tabletDetectRatioFunc = {};
    }

    Platform::CanvasScaler& Scaler() {
        return *gui.GetObject().GetComponentInChildren<Platform::CanvasScaler>(true);
    }
};

TEST_F(CanvasOverrides, ProvidersReplaceTheMatchesTheResolutionAndTheTabletRatio) {
    gui.RootElement();
    gui.PrepareCanvasScalers(true);
    EXPECT_FLOAT_EQ(Scaler().matchWidthOrHeight, 0.2f);
    gui.PrepareCanvasScalers(false);
    EXPECT_FLOAT_EQ(Scaler().matchWidthOrHeight, 1.0f);

    gui.tabletCanvasScalerFactorFunc = [] { return 0.5f; };
    gui.phoneCanvasScalerFactorFunc = [] { return 0.75f; };
    GuiManager::canvasScaleReferenceResolution = [] { return Vector2{720, 1280}; };
    gui.PrepareCanvasScalers(true);
    EXPECT_FLOAT_EQ(Scaler().matchWidthOrHeight, 0.5f);
    EXPECT_EQ(Scaler().referenceResolution, (Vector2{720, 1280}));
    EXPECT_TRUE(log.Contains(
        Platform::LogLevel::Info,
        "GuiManager.PrepareCanvasScalers. ScaleFactor set to 0.5 ReferenceResolution (720, 1280)"));
    gui.PrepareCanvasScalers(false);
    EXPECT_FLOAT_EQ(Scaler().matchWidthOrHeight, 0.75f);

    // 16:9 is a phone by default and a tablet once the ratio is raised above 1.778.
    EXPECT_FALSE(GuiManager::IsTabletRatio({1920, 1080}));
    GuiManager::tabletDetectRatioFunc = [] { return 1.8f; };
    EXPECT_TRUE(GuiManager::IsTabletRatio({1920, 1080}));
}

TEST_F(CanvasOverrides, AResolutionWithoutAreaOrAMatchBeyondOneIsRefusedWithAWarning) {
    gui.RootElement();
    GuiManager::canvasScaleReferenceResolution = [] { return Vector2{0, 960}; };
    gui.phoneCanvasScalerFactorFunc = [] { return 3.0f; };
    gui.PrepareCanvasScalers(false);
    EXPECT_EQ(Scaler().referenceResolution, (Vector2{540, 960}));
    EXPECT_FLOAT_EQ(Scaler().matchWidthOrHeight, 1.0f);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "has no area"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "outside 0..1"));
}

// ---- the text applier -------------------------------------------------------------------------

class Texts : public GuiFixture {
protected:
    Texts() {
        std::filesystem::create_directories(content / "gui");
        std::filesystem::create_directories(content / "Locales");
        std::ofstream(content / "gui" / "FontStyles.json") << R"({
            "Nunito": {"white": "#ffffff", "characterSpacing": 2},
            "AveriaLibre_700_WhiteOutlined": {"white": "#ffffff", "underlay": "#000000", "bold": true},
            "localeOverrides": {"de-DE": {"Nunito": {"white": "#ffff00", "characterSpacing": 7}}}})";
        std::ofstream(content / "Locales" / "en-US.json")
            << R"({"{Found}": "Found {0} and {1}", "{Sword}": "a sword"})";
        std::ofstream(content / "Locales" / "de-DE.json")
            << R"({"{Found}": "{0} und {1} gefunden", "{0} hit points": "{0} Trefferpunkte"})";
        Platform::Resources::SetContentRoot(content);
        Vog::Managers::I18n::Instance().SetLocale("en-US");
    }
    ~Texts() override {
        // The translations are read again from the content the next test sees.
        Platform::Resources::SetContentRoot(previousContent);
        Vog::Managers::I18n::Instance().SetLocale("en-US");
        std::filesystem::remove_all(content);
    }

    // An applier over a face and an underlay, styled `style`.
    Vog::Gui::TextApplier& Make(Vog::Gui::GuiFontStyle style, Platform::Object* parent = nullptr) {
        Platform::Object& object =
            Platform::CreateObject("TextApplier.T", parent ? parent : gui.ScreensContainer());
        object.SetActive(false);
        for (const char* layer : {"Text.White", "Text.OutlineUnderlay"}) {
            auto& label = Platform::CreateObject(layer, &object).AddComponent<Platform::Label>();
            label.characterSpacing = 1;
            label.lineSpacing = 5;
        }
        auto& text = object.AddComponent<Vog::Gui::TextApplier>();
        text.fontStyle = style;
        object.SetActive(true);
        return text;
    }

    static Platform::Label& Face(Vog::Gui::TextApplier& text) { return *text.Texts().front(); }

    std::filesystem::path previousContent = Platform::Resources::ContentRoot();
    std::filesystem::path content =
        std::filesystem::temp_directory_path() / ("gloomhall-texts-" + std::to_string(::getpid()));
};

TEST_F(Texts, ALanguageOverridesItsFontStyleUnlessTheApplierIgnoresIt) {
    using Vog::Gui::GuiFontStyle;
    auto& text = Make(GuiFontStyle::Nunito);
    auto& authored = Make(GuiFontStyle::Nunito);
    authored.ignoreFontAtlasOverride = true;
    Vog::Managers::I18n::Instance().SetLocale("de-DE");
    text.SetText("Hallo");
    authored.SetText("Hallo");
    EXPECT_EQ(Face(text).characterSpacing, 7);
    EXPECT_EQ(Face(text).color, *Platform::Color::FromHex("#ffff00"));
    EXPECT_EQ(Face(authored).characterSpacing, 2);
}

TEST_F(Texts, StyleFlagsAreAddedAndOwnSpacingsSurviveAStyleWhenAsked) {
    using Vog::Gui::GuiFontStyle;
    auto& text = Make(GuiFontStyle::Nunito);
    text.fontStyleOverride = Vog::Gui::TEXT_STYLE_ITALIC;
    text.preserveSpacingOptions = true;
    text.UpdateStyle();
    EXPECT_TRUE(Face(text).italic);
    EXPECT_FALSE(Face(text).bold);
    EXPECT_EQ(Face(text).characterSpacing, 1);
    EXPECT_EQ(Face(text).lineSpacing, 5);

    auto& plain = Make(GuiFontStyle::Nunito);
    plain.UpdateStyle();
    EXPECT_FALSE(Face(plain).italic);
    EXPECT_EQ(Face(plain).characterSpacing, 2);
}

TEST_F(Texts, ArgumentsThatAreKeysAreTranslatedAndOnlyPlaceholderKeysAreFilled) {
    auto& text = Make(Vog::Gui::GuiFontStyle::Nunito);
    text.SetLocalizedText("{Found}", {"{Sword}", "gold"});
    EXPECT_EQ(Face(text).text, "Found a sword and gold");

    // Only a key that holds the placeholder is filled; any other text stays.
    Vog::Managers::I18n::Instance().SetLocale("de-DE");
    text.SetText("{0} hit points");
    text.UpdateLocalizedText("3");
    EXPECT_EQ(text.Text(), "3 Trefferpunkte");
    text.SetText("{Sword}");
    text.UpdateLocalizedText("3");
    EXPECT_EQ(text.Text(), "{Sword}");
}

TEST_F(Texts, AnAutosizedApplierTellsALayoutGroupTheSizeOfItsText) {
    Platform::Object& row = Platform::CreateObject("Row", gui.ScreensContainer());
    auto& group = row.AddComponent<Platform::HorizontalLayoutGroup>();
    group.childControlWidth = true;
    auto& text = Make(Vog::Gui::GuiFontStyle::Nunito, &row);
    text.autosizeRectWidth = true;
    text.SetText("Wide words here");
    const float width = text.PreferredSize().x;
    ASSERT_GT(width, 0);
    EXPECT_FLOAT_EQ(text.PreferredSize(Platform::Axis::Horizontal), width);
    EXPECT_FLOAT_EQ(text.MinSize(Platform::Axis::Horizontal), width);
    engine.Step();
    EXPECT_FLOAT_EQ(Platform::RectTransform::Of(text.GetObject()).Size().x, width);
}

// "Coins" holds a sheet of two coins; only a label given that set finds the second.
class SpriteSets : public Texts {
protected:
    SpriteSets() { Platform::SpriteAssets::Register({"Coins", {{"coin", {"coin_gold", "coin_silver"}}}}); }
    ~SpriteSets() override { Platform::SpriteAssets::Clear(); }
};

TEST_F(SpriteSets, EveryLabelGetsTheAppliersSetAndALabelWithAnotherOneSaysSo) {
    auto& text = Make(Vog::Gui::GuiFontStyle::AveriaLibre_700_WhiteOutlined);
    Face(text).spriteAsset = "Gems";
    text.spriteAsset = "Coins";
    text.UpdateStyle();
    text.UpdateStyle();
    for (const auto& label : text.Texts()) {
        EXPECT_EQ(label->spriteAsset, "Coins") << label->GetObject().Name();
    }
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Warning), 1u) << "only the face had another set, and only once";
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning,
                             "TextApplier @TextApplier.T - Overwritten previous spriteAsset reference (Gems) with new "
                             "one (Coins)."));
}

TEST_F(SpriteSets, TheSetIsGivenBeforeTheTextIsRebuiltSoAnAutosizedRectHoldsTheIcon) {
    auto& text = Make(Vog::Gui::GuiFontStyle::Nunito);
    text.autosizeRectWidth = true;
    const std::string markup = R"(ab<sprite="coin" index=1>)";
    text.SetText(markup);
    const float withoutIcon = Face(text).Measure("ab").x;
    EXPECT_FLOAT_EQ(Platform::RectTransform::Of(text.GetObject()).Size().x, withoutIcon) << "no set yet: no icon";
    text.spriteAsset = "Coins";
    text.UpdateStyle();
    EXPECT_GT(Face(text).Measure(markup).x, withoutIcon);
    EXPECT_FLOAT_EQ(Platform::RectTransform::Of(text.GetObject()).Size().x, Face(text).Measure(markup).x);
    EXPECT_EQ(Face(text).LaidOut().sprites.at(0).sprite, "coin_silver");
}

// A broken set or entry of the content file is reported with its field and left out; the rest stands.
TEST(ContentSpriteSets, BrokenSetsAndEntriesAreReportedAndTheRestIsKept) {
    Platform::LogCapture log;
    Vog::Gui::TextSpriteAssets sets;
    sets.Read(Platform::Json::parse(R"({"sets": {
        "Icons": {"key": "item_key", "eye": ["hud_eye_closed", "hud_eye_open"], "gem": 7, "coin": [],
                  "ruby": ["red", ""]},
        "Broken": ["not", "a", "set"]}})"),
              "Content/SpriteAssets");
    EXPECT_EQ(sets.setNames, std::vector<std::string>{"Icons"});
    EXPECT_EQ(Platform::SpriteAssets::Resolve("Icons", "eye", 1), "hud_eye_open");
    EXPECT_EQ(Platform::SpriteAssets::Resolve("Icons", "key", 0), "item_key");
    for (const char* error : {"Content/SpriteAssets: sets.Icons.gem: expected an art name or a list of them, got 7",
                              "Content/SpriteAssets: sets.Icons.coin: expected an art name or a list of them, got []",
                              "Content/SpriteAssets: sets.Icons.ruby: expected an art name or a list of them",
                              "Content/SpriteAssets: sets.Broken: expected an object of sprites"}) {
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, error)) << error;
    }
    EXPECT_FALSE(Platform::SpriteAssets::Resolve("Icons", "gem", 0));
    sets.Read(Platform::Json::parse(R"({"set": {}})"), "Content/SpriteAssets");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Content/SpriteAssets: sets: expected an object of sprite sets"));
    Platform::SpriteAssets::Clear();
}

TEST(TextApplierSize, ALetterOfSeveralBytesCountsOnce) {
    EXPECT_EQ(Vog::Gui::TextApplier::CalculateSize("Grüße", 20), (Vector2{50, 20}));
}

// ---- the size group ---------------------------------------------------------------------------

TEST_F(GuiFixture, ASizeGroupLimitsEveryLabelToOneMoreThanTheSmallestFit) {
    // Three labels that fit their boxes at 36, 30 and 33 on their own.
    Platform::Object& holder = Platform::CreateObject("Buttons", gui.ScreensContainer());
    auto& sizes = holder.AddComponent<Vog::Gui::TextSizeGroup>();
    std::vector<Platform::Label*> labels;
    for (float fit : {36.0f, 30.0f, 33.0f}) {
        Platform::Object& object = Platform::CreateObject("Label", &holder);
        auto& label = object.AddComponent<Platform::Label>();
        label.text = "Word";
        label.wrap = false;
        label.autoSize = true;
        label.autoSizeMin = 12;
        label.autoSizeMax = 200;
        // Linear metrics: half a size more room than the fit needs, never a whole one.
        Placed(object, {}, {label.Measure("Word").x * (fit + 0.5f) / label.fontSize, 400});
        labels.push_back(&label);
        sizes.textComponents.emplace_back(&label);
    }
    engine.Step();
    ASSERT_EQ(labels[0]->ResolvedFontSize(), 36);
    ASSERT_EQ(labels[1]->ResolvedFontSize(), 30);
    ASSERT_EQ(labels[2]->ResolvedFontSize(), 33);

    sizes.SetSizeMinimal();
    engine.Step();
    for (const Platform::Label* label : labels) {
        EXPECT_EQ(label->autoSizeMax, 31);
    }
    EXPECT_EQ(labels[0]->ResolvedFontSize(), 31);
    EXPECT_FALSE(sizes.updateReady);
}

} // namespace
} // namespace GuiTest
