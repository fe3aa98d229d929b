/*
 * Tests that game content read from JSON is loaded, cached, selected and replaced as expected. A
 * test writes its own small content files, or points at the shipped content directory, then opens
 * data by type or by name and checks the result together with the captured log. The cache is
 * static state shared by the whole process, so files have to be in place before the first open and
 * the cache is emptied around each test. The singletons of content types are reached through a
 * settings asset that lists them by name, which is why the later tests vary that one file. The
 * last part covers assets that can be overwritten by replacement data and can write their own
 * fields back to JSON.
 */
#include "framework/managers/ContentManager.h"
#include "framework/managers/ContentManagerSettings.h"

#include "ServicesFixture.h"
#include "framework/managers/GuiContentData.h"
#include "framework/managers/I18n.h"
#include "framework/managers/RemoteAssetsContainer.h"
#include "framework/managers/HapticTypes.h"
#include "platform/core/Object.h"
#include "platform/services/Random.h"

namespace {

using Vog::Gui::GuiContentData;
using Vog::Gui::GuiFontStyle;
using Vog::Managers::ContentManager;
using Vog::Managers::I18n;

// Nunito maps to Normal under fr-FR and the two styles have different fonts, so the font name in a
// result tells whether the override was applied: "Plain" if it was, "Round" if not.
constexpr const char* GUI = R"({
  "guiEvents": [{"id": "guiLockAllButtons"}, {"id": "guiUnlockAllButtons"}],
  "fontStyles": {"Normal": {"font": "Plain", "size": 30}, "Nunito": {"font": "Round", "size": 34}},
  "localeOverrides": [{"id": "fr-FR", "fonts": [{"styleIdOld": "Nunito", "styleIdNew": "Normal"}]}]})";

class ContentTest : public ServicesTest::ServicesFixture {
protected:
    // An asset cached by an earlier test would otherwise be handed out here in place of the file
    // this test writes, and the load counts would be off.
    ContentTest() { ContentManager::ClearCacheForTesting(); }
    // The cache is emptied again so that nothing read from this test's files is found by the next
    // one. The locale lives in a shared instance too and is put back to en-US, because a test here
    // switches it to French.
    ~ContentTest() override {
        ContentManager::ClearCacheForTesting();
        I18n::Instance().Configure("Locales/", "en-US", true);
    }
};

TEST_F(ContentTest, AnAssetIsReadOnceAndAMissingOneIsRememberedAsMissing) {
    WriteContent("Content/GuiContentData.json", GUI);
    GuiContentData* first = ContentManager::OpenContentData<GuiContentData>();
    ASSERT_TRUE(first);
    // The same pointer comes back and the load count stays at 1, so the second open did not read
    // the file again.
    EXPECT_EQ(ContentManager::OpenContentData<GuiContentData>(), first);
    EXPECT_EQ(ContentManager::LoadsForTesting(), 1u);
    EXPECT_EQ(ContentManager::GetContentData("NoSuchData"), nullptr);
    EXPECT_EQ(ContentManager::GetContentData("NoSuchData"), nullptr);
    // A failed lookup counts as a load, so the total is 1 for the GUI data plus 1 for the first
    // NoSuchData. The second request for it adds nothing, since the miss itself is cached.
    EXPECT_EQ(ContentManager::LoadsForTesting(), 2u);
}

TEST_F(ContentTest, PreparingTheManagerCollectsTheGuiEventNamesInOrder) {
    WriteContent("Content/GuiContentData.json", GUI);
    // The names are checked straight after the component is added, with no other call between, so
    // the content file has to be written before this line.
    auto& content = Platform::CreateObject("Content").AddComponent<ContentManager>();
    EXPECT_EQ(content.GuiEventsNames(),
              (std::vector<std::string>{"guiLockAllButtons", "guiUnlockAllButtons"}));
}

TEST_F(ContentTest, WithoutGuiEventsTheNamesStayEmpty) {
    // The guiEvents key is absent altogether, which must read as an empty list.
    WriteContent("Content/GuiContentData.json", R"({"fontStyles": {}})");
    auto& content = Platform::CreateObject("Content").AddComponent<ContentManager>();
    EXPECT_TRUE(content.GuiEventsNames().empty());
}

TEST_F(ContentTest, ALocaleReplacesAFontStyleUnlessAskedNotTo) {
    WriteContent("Content/GuiContentData.json", GUI);
    WriteContent("Locales/fr-FR.json", "{}");
    I18n::Instance().SetLocale("fr-FR");
    const GuiContentData& gui = *ContentManager::OpenContentData<GuiContentData>();
    // The second argument switches the locale's override off. With false, Nunito becomes Normal
    // and gives "Plain"; with true, Nunito's own "Round" is returned although the locale is still
    // French.
    EXPECT_EQ(gui.GetFontStyle(GuiFontStyle::Nunito, false).font, "Plain");
    EXPECT_EQ(gui.GetFontStyle(GuiFontStyle::Nunito, true).font, "Round");
    // The content object is the one opened under fr-FR. Getting "Round" from it now shows that the
    // override is worked out at each call and is not written into the loaded styles.
    I18n::Instance().SetLocale("en-US");
    EXPECT_EQ(gui.GetFontStyle(GuiFontStyle::Nunito, false).font, "Round");
}

