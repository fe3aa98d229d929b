#pragma once
// SdlCanvas: draws a frame's draw list with an SDL renderer: quads as SVG art, pictures made at run
// time or solid colour, text runs through SDL_ttf, tinted, rotated, flipped and clipped. Positions arrive in
// logical pixels and are drawn at the display scale.

#include "platform/backend/sdl/SpriteCache.h"
#include "platform/backend/sdl/TextCache.h"
#include "platform/render/DrawList.h"
#include "platform/render/RuntimeTextures.h"

#include <filesystem>

namespace Platform {

class SdlCanvas {
public:
    // A quad whose sprite names one of `pictures` shows it; other names are art.
    SdlCanvas(SDL_Renderer& renderer, const SdlFontMetrics& fonts, std::filesystem::path artFolder,
              const RuntimeTextures& pictures);

    // Clears the target to the list's clear colour and draws the list in order.
    void Draw(const DrawList& list, float displayScale);

    // Draws each kind of shape once into the back buffer and waits for it, so the driver compiles its
    // shaders now rather than in the first frame; the next frame clears it all.
    void WarmUp();
    void KeepArtOnDisk(RasterCache cache) { sprites.KeepOnDisk(std::move(cache)); }
    std::uint64_t SpriteRasterisations() const { return sprites.Rasterisations(); }
    std::uint64_t TextRasterisations() const { return texts.Rasterisations(); }
    std::size_t CachedTextRuns() const { return texts.Size(); }
    std::uint64_t PictureUploads() const { return pictureUploads; }

private:
    void DrawQuad(const QuadCommand& quad);
    SDL_Texture* Sprite(const std::string& name, int width, int height);
    void DrawText(const TextCommand& text);
    void Fill(const SDL_FRect& target, Color color);
    // False when nothing inside the clip can show.
    bool Clip(const std::optional<PixelRect>& clip);
    void Blit(SDL_Texture* texture, const SDL_FRect& target, Color color, float rotationDegrees,
              SDL_RendererFlip flip = SDL_FLIP_NONE);
    bool OffScreen(const SDL_FRect& target) const;

    SDL_Renderer& renderer;
    SpriteCache sprites;
    const RuntimeTextures& pictures;
    // Uploaded pictures by registration, so replaced pixels are uploaded anew.
    FrameCache<std::uint64_t, TexturePtr> uploadedPictures;
    std::uint64_t pictureUploads = 0;
    TextCache texts;
    TexturePtr white;
    float scale = 1;
    SDL_Point outputSize{};
};

} // namespace Platform
