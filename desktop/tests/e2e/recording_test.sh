#!/usr/bin/env bash
# A recorded script: "record start" to "record stop" gives an H.264 video
# through ffmpeg whose frame count and length match the report, and with
# "frames": true a folder of PNG frames whose frames.txt makes a video.
qorvel=$1
source "$(dirname "$0")/xvfb_session.sh"
command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null || { echo "SKIP: no ffmpeg"; exit 0; }
start_xvfb
fail() { echo "FAIL: $*"; [ -f "$work/out" ] && cat "$work/out"; [ -f "$work/err" ] && cat "$work/err"; exit 1; }

run_script() {
  set +e
  timeout 120 "$qorvel" --renderer glow --script "$1" --out "$work/video" >"$work/out" 2>"$work/err"
  code=$?
  set -e
}

# 1. Encoded: hold, highlight, zoom in and out, a chapter.
cat >"$work/video.json" <<'JSON'
{"size": "960x640", "theme": "dark",
 "steps": [
  "record start tour.mp4 10",
  "open orvane/bio_gc_content",
  {"action": "highlight", "region": "compute_button", "seconds": 1},
  {"action": "zoom", "region": "compute_button", "seconds": 0.5},
  "chapter Compute",
  "compute",
  {"action": "zoom", "region": "out", "seconds": 0.5},
  "record stop"
 ]}
JSON
run_script "$work/video.json"
[ "$code" = 0 ] || fail "exit code $code"
report=$(grep '"action":"record stop"' "$work/out") || fail "no record stop line"
frames=$(sed -n 's/.*"recording":{"frames":\([0-9]*\),.*/\1/p' <<<"$report")
[ -n "$frames" ] && [ "$frames" -gt 10 ] || fail "frames in $report"
file="$work/video/tour.mp4"
[ -s "$file" ] || fail "no video"
codec=$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name -of csv=p=0 "$file")
[ "$codec" = h264 ] || fail "codec $codec"
counted=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$file")
[ "$counted" = "$frames" ] || fail "ffprobe counts $counted frames, the report $frames"
ffmpeg -v error -y -i "$file" -vf "select=eq(n\,12)" -frames:v 1 "$work/frame12.png" || fail "no frame 12"

# 2. Frames asked for: PNG frames and a frames.txt that makes a playable video.
sed -e 's/^{"size": "960x640",/{"size": "960x640", "record": {"file": "tour.mp4", "fps": 10, "frames": true},/' \
  -e '/"record start tour.mp4 10",/d' -e 's/^  "record stop"$/  "home"/' "$work/video.json" >"$work/frames.json"
grep -q '"frames": true' "$work/frames.json" || fail "frames script"
run_script "$work/frames.json"
[ "$code" = 0 ] || fail "frames exit code $code"
folder="$work/video/tour_frames"
[ -f "$folder/frames.txt" ] && [ -f "$folder/f000001.png" ] || fail "no frames folder"
grep -q '"note":"frames were asked for' "$work/out" || fail "frames note"
make=$(sed -n 's/.*"make_video":"\(.*\)","note".*/\1/p' "$work/out" | sed 's/\\"/"/g')
[ -n "$make" ] || fail "no make_video"
(cd "$folder" && eval "$make -v error -y") || fail "make_video failed: $make"
ffprobe -v error -show_entries stream=codec_name -of csv=p=0 "$folder/tour.mp4" | grep -q h264 || fail "make_video result"
echo "recording ok: $frames frames"
