#pragma once
// Scaffolding for the interface suites: a headless engine with one root canvas, rectangles placed by
// hand, and fingers that go down, move and lift one frame at a time.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>

namespace UiTest {

struct Placement {
    Platform::Vector2 anchorMin{0.5f, 0.5f};
    Platform::Vector2 anchorMax{0.5f, 0.5f};
    Platform::Vector2 pivot{0.5f, 0.5f};
    Platform::Vector2 anchoredPosition{};
    Platform::Vector2 sizeDelta{100, 100};
};

inline void Apply(Platform::RectTransform& rect, const Placement& placement) {
    rect.anchorMin = placement.anchorMin;
    rect.anchorMax = placement.anchorMax;
    rect.pivot = placement.pivot;
    rect.anchoredPosition = placement.anchoredPosition;
    rect.sizeDelta = placement.sizeDelta;
}

// A centred rectangle of that size, at that offset from its parent's centre.
inline Placement Centred(Platform::Vector2 size, Platform::Vector2 offset = {}) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size};
}

// An Image showing `sprite` on a canvas of its own, its top left at `topLeft` in screen pixels.
inline Platform::Image& ImageOnItsOwnCanvas(const std::string& sprite, Platform::Vector2 topLeft,
                                            Platform::Vector2 size) {
    Platform::Object& canvas = Platform::CreateObject("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    Platform::Object& shown = Platform::CreateObject("Shown", &canvas);
    Apply(Platform::RectTransform::Of(shown), {{0, 1}, {0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, size});
    Platform::Image& image = shown.AddComponent<Platform::Image>();
    image.sprite = sprite;
    return image;
}

class UiFixture : public ::testing::Test {
protected:
    // An interface object with a rectangle under `parent` (the canvas when none).
    Platform::Object& Node(const std::string& name, const Placement& placement,
                           Platform::Object* parent = nullptr) {
        Platform::Object& object = Platform::CreateObject(name, parent ? parent : &canvasObject);
        Apply(Platform::RectTransform::Of(object), placement);
        return object;
    }
    template <class T>
    T& Add(const std::string& name, const Placement& placement, Platform::Object* parent = nullptr) {
        return Node(name, placement, parent).AddComponent<T>();
    }
    static Platform::RectTransform& RectOf(Platform::Object& object) {
        return Platform::RectTransform::Of(object);
    }

    void Queue(Platform::RawInputEvent::Kind kind, Platform::Vector2 at, int finger) {
        Platform::RawInputEvent event;
        event.kind = kind;
        event.fingerId = finger;
        event.position = at;
        backend.Queue(event);
        engine.Step();
    }
    void Down(Platform::Vector2 at, int finger = 0) {
        Queue(Platform::RawInputEvent::Kind::PointerDown, at, finger);
    }
    void MoveTo(Platform::Vector2 at, int finger = 0) {
        Queue(Platform::RawInputEvent::Kind::PointerMove, at, finger);
    }
    void Up(Platform::Vector2 at, int finger = 0) {
        Queue(Platform::RawInputEvent::Kind::PointerUp, at, finger);
    }
    void Tap(Platform::Vector2 at) {
        Down(at);
        Up(at);
    }
    // Down at `from`, `steps` moves in a straight line, up at `to`.
    void Drag(Platform::Vector2 from, Platform::Vector2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Up(to);
    }
    static Platform::Vector2 CentreOf(Platform::Object& object) {
        return RectOf(object).GetScreenRect().Centre();
    }

    Platform::HeadlessBackend backend;
    Platform::Engine engine{&backend};
    Platform::Object& canvasObject = Platform::CreateObject("Canvas");
    Platform::Canvas& canvas = canvasObject.AddComponent<Platform::Canvas>();
};

} // namespace UiTest
