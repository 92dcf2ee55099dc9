#!/usr/bin/env bash
# Makes the module's sound files (the list in src/resources/sounds.cpp) in the given folder:
#
#   tools/make_sounds.sh <folder>
#
# The build runs it into build/<dir>/bin/Sound/, the folder the module opens as ".\Sound\"
# when the host runs in bin/. Voices are spoken by espeak-ng, everything else is made with
# sox; noise is seeded (sox -R), so the files are the same on every run.
# All files: RIFF WAVE, PCM, 16 bit, mono, 22050 Hz.
#
# Levels are set for the cockpit's mix, where the voices must stand out over the noise of
# the runway and the airflow. Speech about -17 dBFS RMS with its peaks at -6 dBFS, so that
# two voices at once do not clip; warning tones and horn about -12; engine spool-up -24,
# stick shaker -22; the noise loops well below the voices: airflow -28 (the module turns
# it down further), gear rumble and air cart -30, inverter hum -34.
set -euo pipefail

if (($# != 1)); then
  echo "usage: make_sounds.sh <folder>" >&2
  exit 2
fi
for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "make_sounds: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

out=$1
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

format=(-r 22050 -c 1 -b 16 -e signed-integer)
sox_() { sox -R -q "$@"; }
# synth NAME SECONDS EFFECTS...: a sound made from nothing.
synth() {
  local name=$1 seconds=$2
  shift 2
  sox_ -n "${format[@]}" "$work/$name.wav" synth "$seconds" "$@"
}

# speak FILE VOICE TEXT [PAUSE]: a spoken call, band-limited like a cockpit loudspeaker,
# trimmed of the speaker's own silence and followed by PAUSE seconds (default 0.1): the
# looping warnings take a longer one, so that they repeat with a gap, while the altitude
# callouts stay short enough not to run into the next one. Compressed (fast attack, 3 ms
# look-ahead) and made denser, like a warning computer's voice, so that it is loud without
# loud peaks.
speak() {
  local file=$1 voice=$2 text=$3 pause=${4:-0.1}
  espeak-ng -v "$voice" -s 155 -p 35 -a 110 -w "$work/voice.wav" "$text"
  sox_ "$work/voice.wav" "${format[@]}" "$out/$file" silence 1 0.005 0.5% reverse silence 1 0.005 0.5% reverse \
    gain -6 highpass 250 lowpass 3800 compand 0.001,0.05 -80,-80,-50,-14,-20,-8,0,-5 0 -80 0.003 contrast 40 \
    gain -n -6 pad 0.02 "$pause"
}

# at_rms FILE DB: FILE scaled in place to an RMS level of DB dBFS: for the noises it is
# their level beneath the voices that matters, not their peaks.
at_rms() {
  local file=$1 target=$2 rms
  rms=$(sox "$file" -n stats 2>&1 | awk '/RMS lev dB/ {print $4}')
  sox_ "$file" "$work/level.wav" gain "$(awk -v target="$target" -v rms="$rms" 'BEGIN {printf "%.2f", target - rms}')"
  mv "$work/level.wav" "$file"
}

# loop NAME OUT SECONDS FADE: the loop of SECONDS from "$work/NAME.wav" (which holds
# SECONDS + FADE): its first FADE seconds are crossfaded (equal power) with what follows
# SECONDS, so the end runs on into the start without a seam.
loop() {
  local name=$1 file=$2 seconds=$3 fade=$4
  sox_ "$work/$name.wav" "$work/$name.head.wav" trim 0 "$fade" fade q "$fade"
  sox_ "$work/$name.wav" "$work/$name.over.wav" trim "$seconds" "$fade" fade q 0 "$fade" "$fade"
  sox_ "$work/$name.wav" "$work/$name.body.wav" trim "$fade" "=$seconds"
  sox_ -m -v 1 "$work/$name.head.wav" -v 1 "$work/$name.over.wav" "$work/$name.joined.wav"
  sox_ "$work/$name.joined.wav" "$work/$name.body.wav" "$out/$file"
}

# ---- voices: ground proximity warnings, callouts, glideslope
speak Arvex_pullup.wav en-us "pull up" 0.6
speak Arvex_sinkrate.wav en-us "sink rate" 0.6
speak Arvex_terrain.wav en-us "terrain" 0.6
speak Arvex_dontsink.wav en-us "don't sink" 0.6
speak Arvex_toolowterrain.wav en-us "too low, terrain" 0.6
speak Arvex_toolowgear.wav en-us "too low, gear" 0.6
speak Arvex_toolowflaps.wav en-us "too low, flaps" 0.6
speak Arvex_glideslope.wav en-us "glide slope" 0.6
speak M7_2500.WAV en-us "two thousand five hundred"
speak M7_1000.WAV en-us "one thousand"
speak M7_500.WAV en-us "five hundred"
speak M7_100.WAV en-us "one hundred"
speak M7_50.WAV en-us "fifty"
speak M7_40.WAV en-us "forty"
speak M7_30.WAV en-us "thirty"
speak M7_20.WAV en-us "twenty"
speak M7_10.WAV en-us "ten"
speak M7_MIN.WAV en-us "minimums"

# ---- ground crew on the interphone
speak Arvex_external_elec.wav en-gb "ground power is connected"
speak Arvex_cockpit2ground2.wav en-gb "cockpit, ground, go ahead"
speak Arvex_external_air_off.wav en-gb "air cart is disconnected"
speak Arvex_clear421.wav en-gb "clear to start four, two and one"

# ---- switch clicks
synth click 0.012 whitenoise lowpass 5000 highpass 800 fade 0 0.012 0.01
sox_ "$work/click.wav" "$out/Arvex_click.wav" gain -n -3 pad 0.002 0.03
synth thump 0.05 sine 110 fade 0 0.05 0.045
synth snap 0.03 whitenoise lowpass 2200 fade 0 0.03 0.028
sox_ -m "$work/thump.wav" "$work/snap.wav" "$out/Arvex_Pelk_bigswitch_click.wav" gain -n -2 pad 0.002 0.04

# ---- mechanical: fuel lever, trim wheel, overspeed clacker
# The fuel lever opened on a turning engine: light-off and the spool-up of the turbine.
synth spool_whine 8.0 sine 220/2400 fade q 1.5 8.0 2.5
synth spool_roar 8.0 brownnoise lowpass 500 fade q 3.0 8.0 2.5
sox_ -m -v 0.35 "$work/spool_whine.wav" -v 0.6 "$work/spool_roar.wav" "$out/ARVEX_HGHB_SPUP.wav"
at_rms "$out/ARVEX_HGHB_SPUP.wav" -24
synth clack 0.012 whitenoise lowpass 2600 fade 0 0.012 0.011
sox_ "$work/clack.wav" "$work/clack_trim.wav" pad 0 0.113
sox_ "$work/clack_trim.wav" "$out/Arvex_Trim_Sound.WAV" repeat 7 gain -n -4
sox_ "$work/clack.wav" "$work/clack_fast.wav" pad 0 0.063
sox_ "$work/clack_fast.wav" "$out/Arvex_overspeed.wav" repeat 15 gain -n -1

# ---- tones: INS waypoint, altitude alert, chime, cabin call, take-off warning horn
synth "waypoint" 0.3 sine 1320 fade q 0.01 0.3 0.08
sox_ "$work/waypoint.wav" "$out/Arvex_inswaypoint.wav" gain -n -4 pad 0 0.1
synth alert_low 1.1 sine 880 fade q 0.02 1.1 0.15
synth alert_high 1.1 sine 1318 fade q 0.02 1.1 0.15
sox_ -m "$work/alert_low.wav" "$work/alert_high.wav" "$out/Arvex_altwarn.wav" tremolo 5 40 gain -n -4
synth chime_a 1.4 sine 1046.5 fade l 0.003 1.4 1.35
synth chime_b 1.4 sine 2093 fade l 0.003 0.9 0.88 pad 0 0.5
sox_ -m -v 1 "$work/chime_a.wav" -v 0.3 "$work/chime_b.wav" "$out/Arvex_chime.wav" gain -n -4
synth ding 0.9 sine 784 fade l 0.003 0.9 0.85
synth dong 1.2 sine 622.3 fade l 0.003 1.2 1.15
sox_ "$work/ding.wav" "$work/dong.wav" "$out/Arvex_RP_ding_dong.wav" gain -n -4
synth horn 0.45 square 410 square 520 remix 1,2 gain -9 lowpass 1800 fade 0.01 0.45 0.02
sox_ "$work/horn.wav" "$out/ARVEX_towarn.wav" gain -n -5 pad 0 0.3

# ---- loops: stick shaker, gear rumble, airflow, air cart, inverters
synth shaker 1.0 brownnoise lowpass 400 tremolo 15 95
sox_ "$work/shaker.wav" "$out/Arvex_stkshkr.wav"
at_rms "$out/Arvex_stkshkr.wav" -22
# The noise loops are made 0.2 s longer and joined (loop); tremolo and whine hold whole
# cycles over the loop's length.
synth rumble 2.2 brownnoise lowpass 160 tremolo 6 35 gain -n -4
loop rumble Pelk_A320_Gear_Sound.wav 2.0 0.2
at_rms "$out/Pelk_A320_Gear_Sound.wav" -30
synth airflow 2.2 pinknoise band 900 700 gain -n -8
loop airflow Pelk_A320_gear_1.wav 2.0 0.2
at_rms "$out/Pelk_A320_gear_1.wav" -28
synth cart_noise 3.2 pinknoise lowpass 1500
synth cart_whine 3.2 sine 2750
sox_ -m -v 1 "$work/cart_noise.wav" -v 0.15 "$work/cart_whine.wav" "$work/cart.wav" gain -n -8
loop cart Arvex_external_aircart.wav 3.0 0.2
at_rms "$out/Arvex_external_aircart.wav" -30
# 400 Hz with its harmonics; 2 s hold whole cycles, so the loop has no seam.
synth hum_1 2.0 sine 400
synth hum_2 2.0 sine 800
synth hum_3 2.0 sine 1200
sox_ -m -v 1 "$work/hum_1.wav" -v 0.4 "$work/hum_2.wav" -v 0.2 "$work/hum_3.wav" "$out/Arvex_inverters.wav"
at_rms "$out/Arvex_inverters.wav" -34

count=$(find "$out" -maxdepth 1 \( -name '*.wav' -o -name '*.WAV' \) | wc -l)
echo "make_sounds: $count sound files in $out"
