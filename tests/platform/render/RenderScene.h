#pragma once
// A headless engine on a 540 x 960 screen with a camera of orthographic size 5 at the origin: 96 pixels
// to the world unit, the world origin at pixel (270, 480).

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <string>

namespace RenderTest {

class RenderScene : public ::testing::Test {
protected:
    RenderScene() {
        Platform::Object& object = Platform::CreateObject("Main Camera");
        object.SetTag("MainCamera");
        camera = &object.AddComponent<Platform::Camera>();
    }

    Platform::SpriteRenderer& AddSprite(const std::string& name, Platform::Vector3 position, int order = 0,
                                        Platform::Object* parent = nullptr) {
        Platform::Object& object = Platform::CreateObject(name, parent);
        object.transform.localPosition = position;
        auto& sprite = object.AddComponent<Platform::SpriteRenderer>();
        sprite.sprite = name;
        sprite.sortingOrder = order;
        return sprite;
    }

    Platform::HeadlessBackend backend{Platform::HeadlessBackend::DEFAULT_FRAME_DELTA, {540, 960}};
    Platform::Engine engine{&backend};
    Platform::Camera* camera = nullptr;
};

} // namespace RenderTest
