#!/bin/sh
# Runs one Windows program under Wine for ctest. Wine's helper processes inherit the standard
# handles and keep them open, so the program writes to a file that is shown afterwards, and
# ctest's pipes are never handed to Wine.
out=$(mktemp)
wine "$@" </dev/null >"$out" 2>&1
rc=$?
cat "$out"
rm -f "$out"
exit $rc
