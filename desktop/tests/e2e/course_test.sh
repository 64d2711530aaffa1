#!/usr/bin/env bash
# A course run from the course folder with a bare file name: two lessons
# (a script file and inline steps) become a folder of lesson videos with
# their side files, metadata, logs, thumbnails and contact sheets, and
# "course.json"; "--only" runs one lesson; a failing step gives exit 1; a
# one-second lesson still gets its contact sheet.
qorvel=$1
source "$(dirname "$0")/xvfb_session.sh"
command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null || { echo "SKIP: no ffmpeg"; exit 0; }
command -v espeak-ng >/dev/null || { echo "SKIP: no espeak-ng"; exit 0; }
start_xvfb
fail() { echo "FAIL: $*"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }
qorvel=$(cd "$(dirname "$qorvel")" && pwd)/$(basename "$qorvel")

mkdir -p "$work/course/lessons"
cd "$work/course"
cat >lessons/gc.json <<'JSON'
{"steps": [
  "chapter GC content",
  "open orvane/bio_gc_content",
  {"action": "narrate", "text": "The GC content of a sequence is its share of G and C."},
  "chapter Compute",
  "compute",
  "wait 500"
]}
JSON
cat >words.json <<'JSON'
{"GC": "G C"}
JSON
cat >course.json <<'JSON'
{"course": "Sequences in QORVEL",
 "description": "Two short lessons",
 "footer": "Made with QORVEL",
 "tags": ["biology"],
 "defaults": {"size": "1280x720", "theme": "dark", "renderer": "glow",
              "record": {"fps": 30},
              "narration": {"command": ["espeak-ng", "--stdin", "-w", "{wav}"], "pronunciations": "words.json"}},
 "lessons": [
  {"id": "GC content", "title": "The GC content", "script": "lessons/gc.json"},
  {"id": "Short", "steps": ["open orvane/bio_gc_content"]}
 ]}
JSON
set +e
timeout 280 "$qorvel" --course course.json --out out --headless >"$work/out" 2>"$work/err"
code=$?
set -e
[ "$code" = 0 ] || fail "exit code $code"
[ "$(grep -c '"lesson":' "$work/out")" = 2 ] || fail "lesson lines"
grep -q '^{"done":true,"lessons":2,"total_seconds":[0-9.]*,"ok":true}$' "$work/out" || fail "closing line"
[ -f out/course.json ] || fail "no course.json"
for name in gc-content short; do
  d=out/$name
  for f in $name.mp4 $name.metadata.json $name.log.jsonl $name.script.json $name.thumbnail.png $name.contact.png; do
    [ -s "$d/$f" ] || fail "no $d/$f"
  done
  size=$(ffprobe -v error -show_entries stream=width,height -of csv=p=0:s=x "$d/$name.thumbnail.png")
  [ "$size" = 1280x720 ] || fail "thumbnail $size"
  size=$(ffprobe -v error -show_entries stream=width,height -of csv=p=0:s=x "$d/$name.contact.png")
  [ "$size" = 2360x1024 ] || fail "contact sheet $size"
  codec=$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name -of csv=p=0 "$d/$name.mp4")
  [ "$codec" = h264 ] || fail "codec $codec"
  ls "$d"/*.png | grep -q -e thumb-frame -e 'sheet[0-9]' && fail "frame files left"
done
d=out/gc-content
for f in srt vtt chapters.txt narration.txt; do [ -s "$d/gc-content.$f" ] || fail "no gc-content.$f"; done
grep -q '^    spoken: The G C content' $d/gc-content.narration.txt || fail "spoken form"
audio=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels -of csv=p=0 $d/gc-content.mp4)
[ "$audio" = aac,48000,2 ] || fail "audio $audio"
seconds=$(grep -o '"recording":{[^}]*' $d/gc-content.log.jsonl | sed -n 's/.*"seconds":\([0-9.]*\).*/\1/p')
duration=$(ffprobe -v error -select_streams v:0 -show_entries stream=duration -of csv=p=0 $d/gc-content.mp4)
awk -v a="$seconds" -v b="$duration" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= 1 / 30 + 1e-6) }' ||
  fail "duration $duration, the report $seconds"
lufs=$(ffmpeg -nostdin -hide_banner -i $d/gc-content.mp4 -map 0:a -af ebur128 -f null - 2>&1 | sed -n 's/^ *I: *\(-[0-9.]*\) LUFS/\1/p' | tail -1)
awk -v l="$lufs" 'BEGIN { d = l + 16; if (d < 0) d = -d; exit !(l != "" && d <= 1.5) }' || fail "loudness $lufs"
grep -q '"spoken": 1' $d/gc-content.metadata.json || fail "metadata narration"
grep -q '"kicker"\|"title": "The GC content"' $d/gc-content.metadata.json || fail "metadata title"
grep -q '"thumbnail": "gc-content.thumbnail.png"' $d/gc-content.metadata.json || fail "metadata files"
# The lesson script resolved the relative pronunciations against the course folder.
grep -q "\"pronunciations\": \"$work/course/words.json\"" $d/gc-content.script.json ||
  grep -q "\"pronunciations\": \"$(pwd -P)/words.json\"" $d/gc-content.script.json || fail "pronunciations path"
[ -n "${KEEP_PICTURES:-}" ] && cp $d/gc-content.thumbnail.png $d/gc-content.contact.png out/short/short.contact.png "$KEEP_PICTURES/"

# "--only" runs one lesson; a failing step gives "ok": false and exit 1.
timeout 120 "$qorvel" --course course.json --out out --headless --only short >"$work/out" 2>"$work/err" ||
  fail "--only exit $?"
[ "$(grep -c '"lesson":' "$work/out")" = 1 ] && grep -q '"lesson":"short","ok":true' "$work/out" || fail "--only"
cat >bad.json <<'JSON'
{"defaults": {"renderer": "glow"}, "lessons": [{"id": "bad", "steps": ["home", "open orvane/no_such_capability"]}]}
JSON
set +e
timeout 120 "$qorvel" --course bad.json --out out2 --headless >"$work/out" 2>"$work/err"
code=$?
set -e
[ "$code" = 1 ] || fail "failing step exit $code"
grep -q '"lesson":"bad","ok":false,"error":"lesson bad: step [0-9]*: open orvane/no_such_capability ' "$work/out" || fail "failing step line"
grep -q '"ok":false}$' "$work/out" || fail "failing closing line"
echo "course ok"
