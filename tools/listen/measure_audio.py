#!/usr/bin/env python3
"""Measures what the game sounds like, without ears.

  measure_audio.py recording FILE.raw   a recording of SDL's disk audio driver (16-bit stereo, 44.1 kHz):
                                        peak and RMS per 100 ms, clipped samples, clicks
  measure_audio.py clips DIR            every generated WAV in DIR: peak, RMS, and for loops the seam

A click is a jump between neighbouring samples far larger than the signal around it moves; a loop's
seam is the jump from its last sample back to its first. Levels are in dBFS.
"""
import array
import math
import os
import sys
import wave

FULL_SCALE = 32768.0
CLICK_RATIO = 8.0  # a jump this many times the local average step is a click
CLICK_FLOOR = 2000  # ...and at least this many steps of 16-bit, so the noise floor never counts


def db(value):
    return 20 * math.log10(value) if value > 0 else -120.0


def frames_of(samples, channels):
    return [samples[i::channels] for i in range(channels)]


def clicks(channel, rate):
    """Jumps that stand alone: far larger than the steps both before and after them, so the sharp
    onset of a sound (quiet before, loud after) is not counted, only a discontinuity."""
    found = []
    window = int(rate * 0.002)
    steps = [abs(channel[i] - channel[i - 1]) for i in range(1, len(channel))]
    for i in range(window, len(steps) - window - 1):
        if steps[i] <= CLICK_FLOOR:
            continue
        before = sum(steps[i - window:i]) / window
        after = sum(steps[i + 1:i + 1 + window]) / window
        if steps[i] > CLICK_RATIO * max(before, after, 1):
            found.append(i / rate)
    return found


def level(channel):
    if not channel:
        return -120.0, -120.0
    peak = max(abs(s) for s in channel) / FULL_SCALE
    rms = math.sqrt(sum(s * s for s in channel) / len(channel)) / FULL_SCALE
    return db(peak), db(rms)


def recording(path, rate=44100, channels=2):
    samples = array.array("h")
    with open(path, "rb") as file:
        samples.frombytes(file.read())
    left = frames_of(samples, channels)[0]
    block = rate // 10
    print(f"{len(left) / rate:.1f} s recorded")
    for start in range(0, len(left), block):
        peak, rms = level(left[start:start + block])
        if rms > -60:
            print(f"{start / rate:6.1f} s  peak {peak:6.1f} dB  rms {rms:6.1f} dB  " + "#" * int((rms + 60) / 2))
    clipped = sum(1 for s in samples if abs(s) >= 32767)
    print(f"clipped samples: {clipped}")
    for channel_index, channel in enumerate(frames_of(samples, channels)):
        times = clicks(channel, rate)
        print(f"channel {channel_index}: {len(times)} clicks" + (f" at {', '.join(f'{t:.3f}' for t in times[:10])}" if times else ""))


def clips(folder):
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".wav"):
            continue
        with wave.open(os.path.join(folder, name)) as wav:
            channels, rate = wav.getnchannels(), wav.getframerate()
            samples = array.array("h")
            samples.frombytes(wav.readframes(wav.getnframes()))
        left = frames_of(samples, channels)[0]
        peak, rms = level(left)
        seam = abs(left[-1] - left[0]) if left else 0
        step = sum(abs(left[i] - left[i - 1]) for i in range(1, min(len(left), 2000))) / 2000
        print(f"{name:24s} peak {peak:6.1f} dB  rms {rms:6.1f} dB  seam {seam:5d} (typical step {step:6.1f})"
              f"  clicks {len(clicks(left, rate))}")


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("recording", "clips"):
        sys.exit(__doc__)
    (recording if sys.argv[1] == "recording" else clips)(sys.argv[2])
