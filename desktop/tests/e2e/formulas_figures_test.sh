#!/usr/bin/env bash
# Typeset formulas and figure pictures under Xvfb, with the OpenGL and (where
# Mesa serves them) the OpenGL ES and Vulkan renderers, in both themes. A script walks five
# capabilities, each shown in one theme under one renderer and in the other
# theme under the other, and enlarges a figure; the window photographs
# itself once each step has settled.
# Judged by pixels: figure pictures bring saturated colours (curves, points)
# into the figures pane, and the explanation pane holds formulas and text.
qorvel=$1
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb
shots=${QORVEL_E2E_SHOTS:-$work}
log="$appdir/qorvel.log"
fail() { echo "FAIL: $*"; [ -f "$work/out" ] && cat "$work/out"; [ -f "$log" ] && cat "$log"; exit 1; }

capabilities=(bio_michaelis_menten_fit bio_shannon_diversity bio_tajima_d bio_fst bio_global_alignment_score)
# What each one is photographed for: the first shows its panes as tabs; the
# others show the explanation below the figures, and Tajima's D draws no
# figure.
shown=("figures explanation" "figures" "explanation" "figures" "figures")
# Places in the 1280 x 800 window: the page's right pane below its tabs, and
# a stretch of the enlarged figure's plot (text only on the page beneath):
# the top right of the plot, which the fitted curve and the direct linear
# plot's lines both cross.
pane="500x420+745+240"
enlarged="280x140+720+230"

# The script: each capability, figures then explanation, the theme changed
# between capabilities; the first one's figure is enlarged, then the next.
# The window photographs itself once it has settled.
# Sets $shots_taken: the names of the photographs, in order.
write_script() {
  local renderer=$1 theme=$2 steps=''
  shots_taken=()
  add() { steps+="${steps:+,}$1"; }
  shoot() {
    shots_taken+=("$1")
    add "\"screenshot $shots/e2e-formulas-$renderer-$1.png\""
  }
  for i in "${!capabilities[@]}"; do
    [ "$i" = 0 ] || add '"theme toggle"'
    add "\"open orvane/${capabilities[$i]}\""
    add '"wait idle"'
    for kind in ${shown[$i]}; do
      add "\"tab $kind\""
      shoot "$kind-$i"
    done
    if [ "$i" = 0 ]; then
      add '"enlarge 1"'
      add '"wait idle"'
      shoot enlarged
      add '"next figure"'
      add '"wait idle"'
      shoot enlarged-next
      add '"close"'
    fi
  done
  printf '{"size": "1280x800", "theme": "%s", "steps": [%s]}\n' "$theme" "$steps" >"$work/tour.json"
}

# saturated <png> <crop>: pixels of the region with an HSL saturation above
# 40 %, a lightness between 15 % and 85 % and a hue away from red: the
# curves and points of figures, not greys, and not the red of "This figure
# could not be drawn.".
saturated() {
  convert "$1" -crop "$2" +repage -colorspace HSL -separate \
    \( -clone 0 -threshold 5% \) \( -clone 0 -negate -threshold 2% \) \( -clone 1 -threshold 40% \) \
    \( -clone 2 -threshold 15% \) \( -clone 2 -negate -threshold 15% \) -delete 0-2 \
    -evaluate-sequence min -format '%[fx:mean*w*h]' info:
}
# colours <png> <crop>: distinct colours in the region.
colours() { convert "$1" -crop "$2" +repage -format %k info:; }

# run_tour <renderer> <first theme> [optional]: walks the script, the window
# photographing itself at each planned step, then checks every photograph.
# An optional renderer whose context the machine cannot make is skipped.
run_tour() {
  local renderer=$1 theme=$2
  write_script "$renderer" "$theme"
  rm -f "$log" "$work/out"
  local code=0
  timeout 240 "$qorvel" --renderer "$renderer" --script "$work/tour.json" >"$work/out" 2>"$work/err" || code=$?
  if [ "${3:-}" = optional ] && ! grep -qF "window open (renderer $renderer)" "$log" \
    && grep -qF "renderer $renderer did not start" "$log"; then
    echo "$renderer: no such context here, skipping its tour"
    return
  fi
  grep -qF "window open (renderer $renderer)" "$log" || fail "no $renderer window: $(cat "$work/err")"
  [ "$code" = 0 ] || fail "$renderer: the tour ended with exit code $code"
  grep -q '"done":true,.*"ok":true' "$work/out" || fail "$renderer: a step failed"

  local name file
  for name in "${shots_taken[@]}"; do
    file="$shots/e2e-formulas-$renderer-$name.png"
    case $name in
      figures-*)
        # A drawn figure: its curves and points, and the many colours of
        # anti-aliased lines and text.
        [ "$(saturated "$file" "$pane")" -gt 250 ] || fail "$renderer $name: no figure picture ($file)"
        [ "$(colours "$file" "$pane")" -gt 150 ] || fail "$renderer $name: the figures look flat ($file)"
        ;;
      explanation-*)
        [ "$(colours "$file" "$pane")" -gt 40 ] || fail "$renderer $name: the explanation looks empty ($file)"
        ;;
      enlarged*)
        [ "$(saturated "$file" "$enlarged")" -gt 600 ] || fail "$renderer $name: no enlarged picture ($file)"
        ;;
    esac
  done
  echo "$renderer: ${#shots_taken[@]} photographs checked"
}

run_tour glow light
# OpenGL ES: the back end leaves GL errors of its own that the picture must
# not take for a failed read.
run_tour gl dark optional
if command -v vulkaninfo >/dev/null 2>&1 && ! vulkaninfo --summary >/dev/null 2>&1; then
  echo "Vulkan has no driver here: skipping the Vulkan tour"
else
  run_tour vulkan dark
fi
echo "formulas and figures: all photographs passed"
