/*
 * Plays a generated ramp clip through SdlAudioDevice and checks the outcome in SDL_mixer's own
 * state. The fixture writes the clip before it opens the device on that folder. Play hands back a
 * voice, ChannelOf turns it into a mixer channel, and the tests then ask the mixer for that
 * channel's volume, pause, fade or chunk. Chunk contents are compared with the sound bank's copy
 * of the clip, which works because its frames can be told apart.
 */
#include "platform/backend/sdl/SdlAudioDevice.h"

#include "SdlTestContent.h"
#include "platform/services/Log.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SdlAudioDevice;
using Platform::VoiceId;

constexpr int RATE = SdlAudioDevice::FREQUENCY;
constexpr int SECONDS = 5;
constexpr std::size_t FRAME_BYTES = 4; // 16-bit stereo, as the mixer opens

// Shifts the bytes out lowest first, so the file is the same whatever the host's byte order:
// 0x1234 in two bytes becomes 34 12.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(char((value >> (8 * i)) & 0xFF));
    }
}

// 16-bit stereo PCM whose every frame differs, so a test can tell where a chunk starts.
std::string RampWav(int frames) {
    std::string wav = "RIFF";
    const std::uint32_t dataBytes = std::uint32_t(frames) * FRAME_BYTES;
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
    // data header make 36, then the samples.
    PutLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2); // PCM
    PutLittleEndian(wav, 2, 2);
    // From here the header must agree with itself: frames per second, bytes per second, bytes per
    // frame, then bits per sample.
    PutLittleEndian(wav, RATE, 4);
    PutLittleEndian(wav, RATE * FRAME_BYTES, 4);
    PutLittleEndian(wav, FRAME_BYTES, 2);
    PutLittleEndian(wav, 16, 2);
    wav += "data";
    PutLittleEndian(wav, dataBytes, 4);
    for (int i = 0; i < frames; ++i) {
        // The left sample counts up and the right one counts the wraps, so frame 30001 is (1, 1)
        // while frame 1 is (1, 0). Staying below 30000 keeps the left sample positive in 16 signed
        // bits.
        PutLittleEndian(wav, std::uint32_t(i % 30000), 2);
        PutLittleEndian(wav, std::uint32_t(i / 30000), 2);
    }
    return wav;
}

// Copies the sample out because abuf is a plain byte pointer. The frame must lie inside the chunk;
// there is no bounds check.
int LeftSample(const Mix_Chunk& chunk, std::size_t frame) {
    Sint16 sample = 0;
    std::memcpy(&sample, chunk.abuf + frame * FRAME_BYTES, sizeof(sample));
    return sample;
}

// SDL's dummy driver stands in for a sound card, so these run on a build server too.
class SdlAudioDeviceTest : public SdlTest::TestContent {
protected:
    // The order matters: the base gives the folder, the clip must be in it before it is played,
    // and SDL reads the driver hint when audio is initialised.
    void SetUp() override {
        TestContent::SetUp();
        ASSERT_TRUE(Platform::Files::WriteAtomic(Root() / "sound" / "ramp.wav", RampWav(RATE * SECONDS)));
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        device = SdlAudioDevice::Open(Root() / "sound");
        ASSERT_NE(device, nullptr);
        // SDL_mixer marks a paused channel with the tick count it was paused at, and a pause in SDL's
        // first millisecond is marked 0, not paused; a game never pauses that soon, a test might.
        while (SDL_GetTicks64() == 0) {
            SDL_Delay(1);
        }
    }
    void TearDown() override {
        device.reset();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        TestContent::TearDown();
    }

