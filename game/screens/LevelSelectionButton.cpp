/*
 * Fills one level button from the level's info and the save, keeps its name in the current
 * language and opens its level on a press. InitializeButton stores the level and number first,
 * because ShowName, SetStars and OnClickButton work from them. A saved result decides stars,
 * completion and lock; without one, WorksOutLock looks at the level before. AfterEnable and
 * OnDisable pair up so that language changes are heard only while the button is enabled.
 */
#include "game/screens/LevelSelectionButton.h"

#include "framework/gui/TextApplier.h"
#include "framework/gui/VogButton.h"
#include "framework/managers/EventManager.h"
#include "framework/managers/LocalizationManager.h"
#include "game/level/LevelsManager.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>

namespace {

void Show(const Platform::Ref<Platform::Object>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// The rise of each star slot by the level's treasure count; none for a count without an arc.
std::optional<std::vector<float>> ArcFor(int treasures) {
    constexpr float RISE = LevelSelectionButton::ARC_RISE;
    // With three treasures the middle slot sits at 25 and its neighbours at 0; a single slot is
    // raised and a pair lies flat.
    switch (treasures) {
    case 1: return std::vector<float>{RISE};
    case 2: return std::vector<float>{0, 0};
    case 3: return std::vector<float>{0, RISE, 0};
    default: return std::nullopt;
    }
}

} // namespace

void LevelSelectionButton::SetButton(Vog::Gui::VogButton& clickable) {
    button = &clickable;
    // The Ref lets a click that arrives after this button is gone do nothing. Each call adds
    // another listener, so call this once per clickable.
    clickable.onClick.Add([self = Platform::Ref<LevelSelectionButton>(this)] {
        if (self) {
            self->OnClickButton();
        }
    });
}

void LevelSelectionButton::InitializeButton(const LevelInfo& info, const LevelInfo& previousLevel, int position) {
    levelToOpen = info;
    number = position;
    GetObject().SetName(std::string(GUI_NAME) + "." + info.levelID);
    ShowName();
    const LevelsManager* levels = LevelsManager::InstanceIfPresent();
    const auto record = levels ? levels->Saves().TryGetLevelSave(info.levelID) : std::nullopt;
    if (record) {
        // Any result unlocks the level, even one without a win.
        SetLock(false);
        SetStars(record->stars);
        SetCompleted(record->isCompletedOnce);
        return;
    }
    SetStars(0);
    SetCompleted(false);
    // Without a levels manager there are no results to look at, so only a starting level shows
    // unlocked.
    SetLock(levels ? WorksOutLock(levels->Saves(), previousLevel, info.isStartingLevel) : !info.isStartingLevel);
}

void LevelSelectionButton::ShowName() {
    // With no name key the label keeps the text it has.
    if (levelName && !levelToOpen.levelNameKey.empty()) {
        levelName->SetText(
            Vog::Managers::LocalizationManager::Text(levelToOpen.levelNameKey, {static_cast<long long>(number)}));
    }
}

void LevelSelectionButton::AfterEnable() {
    using Vog::Managers::EventManager;
    if (EventManager::InstanceIfPresent()) {
        // The callback holds a plain this, so the token is kept for OnDisable to end the
        // listening.
        localeToken = EventManager::StartListening(std::string(Vog::Managers::LocalizationManager::CHANGED_EVENT),
                                                   [this] { ShowName(); });
    }
}

void LevelSelectionButton::OnDisable() {
    using Vog::Managers::EventManager;
    if (localeToken && EventManager::InstanceIfPresent()) {
        EventManager::StopListening(Vog::Managers::LocalizationManager::CHANGED_EVENT, *localeToken);
    }
    localeToken.reset();
}

bool LevelSelectionButton::WorksOutLock(const LevelsSave& saves, const LevelInfo& previousLevel,
                                        bool isStartingLevel) {
    // The earlier level's result outranks isStartingLevel: played but not won, it locks even a
    // starting level.
    if (const auto previous = saves.TryGetLevelSave(previousLevel.levelID)) {
        return !previous->isCompletedOnce;
    }
    return !isStartingLevel;
}

void LevelSelectionButton::SetStars(int count) {
    const int treasures = levelToOpen.treasuresCount;
    // The frames and the stars are separate lists in content: walk only as far as both go.
    const std::size_t framed = std::min(stars.size(), starsObj.size());
    // With 2 treasures, 1 star won and three of each object, the first two frames show and only
    // the first star.
    for (std::size_t i = 0; i < framed; ++i) {
        Show(starsObj[i], static_cast<int>(i) < treasures);
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Show(stars[i], static_cast<int>(i) < count);
    }
    ArrangeArc(treasures);
}

void LevelSelectionButton::ArrangeArc(int treasures) {
    const auto arc = ArcFor(treasures);
    // Other treasure counts leave the slots where they already are.
    if (!arc) {
        return;
    }
    const std::size_t slots = std::min(arc->size(), starsSlots.size());
    for (std::size_t i = 0; i < slots; ++i) {
        if (starsSlots[i]) {
            auto& rect = Platform::RectTransform::Of(*starsSlots[i]);
            rect.anchoredPosition.y = (*arc)[i];
        }
    }
}

int LevelSelectionButton::ShownStars() const {
    return static_cast<int>(std::count_if(stars.begin(), stars.end(), [](const Platform::Ref<Platform::Object>& star) {
        return star && star->ActiveSelf();
    }));
}

void LevelSelectionButton::SetCompleted(bool completed) {
    Show(completedLevelIcon, completed);
}

void LevelSelectionButton::SetLock(bool isLocked) {
    // A hint of the order to play in, never a bar: the button opens its level either way.
    locked = isLocked;
    Show(lockIcon, isLocked);
}

void LevelSelectionButton::OnClickButton() {
    // An unset mayOpen lets the press through.
    if (mayOpen && !mayOpen()) {
        return;
    }
    if (LevelsManager* levels = LevelsManager::InstanceIfPresent()) {
        levels->OpenLevel(levelToOpen.levelID);
    }
}
