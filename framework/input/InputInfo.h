#pragma once
// The bar of input hints: InputInfoData (content: a text key and up to two icons), InputInfo (one
// hint element: icon, secondary icon and text side by side) and InputInfoController (the bar: fades
// out, refills its elements from a list of hints, lays them out right to left and fades back in).

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {
class CanvasGroup;
class Image;
class Label;
class Object;
} // namespace Platform

namespace Vog::Input {

struct InputInfoData {
    std::string text; // a localisation key
    std::string icon; // art names; empty: none
    std::string secondaryIcon;

    const std::string& Text() const { return text; }
    const std::string& Icon() const { return icon; }
    const std::string& SecondaryIcon() const { return secondaryIcon; }
};

class InputInfo : public Managers::ComponentWrapper {
public:
    Platform::Ref<Platform::Image> icon;
    Platform::Ref<Platform::Image> secondaryIcon;
    Platform::Ref<Platform::Label> text;
    float space = 10;

    void Set(const InputInfoData& data);
    // The visible icon, secondary icon and text side by side; the gaps are not counted.
    float Width() const;
};

class InputInfoController : public Managers::ComponentWrapper {
public:
    static inline Platform::Ref<InputInfoController> Instance;

    Platform::Ref<Platform::CanvasGroup> groupController;
    Platform::Ref<Platform::Object> infoParentGroup;
    std::vector<Platform::Ref<InputInfo>> inputInfoList;
    float waitTime = 0.1f;
    float fadeAnimationTime = 0.2f;
    float spaceBetweenElements = 50;
    std::optional<Platform::TweenHandle> animationSequence;
    // What the bar shows once it starts, as content gives it; none leaves it empty.
    std::vector<InputInfoData> startingHints;

    // The first one becomes the instance; another is destroyed.
    void Awake() override;
    // Collects the elements under infoParentGroup, inactive ones included, and hides them; then shows
    // the starting hints, if any.
    void Start() override;
    void OnDestroy() override;
    // A list longer than the bar's elements shows as many as fit, with a warning.
    void SetInputInfo(const std::vector<InputInfoData>& list);
    void HideInputInfo();
    void Fill(const std::vector<InputInfoData>& list);
    void Layout();

private:
    void StopSequence();
    Platform::Tween Fade(float to);
};

} // namespace Vog::Input
