/*
 * Checks the recipes in the content's sound folder rather than made-up ones: that a fixed list of
 * clip names is present, that clips which don't loop are short and loud enough, and that the
 * dungeon ambient is a long, dark stereo loop with a clean seam. The tests share one map of
 * recipes by name, which Shipped() fills on its first call. A recipe that can't be read is left
 * out of that map, and its failure lands in whichever test happened to call Shipped() first.
 */
#include "SoundTest.h"
#include "tools/soundgen/RecipeReader.h"
#include "tools/soundgen/Synthesizer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using SoundGen::Recipe;
using SoundGen::SAMPLE_RATE;

const fs::path RECIPES = fs::path(GLOOMHALL_CONTENT_DIR) / "sound";

// Every recipe the game ships, read as the build reads them.
const std::map<std::string, Recipe>& Shipped() {
    static const std::map<std::string, Recipe> recipes = [] {
        std::map<std::string, Recipe> read;
        for (const auto& entry : fs::directory_iterator(RECIPES)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            SoundGen::RecipeReader reader(entry.path().string());
            const auto recipe = reader.Read(text.str());
            EXPECT_TRUE(recipe) << (reader.Errors().empty() ? "" : reader.Errors().front().Text());
            if (recipe) {
                read.emplace(recipe->name, *recipe);
            }
        }
        return read;
    }();
    return recipes;
}

TEST(ShippedSounds, EverySoundTheGameAsksForHasARecipe) {
    std::set<std::string> names;
    for (const auto& [name, recipe] : Shipped()) {
        names.insert(name);
    }
    for (const char* wanted :
         {"ui_tap",         "ui_open",        "ui_close",    "door_open",    "footstep",
          "monster_growl",  "monster_attack", "player_hurt", "player_death", "dagger_hit",
          "crossbow_shot",  "heart_pickup",   "key_pickup",  "chest_open",   "lantern",
          "flute_teleport", "sense_danger",   "sense_safe",  "level_won",    "level_lost",
          "ambient_dungeon"}) {
        EXPECT_TRUE(names.contains(wanted)) << wanted;
    }
}

TEST(ShippedSounds, EffectsAreShortAndHeard) {
    for (const auto& [name, recipe] : Shipped()) {
        if (recipe.loop) {
            continue;
        }
        EXPECT_LE(recipe.duration, 4.0) << name;
        // Rendering scales a clip to its recipe's own peak, so this fails for a recipe that asks
        // for a peak of 0.4 or less.
        EXPECT_GT(SoundGen::Synthesizer::Render(recipe).Peak(), 0.4f) << name;
    }
    // at() throws when the recipe is absent, which fails the test instead of reading a made-up
    // entry.
    EXPECT_LE(Shipped().at("ui_tap").duration, 0.1);
}

TEST(ShippedSounds, TheDungeonAmbientIsALongDarkStereoLoopThatJoinsUp) {
    const Recipe& ambient = Shipped().at("ambient_dungeon");
    ASSERT_TRUE(ambient.loop);
    EXPECT_GE(ambient.duration, 30.0);
    EXPECT_LE(ambient.duration, 60.0);
    const SoundGen::Sound sound = SoundGen::Synthesizer::Render(ambient);
    ASSERT_EQ(sound.channels, 2);
    for (int channel = 0; channel < 2; ++channel) {
        std::vector<double> samples;
        // Samples are interleaved, left then right, so every second one from `channel` on belongs
        // to it.
        for (std::size_t i = static_cast<std::size_t>(channel); i < sound.samples.size(); i += 2) {
            samples.push_back(sound.samples[i]);
        }
        EXPECT_TRUE(SoundTest::MeasureSeam(samples).Seamless()) << "channel " << channel;
        // Dark: from one sample to the next it barely moves, as low drones and muffled wind do.
        double steps = 0;
        double level = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            steps += (samples[i] - samples[i - 1]) * (samples[i] - samples[i - 1]);
            level += samples[i] * samples[i];
        }
        // For a pure sine this ratio is about 2 * pi * f / 44100, so 0.05 corresponds to a tone
        // near 350 Hz.
        EXPECT_LT(std::sqrt(steps / level), 0.05) << "channel " << channel;
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(ambient.duration * SAMPLE_RATE)));
    }
}

} // namespace