TEST_F(ContentTest, AMissingFontStyleIsAContentErrorAndFallsBackToNormal) {
    WriteContent("Content/GuiContentData.json", GUI);
    const GuiContentData& gui = *ContentManager::OpenContentData<GuiContentData>();
    // The test content defines just Normal and Nunito, so this style is not found and the font of
    // Normal is returned, along with the logged error.
    EXPECT_EQ(gui.GetFontStyle(GuiFontStyle::AveriaLibre_700_RedOutlined, true).font, "Plain");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no font style AveriaLibre_700_RedOutlined"));
}

TEST_F(ContentTest, TheShippedGuiContentHasEveryFontStyle) {
    // The root must change before the first open, because the result of that open is cached.
    Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
    const GuiContentData* gui = ContentManager::OpenContentData<GuiContentData>();
    ASSERT_TRUE(gui);
    // The enumeration and the content are compared by count, so a style added to one without the
    // other fails here.
    EXPECT_EQ(gui->fontStyles.size(), Platform::EnumNames<GuiFontStyle>::All().size());
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

// An asset with one replaceable field. Since a missing key leaves speed at 1, its value shows
// whether replacement data was applied.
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
    // Replacement data is a map from asset uid to JSON text, sent with a digest worked out over
    // that whole map.
    Platform::Json good{{"jsons", texts}, {"hash", Vog::Managers::RemoteAssetsContainer::DigestOf(texts)}};
    // The copy keeps the good hash while one text changes, so the digest of its texts no longer
    // matches the hash beside them.
    Platform::Json tampered = good;
    tampered["jsons"][asset.Uid()] = R"({"speed": 99})";

    // The bad data goes first, while speed still has its starting value. A speed of 1 afterwards
    // shows that the data was refused before any asset was touched.
    EXPECT_FALSE(container.Overwrite(tampered));
    EXPECT_EQ(asset.speed, 1);
    EXPECT_TRUE(container.Overwrite(good));
    EXPECT_EQ(asset.speed, 5);
    EXPECT_TRUE(container.IsValid());
    EXPECT_EQ(container.GetJson()["hash"], good["hash"]);
}

// A second kind of content data, so the settings have a list to choose from.
class Tuning : public Vog::Managers::ContentDataBase {
public:
    static constexpr std::string_view TYPE_NAME = "Tuning";
    void Read(const Platform::Json& json, std::string_view) override { Platform::ReadIfPresent(json, "speed", speed); }
    int speed = 0;
};

class SettingsOfContent : public ContentTest {
protected:
    // Tuning is registered with a factory so that it can be made from its name. No settings file
    // is written here, because the tests differ in having none, one or two.
    SettingsOfContent() {
        ContentManager::RegisterType(std::string(Tuning::TYPE_NAME), [] { return std::make_unique<Tuning>(); });
        WriteContent("Content/GuiContentData.json", GUI);
        WriteContent("Content/Tuning.json", R"({"speed": 3})");
    }
    // The lists argument is pasted into the JSON as it stands, so it must be a complete array,
    // brackets included. The file name is free, since the type field is what marks the content as
    // settings.
    void WriteSettings(const char* file, const char* lists) {
        WriteContent(std::string("Content/") + file + ".json",
                     std::string(R"({"type": "ContentManagerSettings", "contentDataLists": )") + lists + "}");
    }
};

TEST_F(SettingsOfContent, ListTheAssetsByNameAndLetEachSingletonFindItsOwn) {
    WriteSettings("ContentManagerSettings", R"(["Tuning", "NoSuchData", "GuiContentData"])");
    auto* settings = Vog::Managers::ContentManagerSettings::Instance();
    ASSERT_TRUE(settings);
    // The unknown name in the middle is dropped with an error, and its neighbours keep their
    // order.
    EXPECT_EQ(settings->GetListNames(), (std::vector<std::string>{"Tuning", "GuiContentData"}));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error,
                             "Content/ContentManagerSettings: contentDataLists: no content data \"NoSuchData\""));
    // The singleton found through the settings and the directly opened asset are one cached
    // object, not two copies.
    EXPECT_EQ(GuiContentData::Instance(), ContentManager::OpenContentData<GuiContentData>());
    EXPECT_EQ(settings->ContentDataDict().size(), 2u);
    EXPECT_EQ(settings->ContentDataDict().at("Tuning"), ContentManager::GetContentData("Tuning"));
    EXPECT_EQ(Vog::Managers::ContentManagerSettings::Instance(), settings) << "read once";
}

