#pragma once
// Rendering: turns the loaded scenes into the frame's draw list. Sprites and the camera live beside it
// (SpriteRenderer, Camera); a back-end calls Build from its Present and draws the list in order.

#include "platform/render/DrawList.h"

namespace Platform {

class Engine;
class IFontMetrics;

class Renderer {
public:
    // Every enabled drawable on an active object of a loaded scene, drawn world layer first, then the
    // canvas; within a layer by sorting order, and by hierarchy order where orders tie.
    static DrawList Build(Engine& engine, const IFontMetrics& fonts);
    // The same into a list the caller keeps, so a back-end reuses its storage frame after frame.
    static void Build(Engine& engine, const IFontMetrics& fonts, DrawList& list);
};

} // namespace Platform
