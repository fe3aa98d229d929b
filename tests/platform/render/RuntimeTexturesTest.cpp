/*
 * Tests a registry of pictures made at run time, where each entry lives as long as the hold
 * returned by Add. The cases pass a hold through scope exit, moves, an explicit release and a
 * second registration of the same name, then look the name up to see what survived. Ownership is
 * tied to one registration and not to the name alone.
 */
#include "platform/render/RuntimeTextures.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using Platform::PixelImage;
using Platform::RuntimeTexture;
using Platform::RuntimeTextures;

// Four bytes a pixel, all with the same value: a 3 x 2 picture takes 24 bytes.
PixelImage Filled(int width, int height, std::uint8_t value) {
    return {width, height, std::vector<std::uint8_t>(std::size_t(width * height) * 4, value)};
}

TEST(RuntimeTextures, APictureLastsAsLongAsItsHold) {
    RuntimeTextures textures;
    {
        const RuntimeTexture held = textures.Add("remote:1", Filled(3, 2, 7));
        EXPECT_EQ(held.Name(), "remote:1");
        EXPECT_EQ(held.Width(), 3);
        EXPECT_EQ(held.Height(), 2);
        ASSERT_NE(textures.Find("remote:1"), nullptr);
        EXPECT_EQ(textures.Find("remote:1")->image->rgba.size(), 24u);
        EXPECT_EQ(textures.Live(), 1u);
    }
    EXPECT_EQ(textures.Find("remote:1"), nullptr);
    EXPECT_EQ(textures.Live(), 0u);
}

TEST(RuntimeTextures, MovingAHoldMovesTheOwnershipAndReleasingEndsIt) {
    RuntimeTextures textures;
    RuntimeTexture first = textures.Add("a", Filled(1, 1, 1));
    RuntimeTexture moved = std::move(first);
    first.Release(); // an emptied hold releases nothing
    EXPECT_NE(textures.Find("a"), nullptr);
    EXPECT_EQ(moved.Name(), "a");

    RuntimeTexture other = textures.Add("b", Filled(1, 1, 2));
    other = std::move(moved); // "b" goes, "a" stays with its new holder
    EXPECT_EQ(textures.Find("b"), nullptr);
    EXPECT_NE(textures.Find("a"), nullptr);
    other.Release();
    EXPECT_EQ(textures.Live(), 0u);
    EXPECT_TRUE(other.Name().empty());
}

TEST(RuntimeTextures, RegisteringANameAgainReplacesItsPixelsAndTheOldHoldLetsGo) {
    RuntimeTextures textures;
    RuntimeTexture old = textures.Add("remote:1", Filled(1, 1, 10));
    // Both numbers are copied out before the name is registered again, so they can be compared
    // with the later ones.
    const std::uint64_t oldId = textures.Find("remote:1")->id;
    const std::uint64_t changes = textures.Changes();
    RuntimeTexture fresh = textures.Add("remote:1", Filled(2, 2, 20));
    EXPECT_NE(textures.Find("remote:1")->id, oldId) << "a drawn copy must see it is stale";
    EXPECT_GT(textures.Changes(), changes);
    // The old hold shares its name with the new entry, so releasing by name alone would remove the
    // wrong picture.
    old.Release();
    ASSERT_NE(textures.Find("remote:1"), nullptr) << "the old hold took the new pixels with it";
    EXPECT_EQ(textures.Find("remote:1")->image->rgba[0], 20);
    EXPECT_EQ(textures.Live(), 1u);
}

TEST(RuntimeTextures, AHoldMayOutliveTheBackEndsRegistry) {
    // Declared outside the block so that the registry is destroyed first and the release happens
    // after it.
    RuntimeTexture held;
    {
        RuntimeTextures textures;
        held = textures.Add("remote:1", Filled(1, 1, 0));
    }
    held.Release();
    EXPECT_TRUE(held.Name().empty());
}

} // namespace
