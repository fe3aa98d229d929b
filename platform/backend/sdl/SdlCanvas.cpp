/*
 * Walks a frame's draw list in order and turns each command into SDL renderer calls. Draw first
 * stores the display scale and the output size, which the clip, quad, text and off-screen steps
 * then read, so those steps rely on Draw having run. A quad becomes a plain fill or a texture
 * found by Sprite, a text run comes from the text cache, and textured drawing goes through Blit,
 * which skips a null texture. Textures are kept between frames in caches that are told when each
 * drawing ends.
 */
#include "platform/backend/sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// Clamping comes before the cast, so a value such as 1.2 gives 255 instead of wrapping round.
// Halves round up: 0.5 becomes 127.5 and then 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// A single white pixel: a turned solid quad is it, tinted and stretched, so it turns like art does.
TexturePtr MakeWhitePixel(SDL_Renderer& renderer) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return nullptr;
    }
    *static_cast<Uint32*>(surface->pixels) = 0xFFFFFFFF;
    return MakeTexture(renderer, *surface);
}

// The cap is applied while the value is still a float, so a huge quad asks for art of at most
// LARGEST_SIDE and is stretched from there. A side below half a pixel rounds to 0.
int RasterSide(float pixels) {
    return static_cast<int>(std::lround(std::min(pixels, float(SpriteCache::LARGEST_SIDE))));
}

// Both flips can be set at once; joining two enum values with | gives an int, hence the cast back.
SDL_RendererFlip Flip(const QuadCommand& quad) {
    return static_cast<SDL_RendererFlip>((quad.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                         (quad.flipY ? SDL_FLIP_VERTICAL : 0));
}

// The surface borrows the image's pixels instead of copying them, with rows packed at four bytes a
// pixel. Returns null when SDL cannot make the surface.
TexturePtr Upload(SDL_Renderer& renderer, const PixelImage& image) {
    // SDL only reads the pixels while it makes the texture.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                          image.width, image.height, 32, image.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    return surface ? MakeTexture(renderer, *surface) : nullptr;
}

} // namespace

// The renderer and the pictures are held by reference, so both must outlive the canvas. If the
// white pixel cannot be made it stays null, and turned solid quads are then not drawn.
SdlCanvas::SdlCanvas(SDL_Renderer& renderer, const SdlFontMetrics& fonts, std::filesystem::path artFolder,
                     const RuntimeTextures& pictures)
    : renderer(renderer), sprites(renderer, std::move(artFolder)), pictures(pictures),
      uploadedPictures(SpriteCache::MAX_IDLE_FRAMES), texts(renderer, fonts),
      white(MakeWhitePixel(renderer)) {}

