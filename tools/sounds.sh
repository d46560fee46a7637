#!/bin/sh
# Synthesises the program's sounds into data/modules/media/ (needs sox and libsox-fmt-mp3).
#   00.mp3  background music: a calm loop of soft chords
#   01.wav  start-up chime
#   02.wav  page and menu navigation
#   03.wav  web link click
#   04.wav  button click
set -eu
out=${1:-"$(dirname "$0")/../data/modules/media"}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rate=44100

# One soft chord: sine partials with a slow swell and fade; $1 = file, $2.. = notes.
chord() {
    f=$1; shift
    sox -n -r $rate -c 1 "$tmp/$f" synth 4 sine "$1" sine "$2" sine "$3" \
        remix 1-3 fade q 1.2 4 1.6 gain -n -14
}
chord c1.wav A3 C4 E4
chord c2.wav F3 A3 C4
chord c3.wav C3 E3 G3
chord c4.wav G3 B3 D4
sox "$tmp/c1.wav" "$tmp/c2.wav" "$tmp/c3.wav" "$tmp/c4.wav" "$tmp/pad.wav" reverb 40 50 70 gain -n -16
sox "$tmp/pad.wav" -C 96 "$out/00.mp3" channels 2

# Start-up: a rising three-note chime with a short tail.
sox -n -r $rate -c 1 "$tmp/n1.wav" synth 0.45 pluck E5 fade 0 0.45 0.35
sox -n -r $rate -c 1 "$tmp/n2.wav" synth 0.45 pluck A5 fade 0 0.45 0.35
sox -n -r $rate -c 1 "$tmp/n3.wav" synth 0.9 pluck E6 fade 0 0.9 0.7
sox "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav" "$tmp/chime.wav"
sox "$tmp/chime.wav" -b 16 "$out/01.wav" reverb 30 gain -n -6

# Navigation: a short soft sweep.
sox -n -r $rate -c 1 -b 16 "$out/02.wav" synth 0.12 sine 900-1500 fade h 0.01 0.12 0.08 gain -n -10
# Link: two quick ticks.
sox -n -r $rate -c 1 "$tmp/t1.wav" synth 0.05 sine 1760 fade 0 0.05 0.04
sox -n -r $rate -c 1 "$tmp/t2.wav" synth 0.07 sine 2349 fade 0 0.07 0.06
sox "$tmp/t1.wav" "$tmp/t2.wav" -b 16 "$out/03.wav" gain -n -10
# Button click: a very short damped tick.
sox -n -r $rate -c 1 -b 16 "$out/04.wav" synth 0.035 square 1200 lowpass 3000 fade 0 0.035 0.03 gain -n -12
ls -l "$out"
