#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Skips what is already installed, so a second run costs a few seconds.
# With --fuzz it also installs clang and its libFuzzer runtime (scripts/fuzz.sh).
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libgmp-dev libmpfr-dev libpcre2-dev libicu-dev libfmt-dev libboost-json1.81-dev
  # the window: GLFW, Dear ImGui, Vulkan (Mesa's software driver serves under Xvfb, and the
  # Khronos validation layer watches the Vulkan back end's tests), EGL, GLES, GL
  libimgui-dev libglfw3-dev libvulkan-dev mesa-vulkan-drivers vulkan-validationlayers
  libegl-dev libgles-dev libgl-dev
  # figures and the font files built into the program
  librsvg2-dev libcairo2-dev libpango1.0-dev libfontconfig-dev libpng-dev zlib1g-dev
  # the figure check of the tests parses every SVG
  libxml2-dev
  fonts-liberation2 fonts-noto-mono fonts-dejavu-core fonts-dejavu-extra
  # end-to-end tests: a virtual X server and screenshots
  xvfb xauth imagemagick xdotool
  # recorded videos: the encoder, a speech program and sound tools
  ffmpeg espeak-ng sox
)

if [ "${1:-}" = --fuzz ]; then
  packages+=(clang-16 libfuzzer-16-dev libclang-rt-16-dev)
fi

# One query for all packages; a package dpkg does not know is missing too.
installed=" $(dpkg-query -W -f='${Status} ${Package}\n' "${packages[@]}" 2>/dev/null |
  sed -n 's/^install ok installed //p' | tr '\n' ' ' || true)"
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *" $p "* ]] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
