#!/bin/sh
# Installs the Debian 12 packages q5config needs to build, run and test; skips what is present.
set -eu
PACKAGES="cmake g++ make pkg-config
qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools qt6-declarative-private-dev qt6-multimedia-dev
qml6-module-qtquick qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qtquick-window
qml6-module-qttest qml6-module-qtmultimedia
gstreamer1.0-plugins-base gstreamer1.0-plugins-good
libhidapi-dev libudev-dev libfontconfig-dev libfuse3-dev libx11-dev libxcb1-dev libxi-dev libxtst-dev libgl-dev libvulkan-dev libwayland-dev libwayland-bin
fonts-dejavu-core fonts-liberation2 fonts-noto-cjk"
# Tests: gdb shows where a program that never opens its window waits; stress loads every processor
# for tools/stress-suite.sh; zsh and fish check the shell completions; dbus gives the tests a
# private session bus; sway (headless) is the Wayland desktop of the end-to-end tests, Qt's
# Wayland plugin runs the window there, grim takes its pictures, and the tests' virtual keyboard
# compiles its key map with libxkbcommon; KWin and GNOME Shell (both headless) run the shipped KWin
# script and GNOME Shell extension.
if [ "${1:-}" = "--test" ]; then
    PACKAGES="$PACKAGES fuse3 xvfb xauth xdotool openbox x11-utils imagemagick sox libsox-fmt-mp3 g++-mingw-w64-x86-64 clang libclang-rt-14-dev clang-format-14
    dpkg-dev lintian desktop-file-utils appstream man-db gdb stress zsh fish dbus sway grim qt6-wayland libxkbcommon-dev
    kwin-wayland gnome-shell"
fi
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
