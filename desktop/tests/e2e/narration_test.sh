#!/usr/bin/env bash
# A narrated recording: a title card, a caption, a highlight, a zoom and two
# narrations spoken by espeak-ng give an H.264 video with AAC sound at
# 48 kHz stereo, loudness-normalised to the target; a second run takes the
# speech from the cache; frames mode names the track and its mux command;
# no speech program gives silent narration with its note.
qorvel=$1
source "$(dirname "$0")/xvfb_session.sh"
for tool in ffmpeg ffprobe espeak-ng; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 0; }
done
start_xvfb
fail() { echo "FAIL: $*"; [ -f "$work/out" ] && cat "$work/out"; [ -f "$work/err" ] && cat "$work/err"; exit 1; }

run_script() {
  set +e
  timeout 180 "$qorvel" --renderer glow --script "$1" --out "$2" >"$work/out" 2>"$work/err"
  code=$?
  set -e
}

# A speech program that counts its runs, then speaks through espeak-ng.
cat >"$work/speak.sh" <<SH
#!/usr/bin/env bash
echo run >>"$work/speech-runs"
exec espeak-ng "\$@"
SH
chmod +x "$work/speak.sh"

script() {  # script <loudness value> <record object>
  cat <<JSON
{"size": "960x640", "theme": "light", "record": $2,
 "narration": {"command": ["$work/speak.sh", "-w", "{wav}"], "loudness": $1},
 "steps": [
  {"action": "title", "title": "GC content", "subtitle": "A & B <test>", "seconds": 1},
  "open orvane/bio_gc_content",
  {"action": "caption", "text": "Press compute to count G and C", "seconds": 1.5},
  {"action": "highlight", "region": "compute_button", "seconds": 0.6},
  {"action": "narrate", "text": "We open the GC content page and count the bases."},
  {"action": "zoom", "region": "compute_button", "seconds": 0.4},
  "compute",
  {"action": "narrate", "text": "The answer shows the fraction of G and C.", "block": true}
 ]}
JSON
}

loudness() {  # integrated loudness of a file's audio
  ffmpeg -hide_banner -nostats -i "$1" -vn -af ebur128=peak=true -f null - 2>&1 | sed -n 's/^ *I: *\(-*[0-9.]*\) LUFS$/\1/p' | tail -1
}
true_peak() {
  ffmpeg -hide_banner -nostats -i "$1" -vn -af ebur128=peak=true -f null - 2>&1 | sed -n 's/^ *Peak: *\(-*[0-9.]*\) dBFS$/\1/p' | tail -1
}

check_video() {  # check_video <file> <target> <report line>
  local file=$1 target=$2 report=$3
  [ -s "$file" ] || fail "no video $file"
  [ "$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name -of csv=p=0 "$file")" = h264 ] || fail "video codec"
  audio=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels -of csv=p=0 "$file")
  [ "$audio" = "aac,48000,2" ] || fail "audio stream: $audio"
  frames=$(sed -n 's/.*"recording":{"frames":\([0-9]*\),"fps":\([0-9]*\),.*/\1/p' <<<"$report")
  fps=$(sed -n 's/.*"recording":{"frames":[0-9]*,"fps":\([0-9]*\),.*/\1/p' <<<"$report")
  duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$file")
  awk -v d="$duration" -v f="$frames" -v r="$fps" 'BEGIN { e = d - f / r; if (e < 0) e = -e; exit !(e <= 2.0 / r) }' ||
    fail "duration $duration for $frames frames at $fps fps"
  measured=$(loudness "$file")
  awk -v m="$measured" -v t="$target" 'BEGIN { e = m - t; if (e < 0) e = -e; exit !(e <= 1.5) }' ||
    fail "loudness $measured LUFS, target $target"
  peak=$(true_peak "$file")
  awk -v p="$peak" 'BEGIN { exit !(p <= -1.0) }' || fail "true peak $peak dBTP"
  echo "  $file: $frames frames, $duration s, $measured LUFS, peak $peak dBTP"
}

# 1. Encoded, default target -16.
script null '{"file": "lesson.mp4", "fps": 15}' | sed 's/"loudness": null, //; s/, "loudness": null//' >"$work/a.json"
run_script "$work/a.json" "$work/a"
[ "$code" = 0 ] || fail "exit code $code"
report=$(grep '"action":"record stop"' "$work/out") || fail "no record stop line"
grep -q '"audio":{"codec":"aac","rate":48000,"loudness_target_lufs":-16,"loudness_lufs":-1[0-9.]*}' <<<"$report" ||
  fail "audio report: $report"
