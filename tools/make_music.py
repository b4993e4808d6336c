#!/usr/bin/env python3
"""Synthesises the stand's background tune: a marimba melody over a strummed ukulele, a soft plucked
bass and a quiet shaker, 16 bars at 105 beats a minute in C major (about 36.6 seconds).

Writes one dry loop, 22.05 kHz mono 16-bit, to the path given (tools/make_sounds.sh adds the room and
the final level with sox and writes assets/Sounds/Music.wav). Every note is placed on a circular
buffer exactly one loop long, so the tails of the last bar ring on into the first: the file repeats
without a seam. The random parts (the ukulele's pluck, small timing and loudness variations) come
from a fixed seed, so the output is the same on every run.

Only the Python standard library is used:  tools/make_music.py OUT.wav
"""

import argparse
import array
import math
import random
import wave

RATE = 22050
BPM = 105
BEAT = RATE * 60 // BPM  # 12600 samples: the loop is a whole number of samples
EIGHTH = BEAT // 2
BAR = 4 * BEAT
BARS = 16
LENGTH = BARS * BAR
SWING = 0.08  # share of a beat by which off-beat eighths are late: a lazy, relaxed feel

# One chord per bar; the last bar's G7 leads back to the first bar's C at the loop point.
CHORDS = ["C", "Am", "F", "G", "C", "Am", "Dm", "G7", "F", "G", "Em", "Am", "Dm", "G", "C", "G7"]

# Ukulele voicings in the reentrant G-C-E-A tuning, strings in strumming order (MIDI notes).
VOICINGS = {
    "C": [67, 60, 64, 72],
    "Am": [69, 60, 64, 69],
    "F": [69, 60, 65, 69],
    "G": [67, 62, 67, 71],
    "G7": [67, 62, 65, 71],
    "Dm": [69, 62, 65, 69],
    "Em": [67, 64, 67, 71],
}
# Bass: the chord's root and fifth, an octave and a half below the ukulele.
BASS = {"C": (48, 55), "Am": (45, 52), "F": (41, 48), "G": (43, 50), "G7": (43, 50), "Dm": (50, 45), "Em": (40, 47)}

# The melody, one bar a line: (start, length, MIDI note), start and length in eighths of the bar.
MELODY = [
    [(0, 2, 76), (2, 2, 79), (4, 1, 81), (5, 1, 79), (6, 2, 76)],
    [(0, 2, 72), (2, 1, 74), (3, 1, 76), (4, 2, 74), (6, 2, 72)],
    [(0, 2, 69), (2, 2, 72), (4, 2, 77), (6, 1, 76), (7, 1, 74)],
    [(0, 3, 74), (4, 2, 71), (6, 2, 67)],
    [(0, 2, 76), (2, 2, 79), (4, 2, 84), (6, 1, 83), (7, 1, 81)],
    [(0, 2, 79), (2, 2, 76), (4, 4, 81)],
    [(0, 1, 77), (1, 1, 76), (2, 2, 74), (4, 2, 77), (6, 2, 81)],
    [(0, 3, 79), (4, 2, 77), (6, 2, 74)],
    [(0, 2, 72), (2, 2, 77), (4, 2, 81), (6, 1, 79), (7, 1, 77)],
    [(0, 2, 74), (2, 2, 79), (4, 2, 83), (6, 1, 81), (7, 1, 79)],
    [(0, 2, 76), (2, 2, 79), (4, 4, 83)],
    [(0, 2, 84), (2, 1, 83), (3, 1, 81), (4, 4, 76)],
    [(0, 2, 77), (2, 2, 81), (4, 2, 86), (6, 1, 84), (7, 1, 81)],
    [(0, 2, 83), (2, 2, 79), (4, 2, 74), (6, 2, 79)],
    [(0, 2, 76), (2, 1, 74), (3, 1, 72), (4, 2, 79), (6, 2, 76)],
    [(0, 4, 74), (6, 2, 71)],
]

# The island strum: down, down-up, up, down-up (eighths of the bar, True for a down stroke).
STRUM = [(0, True), (2, True), (3, False), (5, False), (6, True), (7, False)]
STRUM_SPREAD = 0.012  # seconds between strings within one stroke

rng = random.Random(20240617)


