// The components a layout of content/gui may name, with the properties each takes.

#include "framework/gui/BackgroundManager.h"
#include "framework/gui/ConsoleGuiElement.h"
#include "framework/gui/GenericMsgBox.h"
#include "framework/gui/GenericScreens.h"
#include "framework/gui/GuiAnimators.h"
#include "framework/gui/GuiLayoutLoader.h"
#include "framework/gui/InvertedMask.h"
#include "framework/gui/PrivacyElements.h"
#include "framework/managers/AnalyticsHelper.h"
#include "framework/gui/SafeArea.h"
#include "framework/gui/GuiSprite.h"
#include "framework/gui/SimpleFloatAnimator.h"
#include "framework/gui/TextApplier.h"
#include "framework/gui/TextSizeGroup.h"
#include "framework/gui/TextSpriteAssets.h"
#include "framework/gui/VogButton.h"
#include "framework/gui/VogButtonLock.h"
#include "framework/gui/VogSwappers.h"
#include "framework/gui/VogToggle.h"
#include "framework/input/DragGUIController.h"
#include "framework/input/InputFilter.h"
#include "framework/input/InputInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/services/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vog::Gui {
namespace {

using Platform::Json;
using Platform::Object;

// ---- animations -------------------------------------------------------------------------------

// The named animation presets of gui/Animations.json, shared by every layout.
const Json& Presets() {
    // Empty at first, so the first call differs from whatever version it is compared with and
    // loads the file. Later calls reuse the parsed presets until the content root's version
    // changes.
    static std::optional<std::uint64_t> loadedFrom;
    static Json presets = Json::object();
    if (loadedFrom != Platform::Resources::ContentRootVersion()) {
        // The version is stored before the load and a failed load becomes an empty object, so a
        // missing file is not read again on each call; its presets then fail one by one where a
        // layout names them.
        loadedFrom = Platform::Resources::ContentRootVersion();
        presets = Platform::Resources::LoadJson("gui/Animations").value_or(Json::object());
    }
    return presets;
}

// Appends to what the component already holds, so several calls add up. A bad entry is reported
// and skipped while the rest of the list still loads.
void ReadAnimations(const Json& list, UiAnimations& animations, LayoutProps& props, Object& self) {
    for (const Json& entry : list) {
        if (!entry.is_object()) {
            props.Fail("animations", "each animation is an object");
            continue;
        }
        Animation animation;
        LayoutProps fields(entry, props.Loader(), self.Name() + ": animation");
        fields.Read("trigger", animation.animationTrigger);
        fields.Read("loop", animation.loopAnimation);
        const Json* points = fields.Raw("points");
        fields.Done();
        // Missing or non-list points give an animation without points. The conditional makes a
        // temporary Json in either case, which the range-for keeps alive until the loop ends.
        for (const Json& pointJson : points && points->is_array() ? *points : Json::array()) {
            AnimationPoint point;
            LayoutProps pointProps(pointJson, props.Loader(), self.Name() + ": " + animation.animationTrigger);
            pointProps.Read("time", point.time);
            pointProps.ReadEnum("func", point.animFunctionType);
            Platform::Ease ease = Platform::Ease::none;
            if (pointProps.ReadEnum("easing", ease)) {
                // The layout gives one easing, used for all three parts of the point.
                point.easing = {ease, ease, ease};
            }
            // A point animates just the channels its layout gives: Read's result becomes the flag,
            // so a point with "alpha" alone leaves scale and rotation unanimated.
            point.alphaAnimation = pointProps.Read("alpha", point.alpha);
            point.scaleAnimation = pointProps.Read("scale", point.scaleMultiplier);
            point.rotationAnimation = pointProps.Read("rotation", point.rotation);
            // "size" lands in the same multiplier as "scale"; the flag tells the two apart. Read
            // second, it overwrites a scale given beside it.
            if (pointProps.Read("size", point.scaleMultiplier)) {
                point.rectSizeAnimation = true;
            }
            pointProps.Read("moveMultiplier", point.moveMultiplier);
            // Movement is marked by the key's presence now, while the node it moves to is filled
            // in by the callback below.
            point.movementAnimation = pointProps.Raw("moveTo") != nullptr;
            // The callback finds the point by position, not by address: the point is still a local
            // here, and both lists may reallocate as they grow. Both sizes are taken before the
            // push, so they are the indices this point and its animation will get; the third point
            // of the second animation gets 2 and 1.
            const std::size_t pointIndex = animation.animationPoints.size();
            const std::size_t animationIndex = animations.animations.size();
            pointProps.ResolveNode("moveTo", self, [&animations, animationIndex, pointIndex](Object& node) {
                animations.animations[animationIndex].animationPoints[pointIndex].destinationObject = &node;
            });
            pointProps.Done();
            animation.animationPoints.push_back(point);
        }
        animations.animations.push_back(std::move(animation));
    }
}

void AddUiAnimations(Object& object, LayoutProps& props) {
    auto& animations = object.AddComponent<UiAnimations>();
    props.Read("useLocalPos", animations.useLocalPos);
    props.Read("startInvisible", animations.startInvisible);
    props.Read("useUnscaledTime", animations.useUnscaledTime);
    std::vector<std::string> presets;
    if (props.Read("presets", presets)) {
        // Presets go in before the layout's own animations, in the order they are named. An
        // unknown name is reported and the others still load.
        for (const std::string& name : presets) {
            const auto found = Presets().find(name);
            if (found == Presets().end() || !found->is_array()) {
                props.Fail("presets", "no animation preset " + name + " in gui/Animations.json");
                continue;
            }
            ReadAnimations(*found, animations, props, object);
        }
    }
    if (const Json* list = props.Raw("animations")) {
        ReadAnimations(*list, animations, props, object);
    }
    // The resting scale and size are taken from the node as it is now, so they reflect what was
    // set on it before this component was added.
    animations.originScale = object.transform.localScale;
    animations.originRectSize = Platform::RectTransform::Of(object).sizeDelta;
}

// No key means no wrapper, which leaves the owner's optional empty. The animator names read here
// go no further; ResolveWrapper takes them from the same JSON and finds their nodes.
std::optional<VogUiAnimationsWrapper> ReadWrapper(LayoutProps& props, const char* key, Object& self) {
    const Json* json = props.Raw(key);
    if (!json) {
        return std::nullopt;
    }
    VogUiAnimationsWrapper wrapper;
    LayoutProps fields(*json, props.Loader(), self.Name() + "." + key);
    fields.Read("wrapperName", wrapper.wrapperName);
    std::vector<std::string> animators;
    fields.Read("animators", animators);
    fields.Done();
    return wrapper;
}

// The wrapper's animators are nodes of the layout: resolved once it stands.
template <class Owner>
void ResolveWrapper(Owner& owner, std::optional<VogUiAnimationsWrapper> Owner::*member, const Json* json,
                    GuiLayoutLoader& loader) {
    if (!json || !json->is_object()) {
        return;
    }
    // Without an "animators" key the one name looked up is ".". The names are copied into the
    // callback, so it does not lean on the layout's JSON still being there.
    const std::vector<std::string> names = json->value("animators", std::vector<std::string>{"."});
    // The callback dereferences the owner's optional, which holds a wrapper by then:
    // ReadResolvedWrapper has filled it whenever the key was there. A name without a UiAnimations
    // is reported and the remaining ones are still added.
    loader.AfterBuild([&owner, member, names, &loader](Object& root) {
        for (const std::string& name : names) {
            Object* node = GuiLayoutLoader::FindInLayout(root, owner.GetObject(), name);
            UiAnimations* animations = node ? node->GetComponent<UiAnimations>() : nullptr;
            if (!animations) {
                loader.Error(owner.GetObject().Name(), "no UiAnimations on animator node " + name);
                continue;
            }
            (owner.*member)->uiAnimators.emplace_back(animations);
        }
    });
}

// An animations wrapper a layout gives under `key`: its name and its animator nodes.
template <class Owner>
void ReadResolvedWrapper(LayoutProps& props, const char* key, Owner& owner,
                         std::optional<VogUiAnimationsWrapper> Owner::*member) {
    // The optional is filled before the resolving is queued, since the callback adds animators to
    // the wrapper inside it.
    const Json* json = props.Raw(key);
    owner.*member = ReadWrapper(props, key, owner.GetObject());
    ResolveWrapper(owner, member, json, props.Loader());
}

// ---- elements ---------------------------------------------------------------------------------

template <class T> void AddElement(Object& object, LayoutProps& props) {
    // One template serves each element class: the shared properties first, then those of the exact
    // type T. The comparison does not see inheritance, so a class derived from GenericMsgBox would
    // not get its branch, and the other branches are not compiled for a T that lacks their fields.
    T& element = object.AddComponent<T>();
    ReadElementProperties(element, props);
    if constexpr (std::is_same_v<T, GenericMsgBox>) {
        props.Read("hasImageLayer", element.hasImageLayer);
    }
    if constexpr (std::is_same_v<T, PrivacyPolicyPopup>) {
        props.Read("termsOfServiceURL", element.termsOfServiceURL);
        props.Read("privacyPolicyURL", element.privacyPolicyURL);
    }
    if constexpr (std::is_same_v<T, ConsoleGuiElement>) {
        props.Read("consoleLogCharsLimit", element.consoleLogCharsLimit);
        props.Read("visibleLogLines", element.visibleLogLines);
        props.ReadEnum("fontStyle", element.fontStyle);
    }
    if constexpr (std::is_same_v<T, WaitingOverlayBase>) {
        props.Read("defaultBlurEnabled", element.defaultBlurEnabled);
        props.Read("rotateSpeed", element.rotateSpeed);
        props.ResolveNode("waitingCircle", object, [&element](Object& node) { element.waitingCircle = &node; });
    }
}

// ---- engine pieces ----------------------------------------------------------------------------

void AddImage(Object& object, LayoutProps& props) {
    auto& image = object.AddComponent<Platform::Image>();
    props.Read("sprite", image.sprite);
    props.Read("color", image.color);
    props.Read("raycastTarget", image.raycastTarget);
}

// For enums whose layout spelling is a table of its own. The match is exact, case included: with a
// table holding "left", the name "Left" is reported. False is returned for an absent key and an
// unknown name alike, and out is not assigned in either case.
template <class E> bool ReadNamed(LayoutProps& props, const char* key, E& out, const std::map<std::string, E>& names) {
    std::string name;
    if (!props.Read(key, name)) {
        return false;
    }
    const auto found = names.find(name);
    if (found == names.end()) {
        props.Fail(key, "unknown value '" + name + "'");
        return false;
    }
    out = found->second;
    return true;
}

void ReadLabel(Platform::Label& label, LayoutProps& props) {
    props.Read("text", label.text);
    if (props.Read("spriteAsset", label.spriteAsset)) {
        // The sprite assets are loaded when a label names one, so layouts without such labels do
        // not ask for them here.
        TextSpriteAssets::Load();
    }
    props.Read("fontSize", label.fontSize);
    props.Read("bold", label.bold);
    props.Read("italic", label.italic);
    props.Read("color", label.color);
    props.Read("wrap", label.wrap);
    props.Read("autoSize", label.autoSize);
    props.Read("autoSizeMin", label.autoSizeMin);
    props.Read("autoSizeMax", label.autoSizeMax);
    props.Read("characterSpacing", label.characterSpacing);
    props.Read("lineSpacing", label.lineSpacing);
    using H = Platform::HorizontalAlignment;
    using V = Platform::VerticalAlignment;
    ReadNamed(props, "align", label.horizontalAlignment, {{"left", H::Left}, {"center", H::Center}, {"right", H::Right}});
    ReadNamed(props, "valign", label.verticalAlignment, {{"top", V::Top}, {"middle", V::Middle}, {"bottom", V::Bottom}});
    // Switched off before the layout's value is read, so text takes pointer hits only where a
    // layout asks for it.
    label.raycastTarget = false;
    props.Read("raycastTarget", label.raycastTarget);
}

void AddCanvasGroup(Object& object, LayoutProps& props) {
    // ReadElementProperties also gives an element's node a CanvasGroup, so one that is there
    // already is reused and the node does not end up with two.
    auto* group = object.GetComponent<Platform::CanvasGroup>();
    group = group ? group : &object.AddComponent<Platform::CanvasGroup>();
    props.Read("alpha", group->alpha);
    props.Read("interactable", group->interactable);
    props.Read("blocksRaycasts", group->blocksRaycasts);
}

template <class Group> void AddLinearGroup(Object& object, LayoutProps& props) {
    auto& group = object.AddComponent<Group>();
    props.Read("spacing", group.spacing);
    props.Read("childControlWidth", group.childControlWidth);
    props.Read("childControlHeight", group.childControlHeight);
    props.Read("childForceExpandWidth", group.childForceExpandWidth);
    props.Read("childForceExpandHeight", group.childForceExpandHeight);
    using A = Platform::TextAnchor;
    // Five anchors are accepted; another name, such as "UpperRight", is reported and the group's
    // own default stays.
    ReadNamed(props, "childAlignment", group.childAlignment,
              {{"UpperLeft", A::UpperLeft}, {"UpperCenter", A::UpperCenter}, {"MiddleLeft", A::MiddleLeft},
               {"MiddleCenter", A::MiddleCenter}, {"LowerCenter", A::LowerCenter}});
    Platform::Vector2 padding;
    if (props.Read("padding", padding)) {
        // Two numbers fill four sides: x goes to the first two and y to the last two, so 8 and 4
        // become 8, 8, 4, 4.
        group.padding = {padding.x, padding.x, padding.y, padding.y};
    }
}

// ---- the framework's pieces -------------------------------------------------------------------

using Action = std::function<void()>;

// A layout names an action of the element a component lies in ("Next", "OpenPopup:Settings"), or a
// list of them run in order; `subscribe` hangs them on the component's event once the layout stands,
// and a name the element lacks is the layout's error.
template <class C, class Subscribe>
void BindElementAction(LayoutProps& props, std::string_view key, C& component, std::string_view typeName,
                       Subscribe subscribe) {
    std::vector<std::string> actions;
    // The kind is checked on the raw value first, so a list is read as a list and anything else as
    // one string; a single name becomes a list of one.
    if (const Platform::Json* given = props.Raw(key); given && given->is_array()) {
        props.Read(key, actions);
    } else if (std::string action; props.Read(key, action)) {
        actions.push_back(std::move(action));
    }
    // Nothing to bind. Past this point the list has at least one name, which the callback relies
    // on: its check loop then always runs and returns early if the component is gone.
    if (actions.empty()) {
        return;
    }
    // A Ref is kept instead of the reference, because the component may be gone by the time the
    // layout stands or the event is raised.
    const Platform::Ref<C> self(&component);
    const std::string field = std::string(typeName) + "." + std::string(key);
    props.Loader().AfterBuild([self, actions, field, subscribe, &loader = props.Loader()](Object&) {
        GuiElement* element = self ? self->GetObject().template GetComponentInParent<GuiElement>() : nullptr;
        for (const std::string& action : actions) {
            // Every name is checked before anything is subscribed, so one unknown action leaves
            // the event without the others too. A missing element fails the same way.
            if (!element || !element->HasAction(action)) {
                loader.Error(self ? self->GetObject().Name() : field, field + ": no action '" + action + "'");
                return;
            }
        }
        // self is valid here, as a null one has already returned through the missing element.
        subscribe(*self, [self, actions] {
            for (const std::string& action : actions) {
                // The element is looked up afresh for each action, since the action before may
                // have removed the component or its element; the remaining ones are then skipped.
                if (GuiElement* owner = self ? self->GetObject().template GetComponentInParent<GuiElement>() : nullptr) {
                    owner->InvokeAction(action);
                }
            }
        });
    });
}

// A node of the layout that must carry a T; the component gets it (or none) once the layout stands.
template <class T, class Apply>
void ResolveComponent(LayoutProps& props, const char* key, Object& self, const std::string& what, Apply apply) {
    // A node without a T is reported, and apply still runs with null. Callbacks that use the
    // pointer at once must check it, as AddGuiSprite's does; the others just store it.
    props.ResolveNode(key, self, [&self, what, apply, &loader = props.Loader()](Object& node) {
        T* found = node.GetComponent<T>();
        if (!found) {
            loader.Error(self.Name(), what + " on " + node.Name());
        }
        apply(found);
    });
}

void AddTextApplier(Object& object, LayoutProps& props) {
    auto& text = object.AddComponent<TextApplier>();
    // Kept aside until the end: SetText comes after the default labels are made, so they are there
    // when the text is set.
    std::string initial;
    props.Read("text", initial);
    props.Read("fontSize", text.fontSize);
    props.ReadEnum("style", text.fontStyle);
    props.Read("autosizeRectWidth", text.autosizeRectWidth);
    props.Read("autosizeRectHeight", text.autosizeRectHeight);
    props.Read("ignoreFontAtlasOverride", text.ignoreFontAtlasOverride);
    props.Read("preserveSpacingOptions", text.preserveSpacingOptions);
    props.Read("spriteAsset", text.spriteAsset);
    std::vector<std::string> flags;
    // Flags add up by bit: ["Bold", "Italic"] sets both. They are added to the value the component
    // starts with, and an unknown one is reported without dropping the rest.
    if (props.Read("fontStyleOverride", flags)) {
        static const std::map<std::string, int> FLAGS{{"Bold", TEXT_STYLE_BOLD}, {"Italic", TEXT_STYLE_ITALIC}};
        for (const std::string& flag : flags) {
            const auto found = FLAGS.find(flag);
            found == FLAGS.end() ? props.Fail("fontStyleOverride", "unknown style flag '" + flag + "'")
                                 : void(text.fontStyleOverride |= found->second);
        }
    }
    // Without labels of its own it gets a shadow and a face, so a layout can stay short; the style
    // decides whether the shadow shows.
    if (object.ChildCount() == 0) {
        // The outline layer is created first, so the face follows it among the children.
        for (const char* layer : {"Text.OutlineUnderlay", "Text.White"}) {
            Object& node = Platform::CreateObject(layer, &object);
            Platform::RectTransform::Of(node).Stretch();
            auto& label = node.AddComponent<Platform::Label>();
            // Centring and the applier's font size are starting values: ReadLabel runs after them
            // on the same properties, so "align", "valign" and "fontSize" from the layout take
            // over.
            label.horizontalAlignment = Platform::HorizontalAlignment::Center;
            label.verticalAlignment = Platform::VerticalAlignment::Middle;
            label.fontSize = static_cast<float>(text.fontSize);
            ReadLabel(label, props);
        }
    }
    text.SetText(initial);
}

void AddVogButton(Object& object, LayoutProps& props) {
    auto& button = object.AddComponent<VogButton>();
    props.Read("clickSoundEnabled", button.clickSoundEnabled);
    props.Read("alphaForNonInteractable", button.alphaForNonInteractable);
    bool interactable = true;
    if (props.Read("interactable", interactable)) {
        button.SetInteractable(interactable);
    }
    BindElementAction(props, "onClick", button, "VogButton", [](VogButton& self, Action run) { self.onClick.Add(run); });
}

void AddVogToggle(Object& object, LayoutProps& props) {
    auto& toggle = object.AddComponent<VogToggle>();
    props.Read("state", toggle.state);
    props.Read("initWithValue", toggle.initWithValue);
    props.Read("toggleOnText", toggle.toggleOnText);
    props.Read("toggleOffText", toggle.toggleOffText);
    props.Read("toggleTextOffset", toggle.toggleTextOffset);
    props.Read("toggleTextUpdateDelayRatio", toggle.toggleTextUpdateDelayRatio);
    props.ReadEnum("onToggleVibration", toggle.onToggleVibration);
    ReadResolvedWrapper(props, "toggleOnAnimationsWrapper", toggle, &VogToggle::toggleOnAnimationsWrapper);
    ReadResolvedWrapper(props, "toggleOffAnimationsWrapper", toggle, &VogToggle::toggleOffAnimationsWrapper);
    const Platform::Ref<VogToggle> self(&toggle);
    ResolveComponent<TextApplier>(props, "toggleText", object, "VogToggle.toggleText: no TextApplier",
                                  [self](TextApplier* text) {
                                      if (self) {
                                          self->toggleText = text;
                                      }
                                  });
    // onToggle passes a bool, but an element's action takes no argument, so the wrapper drops it.
    BindElementAction(props, "onToggle", toggle, "VogToggle",
                      [](VogToggle& self, Action run) { self.onToggle.Add([run](bool) { run(); }); });
}

void AddSlider(Object& object, LayoutProps& props) {
    auto& slider = object.AddComponent<Platform::Slider>();
    props.Read("minValue", slider.minValue);
    props.Read("maxValue", slider.maxValue);
    const Platform::Ref<Platform::Slider> self(&slider);
    // The fill and the handle are other nodes of the layout, so their transforms are stored when
    // those nodes resolve, provided the slider still exists.
    props.ResolveNode("fill", object, [self](Object& node) {
        if (self) {
            self->fillRect = &Platform::RectTransform::Of(node);
        }
    });
    props.ResolveNode("handle", object, [self](Object& node) {
        if (self) {
            self->handleRect = &Platform::RectTransform::Of(node);
        }
    });
}

void AddScrollRect(Object& object, LayoutProps& props) {
    auto& scroll = object.AddComponent<Platform::ScrollRect>();
    props.Read("horizontal", scroll.horizontal);
    props.Read("vertical", scroll.vertical);
    props.ResolveNode("content", object, [&scroll](Object& node) { scroll.content = &Platform::RectTransform::Of(node); });
    props.ResolveNode("viewport", object,
                      [&scroll](Object& node) { scroll.viewport = &Platform::RectTransform::Of(node); });
}

void AddDefaultEffects(Object& object, LayoutProps& props) {
    auto& effects = object.AddComponent<VogButtonDefaultEffects>();
    props.Read("scaleFactor", effects.scaleFactor);
    Platform::Vector2 delta;
    if (props.Read("onPointerDelta", delta)) {
        // The layout gives x and y; the effect keeps a three-part offset, built from them.
        effects.onPointerDelta = Platform::Vector3(delta);
    }
    props.Read("pressedStateAlpha", effects.pressedStateAlpha);
    props.ResolveNode("content", object, [&effects](Object& node) { effects.content = &node; });
    props.ResolveNode("lockedStateAdditionalContent", object,
                [&effects](Object& node) { effects.lockedStateAdditionalContent = &node; });
}

void AddGuiAnimator(Object& object, LayoutProps& props) {
    auto& animator = object.AddComponent<VogGuiAnimator>();
    props.Read("useBounce", animator.useBounce);
    props.Read("useInitbounce", animator.useInitbounce);
    // Looked up at once, not after the build, so the UiAnimations has to be added to the node
    // earlier. Without it VogGuiAnimator runs a click's action straight away with no bounce.
    animator.uiAnimator = object.GetComponent<UiAnimations>();
    if (!animator.uiAnimator) {
        props.Fail("uiAnimator", "a VogGuiAnimator needs a UiAnimations before it on the same node");
    }
}

void AddSafeAreaUser(Object& object, LayoutProps& props) {
    auto& user = object.AddComponent<SafeAreaUser>();
    static const std::map<std::string, int> EDGES{{"Top", Top}, {"Bottom", Bottom}, {"Left", Left},
                                                  {"Right", Right}, {"Everything", Everything}};
    // Shared by the two edge properties. A given list replaces the default, as out is cleared
    // first: ["Top", "Left"] becomes Top | Left, an empty list becomes Nothing, and an absent key
    // leaves the default. Unknown edges are reported and the known ones still count.
    const auto flags = [&props](const char* key, int& out) {
        std::vector<std::string> names;
        if (!props.Read(key, names)) {
            return;
        }
        out = Nothing;
        for (const std::string& name : names) {
            const auto found = EDGES.find(name);
            found == EDGES.end() ? props.Fail(key, "unknown edge " + name) : void(out |= found->second);
        }
    };
    flags("anchorType", user.anchorType);
    flags("offsetPreserve", user.offsetPreserve);
    props.Read("scaleFactor", user.scaleFactor);
}

void AddTextSizeGroup(Object& object, LayoutProps& props) {
    auto& group = object.AddComponent<TextSizeGroup>();
    std::vector<std::string> labels;
    props.Read("labels", labels);
    for (const std::string& name : labels) {
        // Each label name resolves on its own after the build, so one bad name does not keep the
        // others out of the group.
        props.Loader().AfterBuild([&group, name, &loader = props.Loader()](Object& root) {
            Object* node = GuiLayoutLoader::FindInLayout(root, group.GetObject(), name);
            // A text applier's face and underlay both: one left out would keep its own size.
            const auto labels = node ? node->GetComponentsInChildren<Platform::Label>(true) : std::vector<Platform::Label*>{};
            for (Platform::Label* label : labels) {
                group.textComponents.emplace_back(label);
            }
            // Covers both failures with one message: no node of that name, and a node without
            // labels beneath it.
            if (labels.empty()) {
                loader.Error(group.GetObject().Name() + ".labels", "no label under " + name);
            }
        });
    }
}

// ---- swappers, bars, plain screens and content sprites ----------------------------------------

bool ReadStateValue(LayoutProps& props, const char* key, std::string& out) {
    // Three overloads give ReadStateSets one call for each kind of state: text and colours read
    // directly, font styles through their enum names. A swapper with a new kind of state needs an
    // overload here.
    return props.Read(key, out);
}
bool ReadStateValue(LayoutProps& props, const char* key, Platform::Color& out) {
    return props.Read(key, out);
}
bool ReadStateValue(LayoutProps& props, const char* key, GuiFontStyle& out) {
    return props.ReadEnum(key, out);
}

// Each set names its four states; a state it leaves out looks like its normal one.
template <class States> std::vector<States> ReadStateSets(LayoutProps& props, const char* key, Object& self) {
    // Returns what could be read: an absent key gives an empty list without an error, a wrong type
    // gives an empty list with one.
    std::vector<States> sets;
    const Json* list = props.Raw(key);
    if (!list) {
        return sets;
    }
    if (!list->is_array()) {
        props.Fail(key, "expected a list of state sets, got " + list->dump());
        return sets;
    }
    using Member = decltype(&States::normalState);
    // The states that can fall back. Member is the type of normalState, so the four states of a
    // set must share one type.
    const std::pair<const char*, Member> others[] = {
        {"pressedState", &States::pressedState},
        {"selectedState", &States::selectedState},
        {"lockedState", &States::lockedState},
    };
    for (const Json& entry : *list) {
        if (!entry.is_object()) {
            props.Fail(key, "each state set is an object, got " + entry.dump());
            // A skipped entry leaves no gap, so the sets after it move up one place.
            continue;
        }
        LayoutProps fields(entry, props.Loader(), self.Name() + "." + key);
        States set;
        // Read before the others, which copy it when their key is absent: with normalState "a" and
        // pressedState "b", the selected and locked states become "a".
        ReadStateValue(fields, "normalState", set.normalState);
        for (const auto& [name, member] : others) {
            if (!ReadStateValue(fields, name, set.*member)) {
                set.*member = set.normalState;
            }
        }
        fields.Done();
        sets.push_back(set);
    }
    return sets;
}

template <class Swapper, class States>
void AddSwapper(Object& object, LayoutProps& props, std::vector<States> Swapper::*sets, const char* setsKey,
                Platform::Ref<Object> Swapper::*container, const char* containerKey) {
    // The member pointers tell which list and which container a swapper class uses, so one
    // function builds the four of them.
    auto& swapper = object.AddComponent<Swapper>();
    // The sets and the index are in place before the container resolves, because Retarget is
    // called as soon as it does.
    swapper.*sets = ReadStateSets<States>(props, setsKey, object);
    props.Read("currentIdx", swapper.currentIdx);
    const Platform::Ref<Swapper> self(&swapper);
    props.ResolveNode(containerKey, object, [self, container](Object& node) {
        if (self) {
            (*self).*container = &node;
            self->Retarget();
        }
    });
}

// Takes the component from its caller, so StatusSlider, passed here as a SimpleFloatAnimator, gets
// the same keys and the same onFullFilled binding.
void ReadFloatAnimator(SimpleFloatAnimator& animator, LayoutProps& props) {
    props.Read("duration", animator.duration);
    props.ReadEnum("easeType", animator.easeType);
    props.Read("useUnscaledTime", animator.useUnscaledTime);
    BindElementAction(props, "onFullFilled", animator, "SimpleFloatAnimator",
                      [](SimpleFloatAnimator& self, Action run) { self.onFullFilled.Add(run); });
}

void AddStatusSlider(Object& object, LayoutProps& props) {
    auto& slider = object.AddComponent<StatusSlider>();
    // The plain values are all read before Prepare runs, which happens when the fill node
    // resolves; a slider whose fill does not resolve is not prepared here.
    ReadFloatAnimator(slider, props);
    props.Read("flipedAxis", slider.flipedAxis);
    props.Read("startValue", slider.startValue);
    props.Read("maxWidth", slider.maxWidth);
    const Platform::Ref<StatusSlider> self(&slider);
    // The bar is drawn from the layout's own sizes, so it is placed once they all stand.
    props.ResolveNode("fill", object, [self](Object& node) {
        if (self) {
            self->fillObject = &Platform::RectTransform::Of(node);
            self->Prepare();
        }
    });
}

void AddGenericSingleScreen(Object& object, LayoutProps& props) {
    auto& screen = object.AddComponent<GenericSingleScreen>();
    ReadElementProperties(screen, props);
    using Hook = SigleScreenEvent GenericSingleScreen::*;
    // Pairs each layout key with the event it binds. A hook added to GenericSingleScreen needs its
    // line here before a layout can use it.
    const std::pair<const char*, Hook> hooks[] = {
        {"onBeforeEnter", &GenericSingleScreen::onBeforeEnter},
        {"onAfterEnter", &GenericSingleScreen::onAfterEnter},
        {"onBeforeLeave", &GenericSingleScreen::onBeforeLeave},
        {"onAfterLeave", &GenericSingleScreen::onAfterLeave},
        {"onAfterResolutionChanged", &GenericSingleScreen::onAfterResolutionChanged},
        {"onFocusLostRefresh", &GenericSingleScreen::onFocusLostRefresh},
        {"onFocusRetrievedRefresh", &GenericSingleScreen::onFocusRetrievedRefresh},
    };
    for (const auto& [key, hook] : hooks) {
        // Each key binds separately, with the event's member pointer copied into the callback,
        // since the loop variable is gone when it runs. The screen the event passes is dropped, as
        // element actions take no argument.
        BindElementAction(props, key, screen, "GenericSingleScreen", [hook](GenericSingleScreen& self, Action run) {
            (self.*hook).Add([run](SingleScreen&) { run(); });
        });
    }
}

void AddProgressBarScreen(Object& object, LayoutProps& props) {
    auto& screen = object.AddComponent<SingleProgressBarScreen>();
    ReadElementProperties(screen, props);
    props.Read("loadingText", screen.loadingText);
    props.Read("loadedText", screen.loadedText);
    const Platform::Ref<SingleProgressBarScreen> self(&screen);
    // When the node has no Slider the error is reported and progressBar is set to null, which
    // SetProgress and Reset accept by doing nothing.
    ResolveComponent<Platform::Slider>(props, "progressBar", object, "SingleProgressBarScreen.progressBar: no Slider",
                                       [self](Platform::Slider* bar) {
                                           if (self) {
                                               self->progressBar = bar;
                                           }
                                       });
    ResolveComponent<TextApplier>(props, "progressLabel", object, "SingleProgressBarScreen.progressLabel: no TextApplier",
                                  [self](TextApplier* label) {
                                      if (self) {
                                          self->progressLabel = label;
                                      }
                                  });
}

void AddGuiSprite(Object& object, LayoutProps& props) {
    auto& sprite = object.AddComponent<GuiSprite>();
    props.ReadEnum("spriteTypeToSet", sprite.spriteTypeToSet);
    const Platform::Ref<GuiSprite> self(&sprite);
    ResolveComponent<Platform::Image>(props, "image", object, "GuiSprite.image: no Image", [self](Platform::Image* image) {
        // SetImage is called at once, so unlike a stored pointer the image is checked here; it is
        // null when the node has none.
        if (self && image) {
            self->SetImage(image);
        }
    });
}

// ---- input pieces -----------------------------------------------------------------------------

void AddDragGUIController(Object& object, LayoutProps& props) {
    using Input::DragGUIController;
    auto& drag = object.AddComponent<DragGUIController>();
    props.Read("dragXThreshold", drag.dragXThreshold);
    props.Read("dragYThreshold", drag.dragYThreshold);
    // The pairs are taken by value, so the member pointer can be copied into the callback that
    // outlives this loop. Each direction may name its own action or list of actions.
    for (auto [key, event] : {std::pair{"onDragLeft", &DragGUIController::onDragLeft},
                              std::pair{"onDragRight", &DragGUIController::onDragRight},
                              std::pair{"onDragUp", &DragGUIController::onDragUp},
                              std::pair{"onDragDown", &DragGUIController::onDragDown}}) {
        BindElementAction(props, key, drag, "DragGUIController",
                          [event](DragGUIController& self, Action run) { (self.*event).Add(run); });
    }
}

void AddInputInfo(Object& object, LayoutProps& props) {
    auto& info = object.AddComponent<Input::InputInfo>();
    props.Read("space", info.space);
    // One Ref serves the three callbacks below. Each runs separately, so a node lacking its Image
    // or Label leaves just that field null.
    const Platform::Ref<Input::InputInfo> self(&info);
    ResolveComponent<Platform::Image>(props, "icon", object, "InputInfo.icon: no Image",
                                      [self](Platform::Image* image) {
                                          if (self) {
                                              self->icon = image;
                                          }
                                      });
    ResolveComponent<Platform::Image>(props, "secondaryIcon", object, "InputInfo.secondaryIcon: no Image",
                                      [self](Platform::Image* image) {
                                          if (self) {
                                              self->secondaryIcon = image;
                                          }
                                      });
    ResolveComponent<Platform::Label>(props, "text", object, "InputInfo.text: no Label",
                                      [self](Platform::Label* label) {
                                          if (self) {
                                              self->text = label;
                                          }
                                      });
}

// Reads the hints the bar starts with. An absent key is fine and gives none; a value that is not a
// list is reported and also gives none.
std::vector<Input::InputInfoData> ReadHints(LayoutProps& props) {
    std::vector<Input::InputInfoData> hints;
    const Json* list = props.Raw("hints");
    if (!list) {
        return hints;
    }
    if (!list->is_array()) {
        props.Fail("hints", "a list of {\"text\", \"icon\", \"secondaryIcon\"} is expected");
        return hints;
    }
    for (const Json& entry : *list) {
        // The order of the tests matters: the entry must be an object before its keys are asked
        // for, and "text" must exist before it is indexed, since indexing a const Json needs the
        // key to be there.
        if (!entry.is_object() || !entry.contains("text") || !entry["text"].is_string()) {
            props.Fail("hints", "every hint needs its \"text\" key");
            continue;
        }
        // Icons are optional: {"text": "Back"} becomes "Back" with two empty icon names.
        hints.push_back({entry["text"].get<std::string>(), entry.value("icon", std::string()),
                         entry.value("secondaryIcon", std::string())});
    }
    return hints;
}

void AddInputInfoController(Object& object, LayoutProps& props) {
    auto& bar = object.AddComponent<Input::InputInfoController>();
    props.Read("waitTime", bar.waitTime);
    props.Read("fadeAnimationTime", bar.fadeAnimationTime);
    props.Read("spaceBetweenElements", bar.spaceBetweenElements);
    bar.startingHints = ReadHints(props);
    const Platform::Ref<Input::InputInfoController> self(&bar);
    // Both targets are found after the build and stored through a Ref, so a bar removed meanwhile
    // is skipped.
    ResolveComponent<Platform::CanvasGroup>(props, "groupController", object,
                                            "InputInfoController.groupController: no CanvasGroup",
                                            [self](Platform::CanvasGroup* group) {
                                                if (self) {
                                                    self->groupController = group;
                                                }
                                            });
    props.ResolveNode("infoParentGroup", object, [self](Object& node) {
        if (self) {
            self->infoParentGroup = &node;
        }
    });
}

// The strings are the names layouts write, so renaming one breaks the layouts that use it.
void RegisterInputPieces(GuiComponentRegistry& registry) {
    registry.Register("InputFilter", [](Object& o, LayoutProps&) { o.AddComponent<Input::InputFilter>(); });
    registry.Register("DragGUIController", AddDragGUIController);
    registry.Register("InputInfo", AddInputInfo);
    registry.Register("InputInfoController", AddInputInfoController);
}

void RegisterSwappersBarsAndScreens(GuiComponentRegistry& registry) {
    // A lambda fixes the swapper, its state type and its members, since the registry calls with
    // just an object and its properties. Both colour swappers share ImageColorStates.
    registry.Register("VogSpriteSwapper", [](Object& o, LayoutProps& p) {
        AddSwapper<VogSpriteSwapper, ButtonSpriteStates>(o, p, &VogSpriteSwapper::sprites, "sprites",
                                                         &VogSpriteSwapper::spriteContainer, "spriteContainer");
    });
    registry.Register("VogImageColorSwapper", [](Object& o, LayoutProps& p) {
        AddSwapper<VogImageColorSwapper, ImageColorStates>(o, p, &VogImageColorSwapper::colors, "colors",
                                                           &VogImageColorSwapper::spriteContainer, "spriteContainer");
    });
    registry.Register("VogTextApplierColorSwapper", [](Object& o, LayoutProps& p) {
        AddSwapper<VogTextApplierColorSwapper, ImageColorStates>(o, p, &VogTextApplierColorSwapper::colors, "colors",
                                                                 &VogTextApplierColorSwapper::textContainer,
                                                                 "textContainer");
    });
    registry.Register("VogTextApplierSwapper", [](Object& o, LayoutProps& p) {
        AddSwapper<VogTextApplierSwapper, TextApplierStates>(o, p, &VogTextApplierSwapper::states, "states",
                                                             &VogTextApplierSwapper::textContainer, "textContainer");
    });
    registry.Register("SimpleFloatAnimator",
                      [](Object& o, LayoutProps& p) { ReadFloatAnimator(o.AddComponent<SimpleFloatAnimator>(), p); });
    registry.Register("StatusSlider", AddStatusSlider);
    registry.Register("GenericSingleScreen", AddGenericSingleScreen);
    registry.Register("SingleProgressBarScreen", AddProgressBarScreen);
    registry.Register("GuiSprite", AddGuiSprite);
    registry.Register("GuiCanvasParameters", [](Object& o, LayoutProps& p) {
        p.Read("fixedCanvasScalerMatch", o.AddComponent<GuiCanvasParameters>().fixedCanvasScalerMatch);
    });
}

// ---- backdrops, cut-out veils, locks --------------------------------------------------------------

void RegisterBackdropPieces(GuiComponentRegistry& registry) {
    registry.Register("InvertedMask", [](Object& o, LayoutProps& p) {
        auto& veil = o.AddComponent<InvertedMask>();
        p.Read("sprite", veil.sprite);
        p.Read("color", veil.color);
        p.Read("raycastTarget", veil.raycastTarget);
    });
    registry.Register("BackgroundManager", [](Object& o, LayoutProps&) { o.AddComponent<BackgroundManager>(); });
    registry.Register("VogButtonLock", [](Object& o, LayoutProps& p) {
        auto& lock = o.AddComponent<VogButtonLock>();
        p.Read("lockEvent", lock.lockEvent);
        p.Read("unlockEvent", lock.unlockEvent);
    });
}

// Builds the full table of layout names. Register is given the name, the function that adds and
// fills the component, and for some elements a list of node names.
GuiComponentRegistry MakeDefault() {
    GuiComponentRegistry registry;
    registry.Register("Image", AddImage);
    registry.Register("Label", [](Object& o, LayoutProps& p) { ReadLabel(o.AddComponent<Platform::Label>(), p); });
    registry.Register("CanvasGroup", AddCanvasGroup);
    registry.Register("Canvas", [](Object& o, LayoutProps& p) { p.Read("sortingOrder", o.AddComponent<Platform::Canvas>().sortingOrder); });
    registry.Register("VerticalLayoutGroup", AddLinearGroup<Platform::VerticalLayoutGroup>);
    registry.Register("HorizontalLayoutGroup", AddLinearGroup<Platform::HorizontalLayoutGroup>);
    registry.Register("UiAnimations", AddUiAnimations);
    registry.Register("ScrollRect", AddScrollRect);
    registry.Register("Slider", AddSlider);
    registry.Register("ContentSizeFitter", [](Object& o, LayoutProps& p) {
        using Fit = Platform::ContentSizeFitter::FitMode;
        auto& fitter = o.AddComponent<Platform::ContentSizeFitter>();
        // One table serves both axes; each axis is read separately, so a layout may fit the height
        // and leave the width alone.
        const std::map<std::string, Fit> modes{
            {"Unconstrained", Fit::Unconstrained}, {"MinSize", Fit::MinSize}, {"PreferredSize", Fit::PreferredSize}};
        ReadNamed(p, "horizontalFit", fitter.horizontalFit, modes);
        ReadNamed(p, "verticalFit", fitter.verticalFit, modes);
    });
    registry.Register("RectMask", [](Object& o, LayoutProps&) { o.AddComponent<Platform::RectMask>(); });
    registry.Register("TextApplier", AddTextApplier);
    registry.Register("TextSizeGroup", AddTextSizeGroup);
    registry.Register("VogButton", AddVogButton);
    registry.Register("VogToggle", AddVogToggle);
    registry.Register("VogButtonDefaultEffects", AddDefaultEffects);
    registry.Register("VogGuiAnimator", AddGuiAnimator);
    registry.Register("VogButtonSoundComponent", [](Object& o, LayoutProps& p) {
        auto& sounds = o.AddComponent<VogButtonSoundComponent>();
        p.ReadEnum("OnClickSound", sounds.OnClickSound);
        p.ReadEnum("OnPressSound", sounds.OnPressSound);
    });
    registry.Register("AnalyticsHelper", [](Object& o, LayoutProps& p) {
        auto& helper = o.AddComponent<Managers::AnalyticsHelper>();
        // The events are passed on as raw JSON with the node's name; the helper reads their
        // structure itself.
        if (const Platform::Json* events = p.Raw("eventNamesWithParams")) {
            helper.ReadEvents(*events, o.Name());
        }
    });
    registry.Register("OpenLink", [](Object& o, LayoutProps& p) { p.Read("link", o.AddComponent<OpenLink>().link); });
    registry.Register("SafeAreaUser", AddSafeAreaUser);
    // The same function template is registered for each element class, and ReadElementProperties
    // sorts out by runtime type which extra keys apply.
    registry.Register("GuiElement", AddElement<GuiElement>);
    registry.Register("SingleScreen", AddElement<SingleScreen>);
    registry.Register("Popup", AddElement<Popup>);
    registry.Register("Dialog", AddElement<Dialog>);
    registry.Register("WaitingOverlay", AddElement<WaitingOverlayBase>);
    // The listed names must follow the code that looks the nodes up. GenericMsgBox builds
    // "NormalBody" from NORMAL and BODY, so changing either constant means changing the list too.
    registry.Register("GenericMsgBox", AddElement<GenericMsgBox>,
                      {"Normal", "TextApplier.NormalBody", "VogButton.NormalNext", "VogButton.NormalCancel"});
    registry.Register("PrivacyPolicyScreen", AddElement<PrivacyPolicyScreen>);
    registry.Register("PrivacyPolicyPopup", AddElement<PrivacyPolicyPopup>,
                      {"VogButton.Accept", "VogButton.Decline", "TextApplier.PrivacyPolicyContent"});
    registry.Register("EulaDialog", AddElement<EulaDialog>, {"TextApplier.EulaContent"});
    // Input, Log and Dropdown are also the node names ConsoleGuiElement.h declares as constants.
    registry.Register("ConsoleGuiElement", AddElement<ConsoleGuiElement>, {"Label.Input", "Log", "Dropdown"});
    RegisterSwappersBarsAndScreens(registry);
    RegisterBackdropPieces(registry);
    RegisterInputPieces(registry);
    return registry;
}

} // namespace

