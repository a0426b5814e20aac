#!/usr/bin/env python3
"""Writes the game's small placeholder clips into assets/audio/ (deterministic: same bytes
on every run). 8 kHz, 8-bit mono PCM keeps them tiny. Run: python3 tools/gen_audio.py"""
import math
import os
import struct
import wave

RATE = 8000
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "audio")

# name: list of (frequency Hz, seconds) notes, each with a short fade at both ends.
CLIPS = {
    "bm_music_menu_1.wav": [(262, 0.4), (330, 0.4), (392, 0.4), (523, 0.8)],
    "bm_music_menu_2.wav": [(392, 0.4), (349, 0.4), (330, 0.4), (262, 0.8)],
    "bm_sfx_tap.wav": [(880, 0.05)],
    "bm_sfx_loot.wav": [(660, 0.08), (990, 0.12)],
    "bm_sfx_swap.wav": [(523, 0.12), (392, 0.12), (784, 0.12)],
}


def samples(notes):
    out = bytearray()
    for freq, seconds in notes:
        n = int(RATE * seconds)
        fade = max(1, min(n // 4, RATE // 100))
        for i in range(n):
            env = min(1.0, i / fade, (n - 1 - i) / fade)
            value = 0.4 * env * math.sin(2 * math.pi * freq * i / RATE)
            out.append(128 + int(round(value * 127)))
    return bytes(out)


def thunder(seconds=0.9, seed=7):
    """A crack of lightning: a sharp burst of noise that rolls off into a low rumble. A fixed
    linear congruential generator keeps the bytes the same on every run."""
    out = bytearray()
    state = seed
    low = 0.0
    n = int(RATE * seconds)
    for i in range(n):
        state = (1103515245 * state + 12345) & 0x7FFFFFFF
        white = state / 0x3FFFFFFF - 1.0
        t = i / RATE
        # The crack is the bright noise of the first tenth of a second; the rumble is the
        # same noise smoothed, dying away to the end.
        low += (white - low) * 0.08
        crack = white * max(0.0, 1.0 - t / 0.1)
        rumble = low * 2.5 * math.exp(-3.0 * t)
        fade = min(1.0, (n - 1 - i) / (RATE // 50))
        value = max(-1.0, min(1.0, 0.5 * crack + 0.6 * rumble)) * fade
        out.append(128 + int(round(value * 127)))
    return bytes(out)


def main():
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, "bm_sfx_lightning.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(thunder())
    for name, notes in CLIPS.items():
        with wave.open(os.path.join(OUT, name), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(1)
            w.setframerate(RATE)
            w.writeframes(samples(notes))


if __name__ == "__main__":
    main()
