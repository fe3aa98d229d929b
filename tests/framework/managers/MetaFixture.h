#pragma once
// Scaffolding for the currency and achievement suites: a headless engine with a save manager on one
// object, the source content's key material and definitions, a data folder of the test's own, and
// event buses and achievement accessors that start and end clean.

#include "framework/managers/AchievementManager.h"
#include "framework/managers/CurrencyManager.h"
#include "framework/managers/EventManager.h"
#include "framework/managers/ProjectSaveManager.h"
#include "framework/saves/SaveFilesFixture.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"

#include <string>
#include <utility>
#include <vector>

namespace MetaTest {

using Vog::Managers::AchievementManager;
using Vog::Managers::CurrencyManager;
using Vog::Managers::EventManager;
using Vog::Managers::ProjectSaveManager;

// The currency records of a save, as (id, balance) in list order.
using Balances = std::vector<std::pair<std::string, int>>;

class MetaFixture : public SaveTest::SaveFilesFixture {
protected:
    MetaFixture() { EventManager::ResetForTesting(); }
    ~MetaFixture() override {
        EventManager::ResetForTesting();
        AchievementManager::UseDefaultAccessors();
    }

    Balances SavedBalances() const {
        Balances balances;
        for (const auto& record : saves.CurrencySave().currency) {
            balances.emplace_back(record->id, record->Value.Get());
        }
        return balances;
    }

    Platform::HeadlessBackend backend{0.1};
    Platform::Engine engine{&backend};
    Platform::Object& root = Platform::CreateObject("Meta");
    ProjectSaveManager& saves = root.AddComponent<ProjectSaveManager>();
};

} // namespace MetaTest
