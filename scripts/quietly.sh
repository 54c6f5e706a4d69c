# Sourced by ./run and ./test. quietly STEP COMMAND...: runs the command with
# its output kept aside; when it fails, says which step failed and shows all
# of that output (the compiler's errors with their files and lines), then
# ends the script with the command's status. A step that succeeds prints
# nothing.
quietly() {
  local step=$1
  shift
  local log
  log=$(mktemp "${TMPDIR:-/tmp}/quorvane-step.XXXXXX")
  local status=0
  "$@" >"$log" 2>&1 || status=$?
  if ((status != 0)); then
    echo "$step failed (exit status $status):" >&2
    cat "$log" >&2
    rm -f "$log"
    exit "$status"
  fi
  rm -f "$log"
}