    // Gives -1 for a voice that holds no channel. Many SDL_mixer calls read -1 as all channels, so
    // check the result before relying on it.
    int ChannelOf(VoiceId voice) const { return device->ChannelOf(voice).value_or(-1); }
    // The voice must hold a channel, since the chunk pointer is dereferenced unchecked.
    const Mix_Chunk& Playing(VoiceId voice) const { return *Mix_GetChunk(ChannelOf(voice)); }
    const Mix_Chunk& Clip() const { return *device->Sounds().Get("ramp", 1); }

    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, PlaysOnAChannelAtItsVolumeAndStops) {
    // A one-shot from its start comes in at once; a loop fades in over a few milliseconds.
    const VoiceId voice = device->Play("ramp", 0.5f, 1, false, 0);
    ASSERT_NE(voice, 0u);
    const int channel = ChannelOf(voice);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Playing(channel), 1);
    // A volume of -1 only asks for the current value. Half of the mixer's 128 is 64.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    device->SetVolume(voice, 3);
    // Asking for 3 ends at full volume, 128, not at three times that.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    device->SetPaused(voice, true);
    EXPECT_EQ(Mix_Paused(channel), 1);
    device->SetPaused(voice, false);
    EXPECT_EQ(Mix_Paused(channel), 0);
    device->Stop(voice);
    // Faded out rather than cut mid-wave, and the voice no longer reaches the channel.
    EXPECT_TRUE(Mix_Playing(channel) == 0 || Mix_FadingChannel(channel) == MIX_FADING_OUT);
    EXPECT_FALSE(device->ChannelOf(voice).has_value());
}

TEST_F(SdlAudioDeviceTest, ALoopAndAResumedClipFadeInWhileAFreshOneShotDoesNot) {
    // The three calls differ only in the loop flag and the offset, so a difference in fading comes
    // from those alone.
    const int loop = ChannelOf(device->Play("ramp", 1, 1, true, 0));
    const int resumed = ChannelOf(device->Play("ramp", 1, 1, false, 1.0));
    const int fresh = ChannelOf(device->Play("ramp", 1, 1, false, 0));
    EXPECT_EQ(Mix_FadingChannel(loop), MIX_FADING_IN);
    EXPECT_EQ(Mix_FadingChannel(resumed), MIX_FADING_IN);
    EXPECT_EQ(Mix_FadingChannel(fresh), MIX_NO_FADING);
}

TEST_F(SdlAudioDeviceTest, AVoiceWhoseChannelWentToAnotherSoundNoLongerReachesIt) {
    const VoiceId first = device->Play("ramp", 1, 1, true, 0);
    const int channel = ChannelOf(first);
    device->Stop(first);
    Mix_HaltChannel(channel); // its short fade-out over
    // The quarter volume is a marker: if the old voice's SetVolume below got through, the channel
    // would read 128 instead of 32.
    const VoiceId second = device->Play("ramp", 0.25f, 1, false, 0);
    ASSERT_EQ(ChannelOf(second), channel) << "the freed channel is taken again";
    device->Stop(first);
    device->SetVolume(first, 1);
    device->SetPaused(first, true);
    EXPECT_EQ(Mix_Playing(channel), 1);
    EXPECT_EQ(Mix_Paused(channel), 0);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
    EXPECT_FALSE(device->ChannelOf(first).has_value());
}

TEST_F(SdlAudioDeviceTest, WhenEveryChannelIsBusyANewSoundIsRefused) {
    // Loops don't end by themselves, so no channel comes free while the rest are being filled.
    for (int i = 0; i < SdlAudioDevice::CHANNELS; ++i) {
        ASSERT_NE(device->Play("ramp", 1, 1, true, 0), 0u) << "sound " << i;
    }
    EXPECT_EQ(device->Play("ramp", 1, 1, true, 0), 0u);
}

TEST_F(SdlAudioDeviceTest, AClipThatCannotBeReadIsReportedOnce) {
    ASSERT_TRUE(Platform::Files::WriteAtomic(Root() / "sound" / "noise.wav", "not a wave file"));
    // An absent file, a file with the wrong content and a name that climbs out of the folder. Each
    // gets its own capture, so the count starts again at zero.
    for (const char* clip : {"no_such_clip", "noise", "../ramp"}) {
        LogCapture log;
        // Three attempts and one error: the failure has to be remembered between calls.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(device->Play(clip, 1, 1, false, 0), 0u) << clip;
        }
        ASSERT_EQ(log.CountOf(LogLevel::Error), 1u) << clip;
        EXPECT_TRUE(log.Contains(LogLevel::Error, clip));
    }
}

