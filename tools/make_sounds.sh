#!/usr/bin/env bash
# Makes the game's sound effects with sox (apt-get install sox). The WAVs are committed under
# assets/Sounds; run this again only to change a sound.
set -euo pipefail
cd "$(dirname "$0")/../assets/Sounds"
fmt=(-r 44100 -b 16 -c 1)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A soft pop for buttons and landings: a sine falling in pitch, quick fade.
sox -n "${fmt[@]}" SimplePlop.wav synth 0.12 sine 900-260 fade q 0.004 0.12 0.09 gain -4
# Batter on a hot pan: pink noise above 1.5 kHz with a fast crackle; two seconds that loop.
sox -n "${fmt[@]}" Cooking.wav synth 2.0 pinknoise highpass 1500 lowpass 9000 tremolo 17 60 gain -14 fade t 0.02 2.0 0.02
# The cooking is done: a bell-like ding with an overtone.
sox -n "${fmt[@]}" "$tmp/a.wav" synth 0.7 sine 1320 fade l 0 0.7 0.68 gain -8
sox -n "${fmt[@]}" "$tmp/b.wav" synth 0.7 sine 2640 fade l 0 0.4 0.38 gain -16
sox -m "$tmp/a.wav" "$tmp/b.wav" CookingEnd.wav
# A dollop of batter: low filtered noise with a soft attack.
sox -n "${fmt[@]}" Pouring.wav synth 0.22 brownnoise lowpass 700 fade q 0.03 0.22 0.12 gain -2
# A topping shaker: bright noise chopped into grains.
sox -n "${fmt[@]}" Shaker.wav synth 0.2 whitenoise highpass 3500 tremolo 38 95 fade q 0.01 0.2 0.06 gain -10
# The customer is served: two rising chime notes.
sox -n "${fmt[@]}" "$tmp/c.wav" synth 0.16 sine 880 fade q 0.005 0.16 0.05 gain -6
sox -n "${fmt[@]}" "$tmp/d.wav" synth 0.42 sine 1318.5 fade q 0.005 0.42 0.3 gain -6
sox "$tmp/c.wav" "$tmp/d.wav" Validation.wav
