#pragma once
// SafeArea: keeps the interface inside the part of the display that no notch, rounded corner or system
// bar covers. It holds that area as anchor fractions of the display and refits every SafeAreaUser when
// the area or the orientation changes; the current screen follows it through its own user.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawList.h"
#include "platform/ui/DisplayInfo.h"

#include <functional>
#include <vector>

namespace Vog::Gui {

class SingleScreen;

enum SafeAreaUserType : int { Nothing = 0, Top = 1, Bottom = 2, Left = 4, Right = 8, Everything = 255 };

class SafeAreaUser : public Managers::ComponentWrapper {
public:
    int anchorType = Everything;
    int offsetPreserve = Nothing;
    float scaleFactor = 1;
    Platform::Vector2 baseOffsetMin;
    Platform::Vector2 baseOffsetMax;

    int AnchorType() const { return anchorType; }
    void ApplyAnchors(Platform::Vector2 anchorMin, Platform::Vector2 anchorMax);
    void PreserveOffsets();
    void Start() override;
};

class SafeArea : public Managers::ComponentWrapper {
public:
    static inline Platform::Vector2 anchorMin;
    static inline Platform::Vector2 anchorMax;
    static inline Platform::Ref<SafeAreaUser> areaToUpdate;
    static inline std::vector<Platform::Ref<SafeAreaUser>> safeAreaUsers;
    static inline std::vector<std::function<void()>> safeAreaRefreshActions;
    static inline Platform::PixelRect lastSafeArea;
    static inline Platform::ScreenOrientation lastScreenOrientation = Platform::ScreenOrientation::Portrait;

    // The safe area is read with y measured up from the bottom, the way anchors count.
    static void Refresh();
    static void UpdateSafeAreaUser(SafeAreaUser& user) { user.ApplyAnchors(anchorMin, anchorMax); }
    static void ApplySafeArea(Platform::PixelRect r, float width, float height);
    static void AddScreenToSafeAreaHandling(SingleScreen* screen);
    static void AddUser(SafeAreaUser& user);
    // Back to nothing computed and nobody registered: each engine's interface starts afresh.
    static void ResetState();

    void Awake() override;
    void Update() override { Refresh(); }
};

} // namespace Vog::Gui