grep -q '"spoken":true' "$work/out" || fail "nothing spoken"
check_video "$work/a/lesson.mp4" -16 "$report"
[ ! -e "$work/a/lesson.narration.wav" ] || fail "the track was left beside the video"
ls "$work/a/tts-cache/"*.wav >/dev/null || fail "no speech cache"
runs=$(wc -l <"$work/speech-runs")
[ "$runs" = 2 ] || fail "$runs speech runs for two texts"
for n in 3 30 60; do
  ffmpeg -v error -y -i "$work/a/lesson.mp4" -vf "select=eq(n\,$n)" -frames:v 1 "$work/frame$n.png" || fail "frame $n"
done

# 2. The same script again into the same folder: every text from the cache.
run_script "$work/a.json" "$work/a"
[ "$code" = 0 ] || fail "second run exit code $code"
[ "$(wc -l <"$work/speech-runs")" = 2 ] || fail "the second run started the speech program"

# 3. A target of -20 set by the script.
script -20 '{"file": "quiet.mp4", "fps": 15}' >"$work/b.json"
run_script "$work/b.json" "$work/a"
[ "$code" = 0 ] || fail "-20 exit code $code"
report=$(grep '"action":"record stop"' "$work/out")
grep -q '"loudness_target_lufs":-20,' <<<"$report" || fail "target in $report"
check_video "$work/a/quiet.mp4" -20 "$report"

# 4. Frames mode: the track stays beside the frames with its mux command.
script null '{"file": "framed.mp4", "fps": 10, "frames": true}' >"$work/c.json"
run_script "$work/c.json" "$work/c"
[ "$code" = 0 ] || fail "frames exit code $code"
grep -q '"audio":{"track":"[^"]*framed.narration.wav","mux_command":"ffmpeg -i ' "$work/out" || fail "frames audio"
[ -s "$work/c/framed.narration.wav" ] || fail "no track"
make=$(sed -n 's/.*"make_video":"\(.*\)","note".*/\1/p' "$work/out" | sed 's/\\"/"/g')
(cd "$work/c/framed_frames" && eval "$make -v error -y") || fail "make_video failed: $make"

# 5. No speech program: silent narration with its note, warned once.
sed 's|"command": \[[^]]*\]|"piper": "missing/piper"|' "$work/c.json" >"$work/d.json"
run_script "$work/d.json" "$work/d"
[ "$code" = 0 ] || fail "silent exit code $code"
grep -q '"spoken":false,"note":"the Piper program [^"]*missing/piper is not there: the video stays silent here' \
  "$work/out" || fail "silent note"
[ "$(grep -c '^narration: the Piper program' "$work/err")" = 1 ] || fail "silent warning not once"
[ ! -e "$work/d/framed.narration.wav" ] || fail "a silent run wrote a track"
# 6. Piper's own command line through QORVEL_PIPER and QORVEL_PIPER_VOICE: a
# stand-in that takes Piper's options and speaks with espeak-ng.
cat >"$work/piper" <<'SH'
#!/usr/bin/env bash
out=""; model=""
while [ $# -gt 0 ]; do
  case "$1" in
    --model) model=$2; shift 2 ;;
    --output_file) out=$2; shift 2 ;;
    --quiet) shift ;;
    --*) shift 2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -f "$model" ] || { echo "no model $model" >&2; exit 3; }
exec espeak-ng -w "$out"
SH
chmod +x "$work/piper"
: >"$work/en_US-test-low.onnx"
sed 's|"command": \[[^]]*\]|"length_scale": 1.1|; s|"framed.mp4"|"piper.mp4"|' "$work/c.json" >"$work/e.json"
QORVEL_PIPER="$work/piper" QORVEL_PIPER_VOICE="$work/en_US-test-low.onnx" run_script "$work/e.json" "$work/e"
[ "$code" = 0 ] || fail "piper exit code $code"
[ "$(grep -c '"spoken":true' "$work/out")" = 2 ] || fail "piper did not speak"
[ -s "$work/e/piper.narration.wav" ] || fail "no piper track"
echo "narration ok"
