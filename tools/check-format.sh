#!/bin/sh
# Checks the C++ files this branch changed (against its merge base with main, or against the last
# commit on main itself) with clang-format 14 and .clang-format. Q5_FORMAT_BASE names another base.
set -eu
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format-14}
base_ref=${Q5_FORMAT_BASE:-}
if [ -z "$base_ref" ]; then
    for ref in main origin/main; do
        if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
            base_ref=$ref
            break
        fi
    done
fi
[ -n "$base_ref" ] || { echo "check-format: no main branch to compare with; set Q5_FORMAT_BASE"; exit 2; }
base=$(git merge-base "$base_ref" HEAD)
if [ "$base" = "$(git rev-parse HEAD)" ] && git rev-parse -q --verify HEAD~1 >/dev/null; then
    base=$(git rev-parse HEAD~1)
fi
files=$(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h')
[ -n "$files" ] || { echo "check-format: no changed C++ files"; exit 0; }
failed=0
for f in $files; do
    if ! "$CLANG_FORMAT" --dry-run --Werror "$f" 2>/dev/null; then
        echo "check-format: $f is not formatted (run $CLANG_FORMAT -i $f)"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "check-format: $(echo "$files" | wc -l) changed C++ files formatted"
exit "$failed"