// Called by AddElement and by the two ready-made screens above, so keys shared by all elements are
// read in one place. The component is already fully built, so the casts below see its real type.
void ReadElementProperties(GuiElement& element, LayoutProps& props) {
    props.Read("isBackable", element.isBackable);
    props.Read("enableAppearanceAnims", element.enableAppearanceAnims);
    props.Read("animationWithTransition", element.animationWithTransition);
    props.Read("onExitOffset", element.onExitOffset);
    props.Read("reusables", element.reusables);
    ReadResolvedWrapper(props, "onEnter", element, &GuiElement::onEnter);
    ReadResolvedWrapper(props, "onExit", element, &GuiElement::onExit);
    // Each element gets a CanvasGroup, but one added to the node earlier is kept with its
    // settings.
    if (!element.GetObject().GetComponent<Platform::CanvasGroup>()) {
        element.GetObject().AddComponent<Platform::CanvasGroup>();
    }
    // The three casts are separate tests, not alternatives, and each catches derived classes as
    // well: a GenericMsgBox is a Dialog and so takes "blursPopup" and the other dialog keys.
    if (auto* screen = dynamic_cast<SingleScreen*>(&element)) {
        props.Read("stackable", screen->stackable);
        props.Read("ambientAllowed", screen->ambientAllowed);
        props.ReadEnum("ambientSoundAudioClip", screen->ambientSoundAudioClip);
        props.Read("screenBackground", screen->screenBackground);
        props.Read("useSafeArea", screen->useSafeArea);
    }
    if (auto* popup = dynamic_cast<Popup*>(&element)) {
        props.Read("blurBackground", popup->blurBackground);
        props.Read("promptSoundAllowed", popup->promptSoundAllowed);
    }
    if (auto* dialog = dynamic_cast<Dialog*>(&element)) {
        props.Read("blurBackground", dialog->blurBackground);
        props.Read("promptSoundAllowed", dialog->promptSoundAllowed);
        props.Read("blursPopup", dialog->blursPopup);
        props.Read("contextInteractable", dialog->contextInteractable);
    }
}

GuiComponentRegistry& GuiComponentRegistry::Default() {
    // Built on the first call and shared afterwards. It is returned as a changeable reference, so
    // further components can be registered on the same table.
    static GuiComponentRegistry registry = MakeDefault();
    return registry;
}

} // namespace Vog::Gui
