#pragma once
// Owning handles for SDL objects: each one is freed by its library's own function.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <memory>
#include <optional>
#include <utility>

namespace Platform {

template <auto Free> struct SdlDeleter {
    template <class T> void operator()(T* handle) const { Free(handle); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter<SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter<SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter<SDL_FreeSurface>>;
using RWopsPtr = std::unique_ptr<SDL_RWops, SdlDeleter<SDL_RWclose>>;
using AudioStreamPtr = std::unique_ptr<SDL_AudioStream, SdlDeleter<SDL_FreeAudioStream>>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter<TTF_CloseFont>>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter<Mix_FreeChunk>>;
using SdlTextPtr = std::unique_ptr<char, SdlDeleter<SDL_free>>;

// Keeps SDL subsystems running while it lives; SDL counts the holders, so several may overlap.
class SdlSubsystems {
public:
    SdlSubsystems() = default; // holds none
    // None (with SDL's reason in SDL_GetError) when they cannot start.
    static std::optional<SdlSubsystems> Start(Uint32 flags) {
        if (flags != 0 && SDL_InitSubSystem(flags) != 0) {
            return std::nullopt;
        }
        return SdlSubsystems(flags);
    }
    SdlSubsystems(SdlSubsystems&& other) noexcept : flags(std::exchange(other.flags, 0)) {}
    SdlSubsystems& operator=(SdlSubsystems&& other) noexcept {
        std::swap(flags, other.flags);
        return *this;
    }
    ~SdlSubsystems() {
        if (flags != 0) {
            SDL_QuitSubSystem(flags);
        }
    }

private:
    explicit SdlSubsystems(Uint32 flags) : flags(flags) {}
    Uint32 flags = 0;
};

// A texture of a surface that blends with its alpha; none when the renderer refuses it.
inline TexturePtr MakeTexture(SDL_Renderer& renderer, SDL_Surface& surface) {
    TexturePtr texture(SDL_CreateTextureFromSurface(&renderer, &surface));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture;
}

} // namespace Platform
