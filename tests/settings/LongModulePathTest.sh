#!/usr/bin/env bash
# Starts copies of the settings test runner from paths longer than 260 characters, each with an
# INI file beside it, and checks which INI file each one used. Under Wine a Windows process cannot
# start a program from such a path, so the copies are started from here, as a user would from a
# shell. Arguments: the runner (settings_tests.exe) and scripts/wine-run.sh.
set -euo pipefail
runner="$1"
wine_run="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
ini="$work/ini"
trap_ini="$work/trap-ini"
printf '[SPEED]\r\nPlaySpeed:=7\r\n' >"$ini"
printf '[SPEED]\r\nPlaySpeed:=8\r\n' >"$trap_ini"

# Windows sees the Unix path /a/b as Z:\a\b, two characters longer.
win_length() { echo $(( ${#1} + 2 )); }

# Prints a new folder path under $work whose Windows path is exactly $2 characters long, made of
# components of at most 201 characters; $1 keeps the cases apart.
folder_of_length() {
  local path="$work/$1"
  local left=$(( $2 - $(win_length "$path") ))
  while (( left >= 202 )); do
    path+="/$(printf 'd%.0s' $(seq 200))"
    left=$(( left - 201 ))
  done
  if (( left >= 2 )); then
    path+="/$(printf 'e%.0s' $(seq $(( left - 1 ))))"
  elif (( left == 1 )); then
    path+="x"
  fi
  echo "$path"
}

# run_case name folder file-name ini(read|ignored) folder(known|unknown)
run_case() {
  local name="$1" folder="$2" file="$3" expect_ini="$4" expect_folder="$5"
  local exe="$folder/$file" out="$work/$name.out" ok=1
  mkdir -p "$folder"
  cp "$runner" "$exe"
  cp "$ini" "$folder/Vantrik.ini"
  # Where a path cut at 260 characters would point, when the cut falls inside the folder's name.
  local parent="${folder%/*}"
  if [ "$expect_folder" = unknown ]; then cp "$trap_ini" "$parent/Vantrik.ini"; fi

  if ! VANTRIK_LONG_PATH_INI="$expect_ini" VANTRIK_LONG_PATH_FOLDER="$expect_folder" \
      sh "$wine_run" "$exe" --gtest_filter='LongModulePath.*' >"$out" 2>&1; then ok=0; fi
  # The one test must have run, not been skipped.
  grep -q '^\[  PASSED  \] 1 test' "$out" || ok=0
  if grep -q 'SKIPPED' "$out"; then ok=0; fi
  if [ "$expect_ini" = read ]; then
    grep -q 'PlaySpeed:=5' "$folder/Vantrik.ini" || { echo "$name: the program did not write beside itself"; ok=0; }
  else
    cmp -s "$folder/Vantrik.ini" "$ini" || { echo "$name: the INI file beside the program changed"; ok=0; }
  fi
  if [ "$expect_folder" = unknown ]; then
    cmp -s "$parent/Vantrik.ini" "$trap_ini" || { echo "$name: the INI file of the parent changed"; ok=0; }
  fi
  if (( ok )); then
    echo "ok: $name (program path of $(( $(win_length "$exe") )) characters)"
  else
    echo "FAILED: $name"; cat "$out"; failures=$(( failures + 1 ))
  fi
}

long_name="$(printf 'n%.0s' $(seq 240)).exe"
# A short folder and a file name that takes the path past 260 characters: the INI file is used.
run_case long-file-name "$work/short" "$long_name" read known
# The folder, a backslash and "Vantrik.ini" make 259 characters: still used.
run_case folder-at-the-limit "$(folder_of_length edge 247)" "$long_name" read known
# One character more: not used, though the folder itself is known.
run_case folder-past-the-limit "$(folder_of_length over 248)" "$long_name" ignored known
# A folder longer than 260 characters: neither its INI file nor its parent's is used.
run_case folder-too-long "$(folder_of_length deep 300)" settings_tests.exe ignored unknown

echo "$(( 4 - failures )) passed, $failures failed"
exit $(( failures > 0 ))
