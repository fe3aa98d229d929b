#pragma once
// The showcase: one scene with every service of the engine on screen at once (sprites with alpha and
// sorting, rich text with an inline sprite and jitter, a button that plays a sound, a tween and a
// skeleton clip). It is the living example of the engine and what the screenshot test looks at.

namespace Platform {
class Engine;
}

namespace App {

// Registers the scene "Showcase" and loads it.
void LoadShowcase(Platform::Engine& engine);

} // namespace App
