#!/usr/bin/env bash
# The build steps of ./run and ./test: a step that succeeds prints nothing; one
# that fails names itself, shows everything the command printed (a compiler's
# "file:line: error") and ends the script with the command's status.
set -uo pipefail
source "$1/scripts/quietly.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$( (quietly "Quiet step" bash -c 'echo progress; echo more >&2') 2>&1 )
status=$?
[[ $status -eq 0 ]] || fail "a succeeding step ended with $status"
[[ -z "$out" ]] || fail "a succeeding step printed: $out"

out=$( (quietly "Building" bash -c 'echo "[1/2] Building dc.cpp"; echo "src/dc.cpp:12:3: error: no x" >&2; exit 3'; echo "went on") 2>&1 )
status=$?
[[ $status -eq 3 ]] || fail "a failing step ended with $status instead of 3"
[[ "$out" == *"Building failed (exit status 3):"* ]] || fail "the step is not named: $out"
[[ "$out" == *"src/dc.cpp:12:3: error: no x"* ]] || fail "the compiler's error is not shown: $out"
[[ "$out" == *"[1/2] Building dc.cpp"* ]] || fail "the build's output is not shown: $out"
[[ "$out" != *"went on"* ]] || fail "the script went on after the failure"
echo "ok"
