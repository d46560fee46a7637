#!/bin/sh
# Lints the UI documents with the settings in resources/modules/qml/.qmllint.ini; fails on any
# warning.
set -eu
cd "$(dirname "$0")/../resources/modules/qml"
QMLLINT=${QMLLINT:-$(qtpaths6 --query QT_HOST_BINS 2>/dev/null || echo /usr/lib/qt6/bin)/qmllint}
# shellcheck disable=SC2046
exec "$QMLLINT" $(find . -name '*.qml' -o -name '*.js' | LC_ALL=C sort)