def freq(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def onset(bar, eighth):
    """Sample position of an eighth of a bar, with the off-beats swung."""
    position = bar * BAR + eighth * EIGHTH
    if eighth % 2 == 1:
        position += int(SWING * BEAT)
    return position


def humanise(position, spread=0.006):
    return position + int(rng.uniform(-spread, spread) * RATE)


def marimba(note, seconds=1.6):
    """A struck bar: the fundamental and the marimba's tuned overtones (about 4 and 10 times), each
    dying away faster than the one below, with a two-millisecond onset."""
    f = freq(note)
    count = int(seconds * RATE)
    partials = [(1.0, 1.0, 0.55), (3.93, 0.22, 0.12), (9.8, 0.06, 0.03)]
    partials = [(ratio, amp, tau) for ratio, amp, tau in partials if ratio * f < RATE * 0.45]
    out = array.array("f", bytes(4 * count))
    attack = int(0.002 * RATE)
    for ratio, amp, tau in partials:
        step = 2.0 * math.pi * ratio * f / RATE
        fall = math.exp(-1.0 / (tau * RATE))
        level = amp
        for i in range(count):
            out[i] += level * math.sin(step * i)
            level *= fall
    for i in range(attack):
        out[i] *= i / attack
    return out


def pluck(note, seconds, decay, softness):
    """A Karplus-Strong string: a burst of smoothed noise circulating in a delay line one period long
    (read with a fractional delay, so the pitch is exact), each pass through a two-tap average that
    dulls the upper harmonics first, as a nylon string does."""
    f = freq(note)
    count = int(seconds * RATE)
    period = RATE / f - 0.5  # the two-tap average itself delays by half a sample
    whole = int(period)
    frac = period - whole
    burst = [rng.uniform(-1.0, 1.0) for _ in range(whole + 2)]
    for _ in range(softness):
        burst = [0.5 * (burst[i] + burst[i - 1]) for i in range(len(burst))]
    mean = sum(burst) / len(burst)
    y = [b - mean for b in burst]
    gain = math.exp(-1.0 / (decay * f))
    for n in range(len(y), count):
        a = y[n - whole] * (1.0 - frac) + y[n - whole - 1] * frac
        b = y[n - whole - 1] * (1.0 - frac) + y[n - whole - 2] * frac
        y.append(gain * 0.5 * (a + b))
    peak = max(abs(v) for v in y) or 1.0
    return array.array("f", (v / peak for v in y))


def shaker(seconds=0.07):
    """A grain of bright noise: differenced white noise with a quick rise and a longer fall."""
    count = int(seconds * RATE)
    out = array.array("f", bytes(4 * count))
    previous = 0.0
    for i in range(count):
        white = rng.uniform(-1.0, 1.0)
        t = i / count
        envelope = min(1.0, t / 0.15) * (1.0 - t) ** 2
        out[i] = (white - previous) * 0.5 * envelope
        previous = white
    return out


def add(buffer, sound, start, gain, length=None, release=0.03):
    """Adds a sound to the circular buffer from start, wrapping past the end; with a length, the sound
    is damped after it over release seconds (a string touched again, a bar held by the mallet)."""
    count = len(sound)
    fade = 0
    if length is not None and length < count:
        fade = int(release * RATE)
        count = min(count, length + fade)
    size = len(buffer)
    for i in range(count):
        value = sound[i] * gain
        if fade and i >= length:
            value *= 1.0 - (i - length) / fade
        buffer[(start + i) % size] += value


def melody(music):
    bars = {}
    for bar, notes in enumerate(MELODY):
        for start, _, note in notes:
            if note not in bars:
                bars[note] = marimba(note)
            velocity = rng.uniform(0.85, 1.0) * (0.92 if start % 2 else 1.0)
            add(music, bars[note], humanise(onset(bar, start)), 0.42 * velocity)


def ukulele(music):
    strings = {}
    for bar, chord in enumerate(CHORDS):
        for index, (eighth, down) in enumerate(STRUM):
            stroke = onset(bar, eighth)
            # The string rings until the next stroke (the next bar's first one for the last stroke).
            following = STRUM[index + 1][0] if index + 1 < len(STRUM) else 8
            ring = onset(bar, following) - stroke
            voicing = VOICINGS[chord] if down else list(reversed(VOICINGS[chord]))[:3]
            loudness = (0.30 if down else 0.19) * rng.uniform(0.85, 1.0)
            if eighth == 0:
                loudness *= 1.15
            for order, note in enumerate(voicing):
                key = (note, rng.randrange(2))
                if key not in strings:
                    strings[key] = pluck(note, 1.4, decay=0.55, softness=3)
                delay = int(order * STRUM_SPREAD * RATE)
                add(music, strings[key], humanise(stroke + delay, 0.003), loudness, length=ring - delay)


def bass(music):
    strings = {}
    for bar, chord in enumerate(CHORDS):
        root, fifth = BASS[chord]
        for eighth, note, length, gain in [(0, root, 3, 0.6), (3, root, 1, 0.36), (4, fifth, 3, 0.54)]:
            if note not in strings:
                strings[note] = pluck(note, 1.2, decay=0.45, softness=6)
            add(music, strings[note], humanise(onset(bar, eighth), 0.003), gain, length=length * EIGHTH)


def percussion(music):
    grains = [shaker() for _ in range(4)]
    for bar in range(BARS):
        for eighth in range(8):
            gain = 0.12 if eighth % 2 else 0.07
            add(music, grains[rng.randrange(len(grains))], humanise(onset(bar, eighth), 0.004), gain)


PARTS = [melody, ukulele, bass, percussion]


def render(parts=PARTS):
    music = array.array("f", bytes(4 * LENGTH))
    for part in parts:
        part(music)
    return music


def write(path, samples):
    peak = max(abs(v) for v in samples) or 1.0
    scale = 0.89 * 32767 / peak  # -1 dBFS; the room and the final level come after
    data = array.array("h", (int(round(v * scale)) for v in samples))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data.tobytes())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", help="the dry loop to write (WAV)")
    args = parser.parse_args()
    write(args.out, render())


if __name__ == "__main__":
    main()
