#!/bin/sh
# Cross-compiles and links the Qt-free input module with the Windows hook back end, so the
# Windows build keeps compiling on a Linux machine. Exit 77 (skipped) without the compiler.
CXX=${MINGW_CXX:-x86_64-w64-mingw32-g++}
if ! command -v "$CXX" >/dev/null 2>&1; then
    echo "skipped: $CXX is not installed (Debian package g++-mingw-w64-x86-64)"
    exit 77
fi
src=$1
out=$2
mkdir -p "$out" || exit 1
set -x
exec "$CXX" -std=c++17 -Wall -Wextra -Werror -I"$src" \
    "$src/keymaps.cpp" "$src/hookprocedures.cpp" "$src/linuxinput.cpp" "$src/inputhooks.cpp" \
    "$src/hookbackend_win.cpp" "$src/tests/mingw_main.cpp" -luser32 -o "$out/inputhooks_win.exe"
