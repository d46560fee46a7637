#!/bin/sh
# Lints the UI documents with the settings in ui/modules/qml/.qmllint.ini; fails on any
# warning.
set -eu
cd "$(dirname "$0")/../ui/modules/qml"
QMLLINT=${QMLLINT:-$(qtpaths6 --query QT_HOST_BINS 2>/dev/null || echo /usr/lib/qt6/bin)/qmllint}
# The module the program registers from C++ is described for qmllint under preview/qmltypes.
# shellcheck disable=SC2046
exec "$QMLLINT" -I ../../../preview/qmltypes $(find . -name '*.qml' -o -name '*.js' | LC_ALL=C sort)
