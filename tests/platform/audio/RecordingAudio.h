/*
 * Turns each device call into one line of text, kept in the order of the calls until Take hands
 * the lines over and empties the log. The back-end owns that device and supplies fixed values, a
 * 1/60 s frame and a 540 by 960 screen, so results do not depend on the machine. Events that a
 * test queues reach the engine when it polls.
 */
#pragma once
// A back-end whose audio device writes down every call, so tests see exactly what the sources ask
// the device to do; everything else behaves like the headless back-end.

#include "platform/backend/Backend.h"
#include "platform/text/ApproximateFontMetrics.h"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace AudioTest {

using Calls = std::vector<std::string>;

class RecordingAudioDevice final : public Platform::IAudioDevice {
public:
    Platform::VoiceId Play(const std::string& clipName, float volume, float pitch, bool loop,
                           double offsetSeconds) override {
        // Counting up before use makes the first voice #1, and numbers are not used again, even
        // after Stop or Take.
        ++lastVoice;
        // The g format drops trailing zeros and rounds to six significant digits, so a float
        // volume of 0.4 is logged as "0.4" and 1.0 as "1".
        calls.push_back(fmt::format("play {} #{} volume {:g} pitch {:g}{} at {:g}", clipName, lastVoice,
                                    volume, pitch, loop ? " loop" : "", offsetSeconds));
        return lastVoice;
    }
    void Stop(Platform::VoiceId voice) override { calls.push_back(fmt::format("stop #{}", voice)); }
    void SetPaused(Platform::VoiceId voice, bool paused) override {
        calls.push_back(fmt::format("{} #{}", paused ? "pause" : "resume", voice));
    }
    void SetVolume(Platform::VoiceId voice, float volume) override {
        calls.push_back(fmt::format("volume #{} {:g}", voice, volume));
    }

    // The calls made since the last look.
    Calls Take() { return std::exchange(calls, {}); }

private:
    Calls calls;
    Platform::VoiceId lastVoice = 0;
};

class RecordingBackend final : public Platform::Backend {
public:
    void PollEvents(Platform::Engine& engine) override { DeliverQueued(engine); }
    double NextFrameDelta() override { return 1.0 / 60.0; }
    void Present(Platform::Engine&) override {}
    Platform::Vector2 ScreenSize() const override { return {540, 960}; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    const Platform::IFontMetrics& Fonts() const override { return fonts; }
    Platform::IAudioDevice& Audio() override { return device; }

    RecordingAudioDevice device;

private:
    Platform::ApproximateFontMetrics fonts;
};

} // namespace AudioTest
