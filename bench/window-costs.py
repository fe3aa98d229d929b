#!/usr/bin/env python3
"""The window's own costs, on a display server without a screen (Xvfb):

- exec to the first drawn frame of the tutorial (`--level` makes it the first screen, and
  `--policy-accepted` skips the privacy step a fresh data folder would show first), against a bare
  SDL2 window presenting one frame, both timed in the same run (several starts each, alternating,
  the ratio taken pair by pair), with the art cache cold and warm;
- the CPU an idle tutorial keeps busy: user + system time from /proc/PID/stat over a stretch of
  seconds that begins a few seconds after the last input.

Run after `cmake --preset bench && cmake --build --preset bench --parallel 4`. Installs Xvfb through
scripts/ensure-packages.sh bench/packages.txt when it is missing. `window-costs.py --idle BINARY`
measures only the idle CPU of another build of the game, for a before-and-after figure.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "bench")
GAME = [os.path.join(BUILD, "gloomhall"), "--level", "ch_0_lvl_0", "--policy-accepted"]
BARE = [os.path.join(BUILD, "bench", "bare_sdl_window")]
STARTS = 7
IDLE_SETTLE_SECONDS = 5
IDLE_MEASURE_SECONDS = 10
DISPLAY = ":97"


def start_display():
    if not shutil.which("Xvfb"):
        subprocess.run([os.path.join(ROOT, "scripts", "ensure-packages.sh"),
                        os.path.join(ROOT, "bench", "packages.txt")], check=True)
    server = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    return server


def environment(cache):
    env = dict(os.environ, DISPLAY=DISPLAY, XDG_CACHE_HOME=cache, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    return env


def seconds_to_first_frame(command, env, marker):
    began = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        for line in process.stderr:
            if marker in line:
                return time.monotonic() - began
        raise RuntimeError(" ".join(command) + " ended before its first frame")
    finally:
        process.kill()
        process.wait()


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_share_of_a_core(env, data, game=GAME):
    process = subprocess.Popen(game + ["--data-dir", data], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        time.sleep(IDLE_SETTLE_SECONDS)
        before = cpu_seconds(process.pid)
        time.sleep(IDLE_MEASURE_SECONDS)
        return (cpu_seconds(process.pid) - before) / IDLE_MEASURE_SECONDS
    finally:
        process.kill()
        process.wait()


def idle_line(share):
    return (f"{share * 100:.1f}% of a core (user + system time over {IDLE_MEASURE_SECONDS} s, from "
            f"{IDLE_SETTLE_SECONDS} s after start, no input, Xvfb)")


def main():
    server = start_display()
    try:
        with tempfile.TemporaryDirectory() as scratch:
            cache = os.path.join(scratch, "cache")
            data = os.path.join(scratch, "data")
            env = environment(cache)
            if sys.argv[1:2] == ["--idle"]:
                share = idle_share_of_a_core(env, data, [sys.argv[2]] + GAME[1:])
                print(f"idle tutorial, {sys.argv[2]}: {idle_line(share)}")
                return 0
            game = GAME + ["--data-dir", data]
            cold = seconds_to_first_frame(game, env, "first frame")
            bare, warm = [], []
            for _ in range(STARTS):
                bare.append(seconds_to_first_frame(BARE, env, "first frame"))
                warm.append(seconds_to_first_frame(game, env, "first frame"))
            bare_ms = statistics.median(bare) * 1000
            warm_ms = statistics.median(warm) * 1000
            # Each start is set against the bare window's just before it, so a machine whose speed
            # drifts during the run moves both sides of a ratio alike.
            ratio = statistics.median(w / b for w, b in zip(warm, bare))
            print(f"exec to first frame: bare SDL2 window {bare_ms:.1f} ms (median of {STARTS})")
            print(f"exec to first frame: tutorial, art cache cold {cold * 1000:.1f} ms (one start)")
            print(f"exec to first frame: tutorial, art cache warm {warm_ms:.1f} ms (median of {STARTS}), "
                  f"{ratio:.2f} x the bare window (median of the {STARTS} pairs' ratios)")
            print(f"idle tutorial: {idle_line(idle_share_of_a_core(env, data))}")
            return 0
    finally:
        server.kill()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