TEST_F(SdlAudioDeviceTest, AnOffsetStartsPartWayThroughTheClip) {
    const VoiceId voice = device->Play("ramp", 1, 1, false, 2.0);
    ASSERT_NE(voice, 0u);
    // Two seconds of frames, in bytes. A one-shot's chunk is shortened by that much, leaving three
    // of the five seconds.
    const std::size_t skipped = std::size_t(2 * RATE) * FRAME_BYTES;
    ASSERT_EQ(Playing(voice).alen, Clip().alen - skipped);
    // Sixteen frames are enough to prove the position, as no two frames of the ramp are alike.
    EXPECT_EQ(std::memcmp(Playing(voice).abuf, Clip().abuf + skipped, FRAME_BYTES * 16), 0);
    EXPECT_EQ(device->Play("ramp", 1, 1, false, SECONDS + 0.5), 0u) << "past the end plays nothing";
}

TEST_F(SdlAudioDeviceTest, ALoopStartedPartWayWrapsToTheStart) {
    const VoiceId voice = device->Play("ramp", 1, 1, true, SECONDS + 1.0); // one second into the second lap
    ASSERT_NE(voice, 0u);
    const Mix_Chunk& played = Playing(voice);
    const std::size_t second = std::size_t(RATE) * FRAME_BYTES;
    // A loop keeps its full length, because the skipped part has to come round again. The offset
    // of 6 seconds in a 5-second clip leaves 1.
    ASSERT_EQ(played.alen, Clip().alen);
    EXPECT_EQ(std::memcmp(played.abuf, Clip().abuf + second, FRAME_BYTES * 16), 0);
    // Four seconds in, the chunk has reached the clip's end and carries on with its first second.
    EXPECT_EQ(std::memcmp(played.abuf + (Clip().alen - second), Clip().abuf, FRAME_BYTES * 16), 0);
}

TEST_F(SdlAudioDeviceTest, EachPitchIsResampledOnceToTheHundredth) {
    Platform::SoundBank& sounds = device->Sounds();
    const Mix_Chunk* normal = sounds.Get("ramp", 1);
    const Mix_Chunk* higher = sounds.Get("ramp", 2);
    const Mix_Chunk* lower = sounds.Get("ramp", 0.5f);
    // The earlier clips are read after later ones were made, so the bank must keep their chunks in
    // place.
    ASSERT_TRUE(normal && higher && lower);
    EXPECT_EQ(higher->alen, normal->alen / 2);
    EXPECT_EQ(lower->alen, normal->alen * 2);
    // Twice as fast: the ramp climbs two steps a frame, from the very first frame on.
    EXPECT_NEAR(LeftSample(*higher, 1000), 2000, 4);
    EXPECT_NEAR(LeftSample(*lower, 1000), 500, 4);
    // Comparing pointers shows that no second copy was made: 2.004 rounds to 2.00 and 1.003 to
    // 1.00.
    EXPECT_EQ(sounds.Get("ramp", 2.004f), higher);
    EXPECT_EQ(sounds.Get("ramp", 1.003f), normal);
    // Pitches above the highest share the highest one's clip.
    EXPECT_EQ(sounds.Get("ramp", 100), sounds.Get("ramp", Platform::SoundBank::HIGHEST_PITCH));
    const VoiceId voice = device->Play("ramp", 1, 2, true, 0);
    EXPECT_EQ(Playing(voice).alen, higher->alen);
}

TEST(SdlAudioDeviceOpen, WithoutASoundDeviceSaysSoOnceAndOpensNothing) {
    LogCapture log;
    // SDL knows no driver of this name, so opening audio fails on any machine.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    EXPECT_EQ(SdlAudioDevice::Open("/nonexistent"), nullptr);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    // Counting all lines, not just the Info ones, also rules out an error beside the message.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "plays silently"));
}

} // namespace
