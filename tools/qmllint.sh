#!/bin/sh
# Lints the UI documents with the settings in ui/modules/qml/.qmllint.ini; fails on any warning.
#
# Unqualified access is checked as well. Qt 6.4's qmllint cannot follow two kinds of name that do
# resolve when the program runs, so a warning about one of them passes only while the name is
# declared where it resolves:
# - names the context chain publishes: the objects registerContextProperties() gives
#   (app/qmlfacade.cpp), and the ids and root properties, functions and signals of main.qml,
#   Shell.qml and Q5/Main_Q5.qml;
# - inside a delegate or an inline component, an id of the same document.
# Every other warning fails, so a misspelt or removed name, or a delegate reading a role it has
# not declared as a required property, is caught.
set -eu
cd "$(dirname "$0")/../ui/modules/qml"
QMLLINT=${QMLLINT:-$(qtpaths6 --query QT_HOST_BINS 2>/dev/null || echo /usr/lib/qt6/bin)/qmllint}
published=$(mktemp)
report=$(mktemp)
trap 'rm -f "$published" "$report"' EXIT

{
    sed -n 's/.*publish("\([A-Za-z_0-9]*\)".*/\1/p' ../../../app/qmlfacade.cpp
    for document in main.qml Shell.qml Q5/Main_Q5.qml; do
        sed -nE 's/^    (readonly )?(property [A-Za-z<>]+|function|signal) ([A-Za-z_0-9]+).*/\3/p' "$document"
        sed -nE 's/^(.*[{;])? *id: *([A-Za-z_0-9]+).*/\2/p' "$document"
    done
} >"$published"

# The module the program registers from C++ is described for qmllint under preview/qmltypes.
# shellcheck disable=SC2046
"$QMLLINT" -I ../../../preview/qmltypes $(find . -name '*.qml' -o -name '*.js' | LC_ALL=C sort) \
    >"$report" 2>&1 || true

# Each warning is a block: its "Warning:" line, the source line, the caret line under the name,
# and any hints, up to the next warning.
awk -v published="$published" '
function declaresId(file, name,    line, found) {
    found = 0
    while ((getline line < file) > 0)
        if (line ~ ("(^|[{;])[ \t]*id:[ \t]*" name "([ \t;}]|$)"))
            found = 1
    close(file)
    return found
}
# The caret line counts characters, awk may count bytes: skip `before` characters of UTF-8 text.
function textAt(text, before, count,    i, seen) {
    seen = 0
    for (i = 1; i <= length(text) && seen <= before; i++)
        if (index(continuation, substr(text, i, 1)) == 0)
            seen++
    return substr(text, i - 1, count)
}
function finish() {
    if (block == "")
        return
    if (!accepted) {
        printf "%s", block
        failed++
    }
    block = ""
}
BEGIN {
    for (i = 128; i < 192; i++)
        continuation = continuation sprintf("%c", i)
    while ((getline name < published) > 0)
        known[name] = 1
    close(published)
}
/^Warning: / {
    finish()
    block = $0 "\n"
    accepted = 0
    if ($0 ~ /: Unqualified access$/ && (getline source) > 0 && (getline caret) > 0) {
        block = block source "\n" caret "\n"
        rest = substr(caret, index(caret, "^"))
        sub(/[^^].*$/, "", rest)
        name = textAt(source, index(caret, "^") - 1, length(rest))
        file = $2
        sub(/:[0-9]+:[0-9]+:$/, "", file)
        accepted = name ~ /^[A-Za-z_$][A-Za-z0-9_$]*$/ && ((name in known) || declaresId(file, name))
    }
    next
}
block != "" { block = block $0 "\n"; next }
{ print; failed++ }
END {
    finish()
    if (failed > 0)
        exit 1
}
' "$report"
