#!/bin/sh
# A crashing program must end on its own, with a failure code, well inside the time a test gets:
# the prefix has no crash debugger to wait in. Usage: crash_ends.sh wine-run.sh program.exe
runner="$1"
program="$2"
timeout 60 "$runner" "$program"
rc=$?
if [ "$rc" -eq 124 ]; then
  echo "the crashing program was still running after 60 s (waiting in the crash debugger?)"
  exit 1
fi
if [ "$rc" -eq 0 ]; then
  echo "the crashing program reported success"
  exit 1
fi
echo "the crashing program ended with code $rc"
