/*
 * Builds one demonstration scene from code and loads it at once. Two build steps share the scene:
 * BuildWorld makes the camera and a room whose sprites, figure and particles are layered by
 * sorting order, and BuildInterface makes the event system and a canvas with two labels and a
 * button that plays a sound. The helpers create or place one object each and hand back a component
 * reference for further settings.
 */
#include "app/Showcase.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioClipCatalogue.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace App {
namespace {

using namespace Platform;

// The position is relative to `parent`. The returned reference lets the caller go on changing the
// sprite, as the glow's tween does.
SpriteRenderer& AddSprite(Object* parent, const std::string& name, const std::string& art, Vector3 position,
                          Vector2 size, int order, Color color = Color::White()) {
    Object& object = CreateObject(name, parent);
    object.transform.localPosition = position;
    auto& sprite = SpriteRenderer::AddTo(object, art, size, order);
    sprite.color = color;
    return sprite;
}

void BuildWorld(Scene& scene) {
    Object& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = Color::FromHex("#0e0c12").value();

    Object& room = scene.CreateObject("Room_0_0");
    // Sorting orders in this room: 0 floor, 1 wall and stairs, 2 door, 3 shadow, 4 glow, 5 body, 6
    // sparks. A new sprite needs a number that fits among these.
    AddSprite(&room, "Floor", "floor", {0, 0.6f}, {5, 5}, 0);
    AddSprite(&room, "Wall", "wall", {0, 3.35f}, {5, 1.25f}, 1);
    AddSprite(&room, "Door.Up", "door", {0, 2.6f}, {1.1f, 1.4f}, 2);
    AddSprite(&room, "Stairs", "stairs", {1.5f, -0.9f}, {1.3f, 1.3f}, 1);
    // Half-transparent shadow over the left of the room, drawn above the floor and below the figure.
    AddSprite(&room, "Shadow", "", {-1.5f, 0.6f}, {2, 5}, 3, Color{0, 0, 0, 0.5f});

    auto& glow = AddSprite(&room, "Glow", "glow", {0.85f, 0.4f}, {2.2f, 2.2f}, 4, Color{1, 1, 1, 0.8f});
    // Takes the glow's alpha from its starting 0.8 towards 0.25, with a duration of 0.9. Getter
    // and setter hold the sprite by reference, so it has to outlive every call the tween makes to
    // them.
    Tweens::To([&glow] { return glow.color.a; }, [&glow](float alpha) { glow.color.a = alpha; }, 0.25f, 0.9f)
        .SetEase(Ease::easeInOutSine)
        .SetLoops(-1)
        .SetTarget(&glow);

    // The figure is two objects: Player carries the position and the skeleton, its child Body the
    // sprite, so moving Player takes the sprite along.
    Object& player = CreateObject("Player", &room);
    player.transform.localPosition = {0.3f, 0.4f, 0};
    AddSprite(&player, "Body", "player", {0, 0}, {1.6f, 2}, 5);
    auto& skeleton = player.AddComponent<SkeletonAnimation>();
    skeleton.ReadClips(Json::parse(R"([{"name": "idle", "duration": 1.2, "loop": true, "pose": "bob",
                                        "amplitude": 0.12}])"),
                       "showcase figure");
    // Comes after ReadClips because it names a clip that the JSON above supplies; the two names
    // have to agree.
    skeleton.State().SetAnimation(0, "idle", true);

    // Sparks rising from the stairs, the engine's particles.
    Object& sparksObject = CreateObject("Sparks", &room);
    // The same local position as the Stairs sprite, under the same parent; move one and the other
    // has to follow.
    sparksObject.transform.localPosition = {1.5f, -0.9f, 0};
    auto& sparks = sparksObject.AddComponent<ParticleSystem>();
    sparks.color = Color::FromHex("#ffb347").value();
    sparks.sortingOrder = 6;
    sparks.Play();
}

// Both anchors sit on one point, so the rectangle doesn't stretch with its parent and `size` is
// its whole size. The title's anchor {0.5, 1} with position {0, -110} means 110 units down from
// the middle of the parent's top edge.
RectTransform& Place(Object& object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = RectTransform::Of(object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Label& AddLabel(Object& parent, const std::string& name, const std::string& text, float size) {
    Object& object = CreateObject(name, &parent);
    auto& label = object.AddComponent<Label>();
    label.text = text;
    label.fontSize = size;
    label.horizontalAlignment = HorizontalAlignment::Center;
    label.verticalAlignment = VerticalAlignment::Middle;
    // Keeps the label out of pointer hits; the caption covers the whole button and could otherwise
    // take its presses.
    label.raycastTarget = false;
    return label;
}

void BuildInterface(Scene& scene) {
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // Halfway between 0 (width) and 1 (height), so both count equally in the canvas scale.
    canvas.AddComponent<CanvasScaler>().matchWidthOrHeight = 0.5f;

    Label& title = AddLabel(canvas, "Title",
                            "<color=#F3D37A><b>GLOOMHALL</b></color>\n<size=26><color=#B8B0C8>the engine "
                            "showcase</color></size>",
                            52);
    Place(title.GetObject(), {0.5f, 1}, {0, -110}, {500, 140});

    Label& sense =
        AddLabel(canvas, "Sense", "<sprite name=eye> <color=#E05A4A>Something breathes</color> nearby", 30);
    sense.jitter.enabled = true;
    sense.jitter.curveScale = 3;
    Place(sense.GetObject(), {0.5f, 0}, {0, 330}, {520, 60});

    Object& buttonObject = CreateObject("VogButton.Play", &canvas);
    Place(buttonObject, {0.5f, 0}, {0, 190}, {300, 104});
    buttonObject.AddComponent<Image>().sprite = "button";
    auto& button = buttonObject.AddComponent<Button>();
    auto& sound = buttonObject.AddComponent<AudioSource>();
    sound.SetClip(AudioClipCatalogue::Shared().Find("ui_tap"));
    // The listener keeps a reference to the source, which sits on the same object as the button
    // that raises the click.
    button.onClick.Add([&sound] { sound.Play(); });
    Label& caption = AddLabel(buttonObject, "Caption", "<b>Play sound</b>", 34);
    auto& captionRect = RectTransform::Of(caption.GetObject());
    // Unlike in Place, the anchors span the parent's corners and a zero sizeDelta adds nothing, so
    // the caption is as large as the button, 300 x 104.
    captionRect.anchorMin = {0, 0};
    captionRect.anchorMax = {1, 1};
    captionRect.sizeDelta = {0, 0};
}

} // namespace

void LoadShowcase(Engine& engine) {
    // Registration comes first because Load asks for the scene by name; both strings have to
    // match.
    engine.Scenes().Register("Showcase", std::vector<SceneManager::BuildStep>{BuildWorld, BuildInterface});
    engine.Scenes().Load("Showcase");
}

} // namespace App
