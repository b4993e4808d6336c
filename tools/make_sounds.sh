#!/usr/bin/env bash
# Makes the game's sounds with sox (apt-get install sox) and the background tune with
# tools/make_music.py (Python standard library). The WAVs are committed under assets/Sounds; run this
# again only to change a sound. The output is the same on every run: sox runs in repeatable mode (-R)
# and the grains of the sizzle, the ticks of the sprinkle and the coins of the till come from bash's
# random numbers with a fixed seed.
set -euo pipefail
tools="$(cd "$(dirname "$0")" && pwd)"
cd "$tools/../assets/Sounds"
fmt=(-r 44100 -b 16 -c 1)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
RANDOM=1789

# sx ARGS...: sox, repeatable and without dither, so every run writes the same bytes.
sx() { sox -R -D "$@"; }

# pick LOW HIGH: an integer from LOW to HIGH in REPLY (no subshell: a subshell would reseed RANDOM).
pick() { REPLY=$(($1 + RANDOM % ($2 - $1 + 1))); }

# seamless IN OUT LOOP FADE: a loop of LOOP seconds from IN (at least LOOP + FADE seconds long) that
# repeats without a seam: IN's last FADE seconds fade out over its first FADE seconds, so the loop
# ends exactly where it begins. Equal-power fades keep the level of noise-like sounds even.
seamless() {
  local in=$1 out=$2 loop=$3 fade=$4
  sx "$in" "$tmp/body.wav" trim "$fade" "$(awk "BEGIN { print $loop - $fade }")"
  sx "$in" "$tmp/out.wav" trim "$loop" "$fade" fade q 0 "$fade" "$fade"
  sx "$in" "$tmp/in.wav" trim 0 "$fade" fade q "$fade"
  sx -m -v 1 "$tmp/out.wav" -v 1 "$tmp/in.wav" "$tmp/joint.wav"
  sx "$tmp/body.wav" "$tmp/joint.wav" "$out"
}

# grains OUT SECONDS COUNT GAP_MIN GAP_MAX LEN_MIN LEN_MAX HP_MIN HP_MAX GAIN_MIN GAIN_MAX: a track of
# COUNT short bursts of bright noise with random gaps (ms), lengths (tenths of ms), high-pass corners
# (Hz) and levels (dB), made exactly SECONDS long.
grains() {
  local out=$1 seconds=$2 count=$3 parts=() i
  for ((i = 0; i < count; ++i)); do
    local gap len hp gain
    pick "$4" "$5"
    gap=$REPLY
    pick "$6" "$7"
    len=$REPLY
    pick "$8" "$9"
    hp=$REPLY
    pick "${10}" "${11}"
    gain=$REPLY
    parts+=("$tmp/grain$i.wav")
    sx -n "${fmt[@]}" "$tmp/grain$i.wav" synth "0.$(printf %04d "$len")" whitenoise gain -6 highpass "$hp" \
      fade q 0.0001 "0.$(printf %04d "$len")" "0.$(printf %04d $((len * 3 / 4)))" gain "$gain" pad "0.$(printf %03d "$gap")"
  done
  sx "${parts[@]}" "$tmp/track.wav"
  sx -n "${fmt[@]}" "$tmp/silence.wav" trim 0 "$seconds"
  sx -m -v 1 "$tmp/silence.wav" -v 1 "$tmp/track.wav" "$out" trim 0 "$seconds"
  rm -f "${parts[@]}"
}

# A soft pop for buttons and landings: a sine falling in pitch, quick fade.
sx -n "${fmt[@]}" SimplePlop.wav synth 0.12 sine 900-260 fade q 0.004 0.12 0.09 gain -4

# Batter frying on the hot pan: a bed of bright hiss, a dense patter of fine crackles and now and then
# a bigger pop, three seconds that loop without a seam (IMA ADPCM: a quarter of the size).
sx -n "${fmt[@]}" "$tmp/hiss.wav" synth 3.5 pinknoise gain -6 highpass 1800 lowpass 9000 gain -n -22
grains "$tmp/patter.wav" 3.5 260 2 22 8 30 3000 7000 -22 -8
grains "$tmp/pops.wav" 3.5 24 40 260 30 90 1200 2600 -14 -4
sx -m -v 1 "$tmp/hiss.wav" -v 1 "$tmp/patter.wav" -v 1 "$tmp/pops.wav" "$tmp/sizzle.wav" lowpass 10000 gain -n -8
seamless "$tmp/sizzle.wav" "$tmp/cooking.wav" 3.0 0.5
sx "$tmp/cooking.wav" -e ima-adpcm Cooking.wav

# The cooking is done: a bell-like ding with an overtone.
sx -n "${fmt[@]}" "$tmp/a.wav" synth 0.7 sine 1320 fade l 0 0.7 0.68 gain -8
sx -n "${fmt[@]}" "$tmp/b.wav" synth 0.7 sine 2640 fade l 0 0.4 0.38 gain -16
sx -m "$tmp/a.wav" "$tmp/b.wav" CookingEnd.wav
# A dollop of batter: low filtered noise with a soft attack.
sx -n "${fmt[@]}" Pouring.wav synth 0.22 brownnoise lowpass 700 fade q 0.03 0.22 0.12 gain -2
# A topping shaker: bright noise chopped into grains.
sx -n "${fmt[@]}" Shaker.wav synth 0.2 whitenoise gain -6 highpass 3500 tremolo 38 95 fade q 0.01 0.2 0.06 gain -4
# The customer is served: two rising chime notes.
sx -n "${fmt[@]}" "$tmp/c.wav" synth 0.16 sine 880 fade q 0.005 0.16 0.05 gain -6
sx -n "${fmt[@]}" "$tmp/d.wav" synth 0.42 sine 1318.5 fade q 0.005 0.42 0.3 gain -6
sx "$tmp/c.wav" "$tmp/d.wav" Validation.wav

