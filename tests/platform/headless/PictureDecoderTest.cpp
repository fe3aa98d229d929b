/*
 * Checks the headless backend's picture decoding on small embedded pictures: exact pixels for a
 * PNG, near ones for a JPEG, and a refusal with a reason for damaged or too large input. Decoded
 * pixels are read through one helper that picks a colour by position.
 */
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/render/TestPictures.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

using Rgba = std::array<int, 4>;

Rgba At(const Platform::PixelImage& image, int x, int y) {
    // Pixels lie row by row, four bytes each: in a picture 2 wide, (1, 1) starts at byte (1 * 2 +
    // 1) * 4 = 12. Both coordinates must lie inside the picture.
    const auto at = std::size_t(y * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

TEST(HeadlessPictures, APngDecodesToItsExactPixels) {
    const Platform::HeadlessBackend backend;
    std::string error;
    const auto image = backend.DecodeImage(TestPictures::QUAD_PNG, 4096, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 2);
    ASSERT_EQ(image->height, 2);
    EXPECT_EQ(At(*image, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(*image, 1, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(*image, 0, 1), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(*image, 1, 1), (Rgba{255, 255, 255, 128}));
}

TEST(HeadlessPictures, AJpegDecodesOpaqueWithinRoundingOfItsColours) {
    const Platform::HeadlessBackend backend;
    std::string error;
    const auto image = backend.DecodeImage(TestPictures::HALVES_JPEG, 4096, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 16);
    ASSERT_EQ(image->height, 8);
    // Only the four corners are sampled, as JPEG blurs colours where they meet.
    for (int y : {0, 7}) {
        for (const auto& [x, expected] :
             {std::pair{0, Rgba{255, 0, 0, 255}}, std::pair{15, Rgba{0, 0, 255, 255}}}) {
            const Rgba pixel = At(*image, x, y);
            for (std::size_t channel = 0; channel < 4; ++channel) {
                // JPEG is lossy, so a red of 251 still passes for 255.
                EXPECT_NEAR(pixel[channel], expected[channel], 4) << x << "," << y << " channel " << channel;
            }
        }
    }
}

TEST(HeadlessPictures, BrokenOrOversizedPicturesAreRefusedWithAReason) {
    std::vector<TestPictures::Refused> cases = TestPictures::BrokenOrOversized();
    // Beyond SDL_image: it fills out a JPEG cut in its data in grey, which the fetcher refuses before.
    cases.push_back({"JPEG cut in its data", TestPictures::CutShort(TestPictures::HALVES_JPEG, 630), 4096});
    const Platform::HeadlessBackend backend;
    for (const TestPictures::Refused& refused : cases) {
        std::string error;
        EXPECT_FALSE(backend.DecodeImage(refused.bytes, refused.maxSide, error)) << refused.what;
        // The message has to be filled in too, not just the result left empty.
        EXPECT_FALSE(error.empty()) << refused.what;
    }
}

} // namespace
