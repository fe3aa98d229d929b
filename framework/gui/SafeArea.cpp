/*
 * Turns the display's safe rectangle into anchor fractions and fits registered rectangles to them.
 * Refresh runs each frame but goes on only when the area or orientation differs from the stored
 * one; it then has ApplySafeArea store the fractions, refits the users through ApplyAnchors and
 * runs the refresh actions. The state is static, so it is shared by whatever registers, and
 * ResetState has to come before registration because it empties the lists.
 */
#include "framework/gui/SafeArea.h"

#include "framework/gui/GuiElement.h"
#include "framework/gui/GuiManager.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Vog::Gui {

// A side whose flag is missing goes to the full edge, 0 or 1. scaleFactor scales the inset, not
// the anchor: with max.x 0.95 and a factor of 0.5 the right anchor is 1 + (0.95 - 1) * 0.5 =
// 0.975.
void SafeAreaUser::ApplyAnchors(Platform::Vector2 min, Platform::Vector2 max) {
    Platform::RectTransform& rect = Platform::RectTransform::Of(GetObject());
    const float s = scaleFactor;
    rect.anchorMin = {anchorType & Left ? min.x * s : 0, anchorType & Bottom ? min.y * s : 0};
    rect.anchorMax = {anchorType & Right ? 1 + (max.x - 1) * s : 1, anchorType & Top ? 1 + (max.y - 1) * s : 1};
    PreserveOffsets();
}

// Reads the anchors ApplyAnchors has just written, so it must run after them. On the right, an
// anchor at 0.95 in a parent 1000 wide moves that edge in by 50, and a base offset of -10 becomes
// 40 to cancel it.
void SafeAreaUser::PreserveOffsets() {
    if (offsetPreserve == Nothing) {
        return;
    }
    Platform::RectTransform& rect = Platform::RectTransform::Of(GetObject());
    const Platform::Vector2 parent = rect.ParentSize();
    Platform::Vector2 lower = rect.OffsetMin();
    Platform::Vector2 upper = rect.OffsetMax();
    if (offsetPreserve & Left) {
        lower.x = -(baseOffsetMin.x + rect.anchorMin.x * parent.x);
    }
    if (offsetPreserve & Bottom) {
        lower.y = -(baseOffsetMin.y + rect.anchorMin.y * parent.y);
    }
    if (offsetPreserve & Right) {
        upper.x = baseOffsetMax.x + (1 - rect.anchorMax.x) * parent.x;
    }
    if (offsetPreserve & Top) {
        upper.y = baseOffsetMax.y + (1 - rect.anchorMax.y) * parent.y;
    }
    rect.SetOffsetMin(lower);
    rect.SetOffsetMax(upper);
}

void SafeAreaUser::Start() {
    SafeArea::AddUser(*this);
    const Platform::RectTransform& rect = Platform::RectTransform::Of(GetObject());
    // Taken before the update below, because PreserveOffsets overwrites the offsets these bases
    // stand for.
    baseOffsetMax = rect.OffsetMax();
    baseOffsetMin = rect.OffsetMin();
    SafeArea::UpdateSafeAreaUser(*this);
}

void SafeArea::AddUser(SafeAreaUser& user) {
    const Platform::Ref<SafeAreaUser> ref(&user);
    if (std::find(safeAreaUsers.begin(), safeAreaUsers.end(), ref) == safeAreaUsers.end()) {
        safeAreaUsers.push_back(ref);
    }
}

// Only stores the fractions; refitting is left to the caller. Width and height are divisors and
// must not be zero. On a display 2000 high, y 100 and height 1800 give 0.05 and 0.95.
void SafeArea::ApplySafeArea(Platform::PixelRect r, float width, float height) {
    lastSafeArea = r;
    lastScreenOrientation = Platform::DisplayInfo::Orientation();
    anchorMin = {r.x / width, r.y / height};
    anchorMax = {(r.x + r.width) / width, (r.y + r.height) / height};
}

void SafeArea::Refresh() {
    const Platform::PixelRect area = Platform::DisplayInfo::SafeAreaFromBottom();
    if (area == lastSafeArea && Platform::DisplayInfo::Orientation() == lastScreenOrientation) {
        return;
    }
    if (Managers::GuiManager* gui = Managers::GuiManager::InstanceIfPresent()) {
        gui->PrepareCanvasScalers();
    }
    const Platform::Vector2 size = Platform::DisplayInfo::ScreenSize();
    ApplySafeArea(area, size.x, size.y);
    for (const auto& user : safeAreaUsers) {
        if (user) {
            UpdateSafeAreaUser(*user);
        }
    }
    // An action must not add to this list, since growing the vector would invalidate the running
    // loop.
    for (const auto& action : safeAreaRefreshActions) {
        if (action) {
            action();
        }
    }
}

void SafeArea::AddScreenToSafeAreaHandling(SingleScreen* screen) {
    // Takes out the previous screen's user first, so handing in the same screen twice does not
    // list it twice.
    if (areaToUpdate) {
        std::erase(safeAreaUsers, areaToUpdate);
    }
    if (screen && screen->useSafeArea) {
        SafeAreaUser* user = screen->GetObject().GetComponent<SafeAreaUser>();
        if (!user) {
            user = &screen->GetObject().AddComponent<SafeAreaUser>();
        }
        areaToUpdate = user;
        safeAreaUsers.emplace_back(user);
        // Fitted here directly, because the Refresh below returns early while the area is
        // unchanged.
        UpdateSafeAreaUser(*user);
    } else {
        areaToUpdate = nullptr;
    }
    Refresh();
}

void SafeArea::ResetState() {
    anchorMin = {};
    anchorMax = {};
    areaToUpdate = nullptr;
    safeAreaUsers.clear();
    safeAreaRefreshActions.clear();
    lastSafeArea = {};
    lastScreenOrientation = Platform::ScreenOrientation::Portrait;
}

// With the stored rectangle back at zero, any other area counts as changed and the first fractions
// get computed.
void SafeArea::Awake() {
    ResetState();
    lastScreenOrientation = Platform::DisplayInfo::Orientation();
    Refresh();
}

} // namespace Vog::Gui