# The piping bag squeezed: a wet, wobbling puff of low noise over a short falling squish.
sx -n "${fmt[@]}" "$tmp/puff.wav" synth 0.32 brownnoise highpass 150 lowpass 1400 tremolo 26 60 fade q 0.02 0.32 0.18
sx -n "${fmt[@]}" "$tmp/squish.wav" synth 0.32 sine 240-140 fade q 0.01 0.32 0.2 gain -12
sx -m "$tmp/puff.wav" "$tmp/squish.wav" Squeeze.wav gain -n -5

# Toppings scattered over the crepe: a short shower of tiny ticks, each a wisp of noise ringing through
# a narrow band-pass (a crisp, faintly pitched "tik"), thick at first, then thinning out and softening.
ticks=()
for ((i = 0; i < 14; ++i)); do
  pick $((6 + 3 * i)) $((18 + 3 * i))
  gap=$REPLY
  pick 2500 6000
  centre=$REPLY
  pick $((-6 - i / 2)) $((0 - i / 2))
  gain=$REPLY
  ticks+=("$tmp/tick$i.wav")
  sx -n "${fmt[@]}" "$tmp/tick$i.wav" synth 0.004 whitenoise gain -6 fade q 0.0002 0.004 0.003 pad 0 0.008 \
    bandpass "$centre" 3q gain "$gain" pad "0.$(printf %03d "$gap")"
done
sx "${ticks[@]}" Sprinkle.wav gain -n -6

# A crepe flap folded over: a soft swell of dull noise settling with a light pat.
sx -n "${fmt[@]}" "$tmp/flap.wav" synth 0.32 pinknoise highpass 200 lowpass 1600 fade h 0.16 0.32 0.15
sx -n "${fmt[@]}" "$tmp/pat.wav" synth 0.09 sine 130-70 fade q 0.002 0.09 0.08 pad 0.21 gain -4
sx -m "$tmp/flap.wav" "$tmp/pat.wav" Fold.wav gain -n -6

# Something swept through the air: three bands of noise, each higher one swelling later and more
# briefly, so the sound brightens as it passes and dulls again as it goes.
sx -n "${fmt[@]}" "$tmp/low.wav" synth 0.42 pinknoise gain -6 highpass 100 lowpass 600 fade h 0.24 0.42 0.18
sx -n "${fmt[@]}" "$tmp/mid.wav" synth 0.26 pinknoise gain -6 sinc 500-1600 fade h 0.15 0.26 0.11 gain -3 pad 0.1
sx -n "${fmt[@]}" "$tmp/high.wav" synth 0.14 pinknoise gain -6 sinc 1500-4000 fade h 0.08 0.14 0.06 gain -6 pad 0.18
sx -m "$tmp/low.wav" "$tmp/mid.wav" "$tmp/high.wav" Whoosh.wav gain -n -6

# Coins into the till: the drawer's click, a jingle of small coins and a bright two-bell "ching".
sx -n "${fmt[@]}" "$tmp/click.wav" synth 0.03 whitenoise gain -6 highpass 1500 lowpass 7000 fade q 0.001 0.03 0.025 gain -6
coins=()
for pitch in 3520 4186 3951 4699 3729; do
  pick -14 -8
  gain=$REPLY
  pick 20 99
  coins+=("|sox -R -D -n -r 44100 -c 1 -p synth 0.12 sine $pitch fade q 0.002 0.12 0.11 gain $gain pad 0.0$REPLY")
done
sx -m "${coins[@]}" "$tmp/jingle.wav"
bell() { # bell OUT HZ DELAY: a struck bell with its inharmonic partials
  sx -n "${fmt[@]}" "$tmp/b1.wav" synth 0.8 sine "$2" fade l 0.0005 0.8 0.78
  sx -n "${fmt[@]}" "$tmp/b2.wav" synth 0.8 sine "$(awk "BEGIN { print $2 * 2.76 }")" fade l 0 0.35 0.34 gain -10
  sx -n "${fmt[@]}" "$tmp/b3.wav" synth 0.8 sine "$(awk "BEGIN { print $2 * 5.4 }")" fade l 0 0.15 0.14 gain -18
  sx -m "$tmp/b1.wav" "$tmp/b2.wav" "$tmp/b3.wav" "$1" pad "$3"
}
bell "$tmp/bell1.wav" 1568 0.06
bell "$tmp/bell2.wav" 2093 0.16
sx -m -v 0.2 "$tmp/click.wav" -v 0.8 "$tmp/jingle.wav" -v 0.4 "$tmp/bell1.wav" -v 0.4 "$tmp/bell2.wav" Cash.wav gain -n -4

# The tune of the menu and the stand (see tools/make_music.py), played through a small room. Three
# copies in a row go through the reverb and the middle one is kept, so the room's tail at the end of
# the loop is already sounding at its start. 22.05 kHz is plenty for it and halves the file; IMA ADPCM
# quarters it again (the WAV's "fact" chunk keeps the exact loop length).
python3 "$tools/make_music.py" "$tmp/dry.wav"
samples=$(soxi -s "$tmp/dry.wav")
sx "$tmp/dry.wav" "$tmp/dry.wav" "$tmp/dry.wav" "$tmp/three.wav"
sx "$tmp/three.wav" "$tmp/room.wav" reverb 40 60 70 100 8 -5 lowpass 7500
sx "$tmp/room.wav" -e ima-adpcm Music.wav trim "${samples}s" "${samples}s" gain -n -3
