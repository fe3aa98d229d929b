#include "framework/managers/ContentManager.h"

#include "ServicesFixture.h"
#include "framework/managers/GuiContentData.h"
#include "framework/managers/I18n.h"
#include "framework/managers/RemoteAssetsContainer.h"
#include "platform/core/Object.h"

namespace {

using Vog::Gui::GuiContentData;
using Vog::Gui::GuiFontStyle;
using Vog::Managers::ContentManager;
using Vog::Managers::I18n;

constexpr const char* GUI = R"({
  "guiEvents": [{"id": "guiLockAllButtons"}, {"id": "guiUnlockAllButtons"}],
  "fontStyles": {"Normal": {"font": "Plain", "size": 30}, "Nunito": {"font": "Round", "size": 34}},
  "localeOverrides": [{"id": "fr-FR", "fonts": [{"styleIdOld": "Nunito", "styleIdNew": "Normal"}]}]})";

class ContentTest : public ServicesTest::ServicesFixture {
protected:
    ContentTest() { ContentManager::ClearCacheForTesting(); }
    ~ContentTest() override {
        ContentManager::ClearCacheForTesting();
        I18n::Instance().Configure("Locales/", "en-US", true);
    }
};

TEST_F(ContentTest, AnAssetIsReadOnceAndAMissingOneIsRememberedAsMissing) {
    WriteContent("Content/GuiContentData.json", GUI);
    GuiContentData* first = ContentManager::OpenContentData<GuiContentData>();
    ASSERT_TRUE(first);
    EXPECT_EQ(ContentManager::OpenContentData<GuiContentData>(), first);
    EXPECT_EQ(ContentManager::LoadsForTesting(), 1u);
    EXPECT_EQ(ContentManager::GetContentData("NoSuchData"), nullptr);
    EXPECT_EQ(ContentManager::GetContentData("NoSuchData"), nullptr);
    EXPECT_EQ(ContentManager::LoadsForTesting(), 2u);
}

TEST_F(ContentTest, PreparingTheManagerCollectsTheGuiEventNamesInOrder) {
    WriteContent("Content/GuiContentData.json", GUI);
    auto& content = Platform::CreateObject("Content").AddComponent<ContentManager>();
    EXPECT_EQ(content.GuiEventsNames(),
              (std::vector<std::string>{"guiLockAllButtons", "guiUnlockAllButtons"}));
}

TEST_F(ContentTest, WithoutGuiEventsTheNamesStayEmpty) {
    WriteContent("Content/GuiContentData.json", R"({"fontStyles": {}})");
    auto& content = Platform::CreateObject("Content").AddComponent<ContentManager>();
    EXPECT_TRUE(content.GuiEventsNames().empty());
}

TEST_F(ContentTest, ALocaleReplacesAFontStyleUnlessAskedNotTo) {
    WriteContent("Content/GuiContentData.json", GUI);
    WriteContent("Locales/fr-FR.json", "{}");
    I18n::Instance().SetLocale("fr-FR");
    const GuiContentData& gui = *ContentManager::OpenContentData<GuiContentData>();
    EXPECT_EQ(gui.GetFontStyle(GuiFontStyle::Nunito, false).font, "Plain");
    EXPECT_EQ(gui.GetFontStyle(GuiFontStyle::Nunito, true).font, "Round");
    I18n::Instance().SetLocale("en-US");
    EXPECT_EQ(gui.GetFontStyle(GuiFontStyle::Nunito, false).font, "Round");
}

TEST_F(ContentTest, AMissingFontStyleIsAContentErrorAndFallsBackToNormal) {
    WriteContent("Content/GuiContentData.json", GUI);
    const GuiContentData& gui = *ContentManager::OpenContentData<GuiContentData>();
    EXPECT_EQ(gui.GetFontStyle(GuiFontStyle::AveriaLibre_700_RedOutlined, true).font, "Plain");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no font style AveriaLibre_700_RedOutlined"));
}

TEST_F(ContentTest, TheShippedGuiContentHasEveryFontStyle) {
    Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
    const GuiContentData* gui = ContentManager::OpenContentData<GuiContentData>();
    ASSERT_TRUE(gui);
    EXPECT_EQ(gui->fontStyles.size(), Platform::EnumNames<GuiFontStyle>::All().size());
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

class Replaceable : public Vog::Managers::ContentAssetBase {
public:
    void OverwriteFromJSON(const Platform::Json& json) override {
        Platform::ReadIfPresent(json, "speed", speed);
    }
    int speed = 1;
};

TEST_F(ContentTest, ReplacementDataIsAppliedOnlyWhenItsDigestMatches) {
    Replaceable asset;
    Vog::Managers::RemoteAssetsContainer container;
    container.contentAssets = {&asset};
    const std::map<std::string, std::string> texts{{asset.Uid(), R"({"speed": 5})"}};
    Platform::Json good{{"jsons", texts}, {"hash", Vog::Managers::RemoteAssetsContainer::DigestOf(texts)}};
    Platform::Json tampered = good;
    tampered["jsons"][asset.Uid()] = R"({"speed": 99})";

    EXPECT_FALSE(container.Overwrite(tampered));
    EXPECT_EQ(asset.speed, 1);
    EXPECT_TRUE(container.Overwrite(good));
    EXPECT_EQ(asset.speed, 5);
    EXPECT_TRUE(container.IsValid());
    EXPECT_EQ(container.GetJson()["hash"], good["hash"]);
}

} // namespace
