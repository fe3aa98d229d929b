/*
 * Fills and animates a row of input hints. The controller gathers its hint elements once at start,
 * then each new list runs one tween sequence: fade out, fill the elements, wait, lay them out,
 * fade in. Each element places its own icons and text from left to right, and the controller then
 * reads the resulting widths to place the elements. Filling must therefore come before layout. One
 * sequence handle is kept, and a new request stops the sequence before it.
 */
#include "framework/input/InputInfo.h"

#include "framework/managers/LocalizationManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace Vog::Input {
namespace {

bool Shown(const Platform::Component* piece) {
    return piece && piece->GetObject().ActiveSelf();
}

float WidthOf(const Platform::Component* piece) {
    return Platform::RectTransform::Of(piece->GetObject()).sizeDelta.x;
}

void PlaceAt(Platform::Component& piece, float x) {
    Platform::RectTransform::Of(piece.GetObject()).anchoredPosition.x = x;
}

// Shows the sprite piece only for an icon; places it at `x` and returns where the next piece goes.
float PlaceIcon(Platform::Image* image, const std::string& sprite, float x, float space) {
    if (!image) {
        return x;
    }
    image->GetObject().SetActive(!sprite.empty());
    if (sprite.empty()) {
        return x;
    }
    image->sprite = sprite;
    PlaceAt(*image, x);
    // With a space of 10, a 40-wide icon at 0 sends the next piece to 50; without the icon the
    // next piece stays at 0.
    return x + WidthOf(image) + space;
}

} // namespace

void InputInfo::Set(const InputInfoData& data) {
    float x = PlaceIcon(icon.Get(), data.Icon(), 0, space);
    x = PlaceIcon(secondaryIcon.Get(), data.SecondaryIcon(), x, space);
    if (text) {
        text->text = Managers::LocalizationManager::Text(data.Text());
        // The text's box is as wide as what it says, so the bar can lay the hints side by side.
        Platform::RectTransform::Of(text->GetObject()).sizeDelta.x = text->Measure(text->text).x;
        PlaceAt(*text, x);
    }
}

float InputInfo::Width() const {
    // A hidden icon keeps its old size, so it must count as zero here or it would widen the row.
    const auto widthIfShown = [](const Platform::Component* piece) {
        return Shown(piece) ? WidthOf(piece) : 0.0f;
    };
    return widthIfShown(icon.Get()) + widthIfShown(secondaryIcon.Get()) + widthIfShown(text.Get());
}

void InputInfoController::Awake() {
    if (Instance && Instance.Get() != this) {
        Platform::Destroy(GetObject());
        return;
    }
    Instance = this;
}

void InputInfoController::Start() {
    // Anything already in the list is dropped; without a parent group it stays empty and no hint
    // can be shown.
    inputInfoList.clear();
    if (infoParentGroup) {
        for (InputInfo* info : infoParentGroup->GetComponentsInChildren<InputInfo>(true)) {
            inputInfoList.emplace_back(info);
            info->GetObject().SetActive(false);
        }
    }
    if (!startingHints.empty()) {
        SetInputInfo(startingHints);
    }
}

void InputInfoController::OnDestroy() {
    // The sequence's callbacks capture this controller, so it must not outlive it.
    StopSequence();
    // A duplicate destroyed by Awake must not clear the reference to the real instance.
    if (Instance.Get() == this) {
        Instance = nullptr;
    }
}

void InputInfoController::SetInputInfo(const std::vector<InputInfoData>& list) {
    StopSequence();
    // The list is captured by value because Fill runs after the fade-out, when the caller's vector
    // may be gone. Fill and Layout both run at zero alpha, so the change of content is not seen.
    // The default times add up to 0.2 + 0.1 + 0.2 = 0.5.
    animationSequence = Platform::Tweens::CreateSequence()
                            .Append(Fade(0))
                            .AppendCallback([this, list] { Fill(list); })
                            .AppendInterval(waitTime)
                            .AppendCallback([this] { Layout(); })
                            .Append(Fade(1))
                            .SetUnscaled()
                            .SetTarget(this)
                            .OnComplete([this] { animationSequence.reset(); })
                            .Handle();
}

void InputInfoController::HideInputInfo() {
    StopSequence();
    // Only the group's alpha changes; the elements stay active with their content until the next
    // Fill.
    animationSequence =
        Fade(0).SetUnscaled().SetTarget(this).OnComplete([this] { animationSequence.reset(); }).Handle();
}

void InputInfoController::Fill(const std::vector<InputInfoData>& list) {
    // All elements go dark first, so a shorter list leaves none of the previous hints behind.
    for (const auto& info : inputInfoList) {
        if (info) {
            info->GetObject().SetActive(false);
        }
    }
    if (list.size() > inputInfoList.size()) {
        Platform::Log::Warning(
            Platform::Format("InputInfoController: {0} hints for {1} elements; the rest are not shown",
                             list.size(), inputInfoList.size()));
    }
    // Five hints for three elements fill the first three. An element that is gone still uses up
    // the hint at its index.
    const std::size_t shown = std::min(list.size(), inputInfoList.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (InputInfo* info = inputInfoList[i].Get()) {
            info->Set(list[i]);
            info->GetObject().SetActive(true);
        }
    }
}

void InputInfoController::Layout() {
    std::vector<InputInfo*> shown; // right to left
    float rowWidth = 0;
    for (auto it = inputInfoList.rbegin(); it != inputInfoList.rend(); ++it) {
        InputInfo* info = it->Get();
        if (info && info->GetObject().ActiveSelf()) {
            shown.push_back(info);
            rowWidth += info->Width() + spaceBetweenElements;
        }
    }
    // On a narrow phone the row is drawn smaller rather than run off the screen's edge.
    const float barWidth = infoParentGroup ? Platform::RectTransform::Of(*infoParentGroup).Size().x : 0;
    // Widths 100 and 150 with gaps of 50 make a row of 350; a bar of 280 gives scale 0.8. The last
    // element then goes to -160 and the one before it to -280, exactly the bar's width. An unknown
    // bar width leaves the scale at 1.
    const float scale = barWidth > 0 && rowWidth > barWidth ? barWidth / rowWidth : 1;
    float offset = 0;
    for (InputInfo* info : shown) {
        offset -= (info->Width() + spaceBetweenElements) * scale;
        PlaceAt(*info, offset);
        info->GetObject().transform.localScale = {scale, scale, 1};
    }
}

void InputInfoController::StopSequence() {
    if (animationSequence) {
        // The handle is copied and the field cleared before the kill, so a callback that runs
        // during it finds no sequence left to stop.
        const Platform::TweenHandle running = *animationSequence;
        animationSequence.reset();
        Platform::Tweens::Kill(running, true);
    }
}

Platform::Tween InputInfoController::Fade(float to) {
    // The tween holds its own reference to the group. With no group it reads 0 and writes nothing,
    // yet the sequence around it can still run its steps.
    Platform::Ref<Platform::CanvasGroup> group = groupController;
    return Platform::Tweens::To([group] { return group ? group->alpha : 0.0f; },
                                [group](float alpha) {
                                    if (group) {
                                        group->alpha = alpha;
                                    }
                                },
                                to, fadeAnimationTime);
}

} // namespace Vog::Input
