// Checks what a screenshot shows, for the end-to-end tests:
//   picture_probe FILE WIDTH HEIGHT MIN_COLOURS [X,Y=RRGGBB]...
// The picture must have that size, at least MIN_COLOURS different colours (a blank or single-colour
// frame has one), and near the given colour at each spot (within a little, for filtering). Every
// mismatch is printed with what the picture holds instead; the exit code is 0 only when all hold.

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr int TOLERANCE = 24;
// Colours are counted on a sparse grid: enough to tell a drawn frame from a blank one.
constexpr int SAMPLE_STEP = 3;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Uint32 At(const SDL_Surface& picture, int x, int y) {
    return static_cast<const Uint32*>(picture.pixels)[y * picture.pitch / 4 + x] & 0xFFFFFFu;
}

std::size_t Colours(const SDL_Surface& picture) {
    std::set<Uint32> seen;
    for (int y = 0; y < picture.h; y += SAMPLE_STEP) {
        for (int x = 0; x < picture.w; x += SAMPLE_STEP) {
            seen.insert(At(picture, x, y));
        }
    }
    return seen.size();
}

bool Near(Uint32 actual, Uint32 expected) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > TOLERANCE) {
            return false;
        }
    }
    return true;
}

// "X,Y=RRGGBB"
bool CheckSpot(const SDL_Surface& picture, const std::string& spot) {
    int x = -1;
    int y = -1;
    unsigned expected = 0;
    if (std::sscanf(spot.c_str(), "%d,%d=%6x", &x, &y, &expected) != 3 || x < 0 || y < 0 || x >= picture.w ||
        y >= picture.h) {
        std::printf("picture_probe: bad spot '%s'\n", spot.c_str());
        return false;
    }
    const Uint32 actual = At(picture, x, y);
    if (!Near(actual, expected)) {
        std::printf("picture_probe: at %d,%d expected %06x, the picture shows %06x\n", x, y, expected,
                    actual);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::printf("usage: picture_probe FILE WIDTH HEIGHT MIN_COLOURS [X,Y=RRGGBB]...\n");
        return 2;
    }
    Surface loaded(IMG_Load(argv[1]), SDL_FreeSurface);
    Surface picture(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr,
                    SDL_FreeSurface);
    if (!picture) {
        std::printf("picture_probe: couldn't read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    bool holds = true;
    if (picture->w != std::atoi(argv[2]) || picture->h != std::atoi(argv[3])) {
        std::printf("picture_probe: %s is %d x %d, expected %s x %s\n", argv[1], picture->w, picture->h,
                    argv[2], argv[3]);
        holds = false;
    }
    const std::size_t colours = Colours(*picture);
    if (colours < std::strtoul(argv[4], nullptr, 10)) {
        std::printf("picture_probe: %s shows only %zu colours, expected at least %s\n", argv[1], colours,
                    argv[4]);
        holds = false;
    }
    for (int i = 5; i < argc; ++i) {
        holds = CheckSpot(*picture, argv[i]) && holds;
    }
    return holds ? 0 : 1;
}
