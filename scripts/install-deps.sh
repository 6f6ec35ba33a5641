#!/bin/sh
# Installs every Debian package the game, its asset tools and its tests need.
# Run as root, or it re-runs itself through sudo. xfonts-base: SDL's message
# box on X (a refused level, "Can't open the sprite system") draws with the X
# server's core fonts and shows nothing without them. libfreetype-dev and
# libharfbuzz-dev: glyphs and their shaping for every program (no SDL2_ttf);
# libenet-dev: network play; gettext: the message catalogues; appstream,
# desktop-file-utils, lintian, dpkg-dev, file and fakeroot: building and
# checking the Debian package.
set -e
if [ "$(id -u)" -ne 0 ]; then exec sudo "$0" "$@"; fi
PACKAGES="build-essential cmake pkg-config git \
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev libogg-dev libvorbis-dev \
  libfontconfig-dev libcairo2-dev fonts-liberation fonts-dejavu-core xfonts-base \
  libgtest-dev libgmock-dev libbenchmark-dev clang-format clang libclang-rt-14-dev \
  xvfb xdotool x11-utils imagemagick libxdamage-dev \
  libfreetype-dev libharfbuzz-dev libenet-dev gettext \
  appstream desktop-file-utils lintian dpkg-dev file fakeroot"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends $missing
fi
