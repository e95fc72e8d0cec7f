#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Chalkpad needs to build, run and test.
# Quick and offline when everything is already there: it only asks apt when
# dpkg says a package is missing.
set -euo pipefail

# --- the one list to extend -------------------------------------------------
PACKAGES=(
  # build
  build-essential cmake pkg-config ccache
  # the layout check of the C++ files
  clang-format
  qt6-base-dev qt6-multimedia-dev libsndfile1-dev libgl-dev libxcb1-dev
  # the board loads the font configuration before Qt starts
  libfontconfig-dev
  # View > Read Aloud: Qt TextToSpeech, its speech-dispatcher plug-in, the
  # service and a voice (the end-to-end test hears it on a private sound server)
  qt6-speech-dev libqt6texttospeech6 qt6-speech-speechd-plugin speech-dispatcher espeak-ng
  # qt6-speech-dev's header and CMake files need QtQmlIntegration, which
  # Debian 12 ships only here and qt6-speech-dev forgets to depend on
  qt6-declarative-dev
  # translations: lupdate and lrelease with their CMake functions, and Qt's
  # own translations (the OK of a message box in the user's language)
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  # run: the xcb platform plugin, fonts (without them Qt draws text as
  # empty boxes and says nothing), and the PulseAudio client library that
  # Qt's audio output talks to directly
  qt6-qpa-plugins fonts-dejavu-core fonts-liberation libpulse0
  # the learning record: Qt SQL's SQLite driver; the sqlite3 shell looks into
  # the record in the end-to-end tests
  libqt6sql6-sqlite sqlite3
  # a school's record on its PostgreSQL server: Qt SQL's driver, and the
  # server (15 on Debian 12) that the tests start privately
  libqt6sql6-psql postgresql
  # a school's roster as a zip: chalkpad-records --roster unpacks it with
  # unzip (Qt has no public zip reader); the tests pack their rosters with zip
  unzip zip
  # the parents' Progress page: its charts; pdftotext reads its PDF back in
  # the tests
  qt6-charts-dev poppler-utils
  # end-to-end tests: a virtual display, input and screenshots, a private
  # sound server, recording and tone generation
  xvfb xauth xdotool x11-utils imagemagick libx11-dev procps
  # a real window manager (frames and title bars), and a Wayland compositor
  # with XWayland and Qt's Wayland platform, for the windows' places there
  openbox weston xwayland qt6-wayland
  pulseaudio pulseaudio-utils sox libsox-fmt-all
  # the benchmark's private session bus, when it runs without a desktop's
  dbus-daemon
  # packaging: the icon renderer at build time, the Debian package and the
  # checks of the package, its menu entry and its software-centre data
  qt6-svg-dev dpkg-dev fakeroot lintian desktop-file-utils appstream
)
# -----------------------------------------------------------------------------

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  if [[ "$status" != installed ]]; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "setup: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "setup: not root and no sudo; install as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  SUDO=(sudo)
fi
# The tests start PulseAudio by hand, privately. On a desktop whose sound
# server is PipeWire, the package's own per-user autostart would compete with
# pipewire-pulse for the user's sound socket, so it is switched off again.
keep_pipewire=0
if [[ " ${missing[*]} " == *" pulseaudio "* ]] &&
   [[ $(dpkg-query -W -f='${db:Status-Status}' pipewire-pulse 2>/dev/null || true) == installed ]]; then
  keep_pipewire=1
fi

"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 update -q
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get -o DPkg::Lock::Timeout=300 install -y -q "${missing[@]}"

if ((keep_pipewire)) && command -v systemctl >/dev/null; then
  "${SUDO[@]}" systemctl --global disable pulseaudio.service pulseaudio.socket || true
  echo "setup: PipeWire stays your sound server; pulseaudio is only used by the tests"
fi