void SdlCanvas::Draw(const DrawList& list, float displayScale) {
    scale = displayScale;
    SDL_GetRendererOutputSize(&renderer, &outputSize.x, &outputSize.y);
    SDL_RenderSetClipRect(&renderer, nullptr);
    const Color& clear = list.clearColor;
    SDL_SetRenderDrawColor(&renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    SDL_RenderClear(&renderer);
    for (const DrawCommand& command : list.commands) {
        // Each command sets or lifts the clip for itself, so none inherits the clip of the one
        // before.
        if (!Clip(command.clip)) {
            continue;
        }
        std::visit(
            [this](const auto& shape) {
                if constexpr (std::is_same_v<std::decay_t<decltype(shape)>, QuadCommand>) {
                    DrawQuad(shape);
                } else {
                    DrawText(shape);
                }
            },
            command.shape);
    }
    SDL_RenderSetClipRect(&renderer, nullptr);
    // A frame drawn again for a screenshot ends a frame here as well, so the caches count
    // drawings, not presented frames.
    sprites.EndFrame();
    uploadedPictures.EndFrame();
    texts.EndFrame();
}

void SdlCanvas::WarmUp() {
    constexpr Color TRANSLUCENT{1, 1, 1, 0.5f};
    const SDL_FRect corner{0, 0, 2, 2};
    const SDL_Rect clip{0, 0, 1, 1};
    SDL_RenderSetClipRect(&renderer, &clip);
    // The two fills differ in alpha because Fill picks its blend mode by it: the first blends, the
    // second overwrites.
    Fill(corner, TRANSLUCENT);
    Fill(corner, Color{1, 1, 1, 1});
    Blit(white.get(), corner, TRANSLUCENT, 0);
    // The turn and the flip send this one through SDL_RenderCopyExF, where the blit above takes
    // the plain copy.
    Blit(white.get(), corner, TRANSLUCENT, 30, SDL_FLIP_HORIZONTAL);
    SDL_RenderSetClipRect(&renderer, nullptr);
    Uint32 pixel = 0;
    // Reading a pixel back makes SDL flush its queued draws and wait for the result; the value
    // itself is not used.
    SDL_RenderReadPixels(&renderer, &clip, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
}

bool SdlCanvas::Clip(const std::optional<PixelRect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(&renderer, nullptr);
        return true;
    }
    // Edges round outwards so a partly covered pixel stays visible. At scale 1.5, x 1 and width 3
    // span 1.5 to 6, giving left 1 and width 5. Rounding the right edge itself, not the width,
    // keeps neighbouring clips free of gaps.
    const int left = static_cast<int>(std::floor(clip->x * scale));
    const int top = static_cast<int>(std::floor(clip->y * scale));
    const SDL_Rect rect{left, top, static_cast<int>(std::ceil((clip->x + clip->width) * scale)) - left,
                        static_cast<int>(std::ceil((clip->y + clip->height) * scale)) - top};
    // The former clip stays set here, which does no harm since the caller skips this command and
    // the next one sets its own.
    if (rect.w <= 0 || rect.h <= 0) {
        return false;
    }
    SDL_RenderSetClipRect(&renderer, &rect);
    return true;
}

void SdlCanvas::DrawQuad(const QuadCommand& quad) {
    const SDL_FRect target{quad.rect.x * scale, quad.rect.y * scale, quad.rect.width * scale,
                           quad.rect.height * scale};
    // Written as a negated test so that a NaN size is refused along with zero and negative ones.
    if (!(target.w > 0 && target.h > 0) || OffScreen(target) || quad.color.a <= 0) {
        return; // nothing shows, so nothing is rasterised
    }
    if (quad.sprite.empty() && quad.rotationDegrees == 0) {
        Fill(target, quad.color); // far quicker than stretching a pixel, in software above all
        return;
    }
    SDL_Texture* texture =
        quad.sprite.empty() ? white.get() : Sprite(quad.sprite, RasterSide(target.w), RasterSide(target.h));
    Blit(texture, target, quad.color, quad.rotationDegrees, Flip(quad));
}

// Pictures made at run time win over art of the same name. They are uploaded at their own size, so
// width and height matter only for art.
SDL_Texture* SdlCanvas::Sprite(const std::string& name, int width, int height) {
    const RuntimeTextures::Entry* picture = pictures.Find(name);
    if (!picture) {
        return sprites.Get(name, width, height);
    }
    if (TexturePtr* uploaded = uploadedPictures.Find(picture->id)) {
        return uploaded->get();
    }
    // Counted before the upload is tried, so one that fails counts too.
    ++pictureUploads;
    return uploadedPictures.Insert(picture->id, Upload(renderer, *picture->image)).get();
}

// Blend mode and draw colour are renderer state that lasts between calls, so both are set for each
// fill.
void SdlCanvas::Fill(const SDL_FRect& target, Color color) {
    SDL_SetRenderDrawBlendMode(&renderer, color.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderFillRectF(&renderer, &target);
}

void SdlCanvas::DrawText(const TextCommand& text) {
    if (text.text.empty() || text.color.a <= 0) {
        return;
    }
    // The run is rasterised at its physical size, so only its position is scaled below. At scale 2
    // a run at x 10 lands on 20, while a texture 50 pixels wide stays 50 wide.
    const RasterisedText& run = texts.Get(text.text, text.family, text.bold, text.italic,
                                          SdlFontMetrics::PhysicalSize(text.pixelSize, scale));
    const SDL_FRect target{text.position.x * scale, text.position.y * scale, static_cast<float>(run.width),
                           static_cast<float>(run.height)};
    Blit(run.texture.get(), target, text.color, text.rotationDegrees);
}

void SdlCanvas::Blit(SDL_Texture* texture, const SDL_FRect& target, Color color, float rotationDegrees,
                     SDL_RendererFlip flip) {
    if (!texture) {
        return;
    }
    // The tint stays on the texture, and one texture may serve many commands, so it is set anew
    // before each copy.
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    if (rotationDegrees == 0 && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(&renderer, texture, nullptr, &target); // the software renderer copies these faster
        return;
    }
    // Ours turns counter-clockwise on screen, SDL's clockwise; both about the centre.
    SDL_RenderCopyExF(&renderer, texture, nullptr, &target, -rotationDegrees, nullptr, flip);
}

bool SdlCanvas::OffScreen(const SDL_FRect& target) const {
    // Measured from the centre with half the diagonal, so a rotated quad is never cut off early.
    const float radius = 0.5f * std::hypot(target.w, target.h);
    const float centreX = target.x + target.w * 0.5f;
    const float centreY = target.y + target.h * 0.5f;
    // Negated so that NaN positions count as off-screen. On an output 1080 wide, a 100 by 100 quad
    // at x 1100 has its centre at 1150 and a radius of about 70.7; it reaches back to 1079.3 and
    // is still drawn.
    return !(centreX + radius >= 0 && centreY + radius >= 0 && centreX - radius <= float(outputSize.x) &&
             centreY - radius <= float(outputSize.y));
}

} // namespace Platform