TEST_F(SettingsOfContent, TheDictionaryFollowsTheListWhenItGrows) {
    WriteSettings("ContentManagerSettings", R"(["Tuning"])");
    auto& settings = *Vog::Managers::ContentManagerSettings::Instance();
    EXPECT_EQ(settings.ContentDataDict().size(), 1u);
    // The dictionary has already been asked for once with a single entry, so finding the new one
    // shows that an earlier result is not simply kept.
    settings.contentDataLists.push_back(ContentManager::GetContentData("GuiContentData"));
    EXPECT_EQ(settings.ContentDataDict().count("GuiContentData"), 1u);
}

struct SelectionCase {
    int index;
    int selectedId;
    const char* selected; // the asset's name, or "none"
};

class ContentSelection : public SettingsOfContent, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ContentSelection, IsClampedToTheListAndItsEndSelectsNone) {
    WriteSettings("ContentManagerSettings", R"(["Tuning", "GuiContentData"])");
    auto& settings = *Vog::Managers::ContentManagerSettings::Instance();
    EXPECT_EQ(settings.SelectedList(), nullptr) << "nothing is selected at first";
    // Two entries allow the ids 0 to 2, where 2 is one past the end and means no selection. So -4
    // becomes 0 and selects Tuning, while 9 becomes 2 and selects none.
    settings.SelectList(GetParam().index);
    EXPECT_EQ(settings.SelectedId, GetParam().selectedId);
    const auto* selected = settings.SelectedList();
    EXPECT_EQ(selected ? selected->Name() : std::string("none"), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Content, ContentSelection,
                         ::testing::Values(SelectionCase{-4, 0, "Tuning"}, SelectionCase{1, 1, "GuiContentData"},
                                           SelectionCase{2, 2, "none"}, SelectionCase{9, 2, "none"}));

TEST_F(SettingsOfContent, TwoSettingsInTheContentAreAnErrorAndNeitherIsTaken) {
    WriteSettings("ContentManagerSettings", R"(["Tuning"])");
    WriteSettings("MoreSettings", R"(["GuiContentData"])");
    EXPECT_EQ(Vog::Managers::ContentManagerSettings::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error,
                             "ContentManagerSettings: the content holds 2 of them (Content/ContentManagerSettings, "
                             "Content/MoreSettings); one is needed"));
    // GuiContentData.json exists and one of the two settings lists it, yet the singleton is null
    // because it is looked up through settings that were refused.
    EXPECT_EQ(GuiContentData::Instance(), nullptr);
}

TEST_F(SettingsOfContent, WithoutSettingsNoSingletonIsFound) {
    EXPECT_EQ(Vog::Managers::ContentManagerSettings::Instance(), nullptr);
    EXPECT_EQ(GuiContentData::Instance(), nullptr);
    // Having no settings at all is a valid state and logs nothing, unlike having two.
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

TEST_F(ContentTest, TheShippedSettingsListTheGuiContentData) {
    Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
    ASSERT_TRUE(GuiContentData::Instance());
    EXPECT_EQ(GuiContentData::Instance(), ContentManager::OpenContentData<GuiContentData>());
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

// An asset whose speed and feel replacement data may carry; its colour stays its own.
class Tunable : public Vog::Managers::ContentAssetBase {
public:
    void OverwriteFromJSON(const Platform::Json&) override {}
    int Speed = 4;
    Vog::Managers::HapticTypes feel = Vog::Managers::HapticTypes::SoftImpact;
    std::string colour = "red";

protected:
    // The fields added here are the ones that reach GetJson. Leaving colour out keeps it from the
    // result, and the name "Speed" is written there as "speed".
    void WriteRemoteFields(Vog::Managers::RemoteFields& fields) const override {
        fields.Add("Speed", Speed);
        fields.Add("feel", feel);
    }
};

TEST_F(ContentTest, AnAssetsJsonHoldsItsRemoteFieldsInCamelCaseWithEnumerationsByName) {
    EXPECT_EQ(Tunable().GetJson(), Platform::Json::parse(R"({"speed": 4, "feel": "SoftImpact"})"));
}

TEST_F(ContentTest, EveryAssetHasAUidOfItsOwnAndMakingOneLeavesTheSeededDrawsAlone) {
    Platform::Random::Seed(7);
    const int undisturbed = Platform::Random::Range(0, 1000000);
    Platform::Random::Seed(7);
    const Tunable first;
    const Tunable second;
    // The same seed must give the same draw with two assets made in between. If uids came from the
    // seeded generator, making an asset would shift every later random result.
    EXPECT_EQ(Platform::Random::Range(0, 1000000), undisturbed);
    EXPECT_NE(first.Uid(), second.Uid());
    EXPECT_EQ(first.Uid().size(), 36u);
}

} // namespace
