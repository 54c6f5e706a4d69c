#!/usr/bin/env bash
# The editor natively on Wayland: a headless weston of its own, the built
# editor started with nothing but WAYLAND_DISPLAY to go by (no DISPLAY, no
# QT_QPA_PLATFORM), as a Wayland desktop starts it. It must come up through
# the Wayland platform, and a message box it shows must name the main window
# as its parent, which is what lets a compositor place the box over it.
# Pictures of both go to SCREENSHOT_DIR/wayland/.
#
#   wayland_session_test.sh BIN_DIR DATA_DIR SCREENSHOT_DIR
#
# Exit status 77 (skipped) when weston or its screenshooter is missing, or
# weston cannot start here.
set -euo pipefail

bin=$1 data=$2 shots=$3/wayland
for tool in weston weston-screenshooter; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
chmod 700 "$work"
compositor= editor=
cleanup() {
  [[ -n $editor ]] && kill -KILL "$editor" 2>/dev/null || true
  [[ -n $compositor ]] && kill "$compositor" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The screenshooter may only be used by any client with --debug; pixman
# draws without a GPU.
mkdir -p "$work/runtime" "$work/home" "$shots"
chmod 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime weston --backend=headless-backend.so --use-pixman --debug \
  --socket=wayland-qv --width=1024 --height=768 --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 300); do [[ -S $work/runtime/wayland-qv ]] && break; sleep 0.1; done
[[ -S $work/runtime/wayland-qv ]] || { cat "$work/weston.log"; echo "skipped: weston did not start"; exit 77; }

session=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-qv)
for v in ASAN_OPTIONS UBSAN_OPTIONS; do
  [[ -n ${!v:-} ]] && session+=("$v=${!v}:detect_leaks=0")
done

# Starts the editor on FILE with the protocol traced, and waits until the
# main window has its title (a minute at most: under the sanitizers on a busy
# machine the start takes its time).
start_editor() {
  "${session[@]}" WAYLAND_DEBUG=client "$bin/quorvane" "$1" >"$work/editor.log" 2>"$work/trace" &
  editor=$!
  for _ in $(seq 600); do
    grep -q 'xdg_toplevel@[0-9]*\.set_title("Velmora' "$work/trace" 2>/dev/null && return 0
    kill -0 "$editor" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/editor.log" >&2
  fail "the editor showed no window on Wayland"
}

stop_editor() {
  kill -0 "$editor" 2>/dev/null || fail "the editor ended on its own on Wayland"
  { kill -KILL "$editor"; wait "$editor"; } 2>/dev/null || true
  editor=
}

# The whole output, taken by weston, as NAME.png.
picture() {
  sleep 1  # the first frames drawn
  rm -f "$work"/wayland-screenshot-*.png
  (cd "$work" && XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-qv timeout 10 weston-screenshooter) \
    || fail "weston took no picture"
  mv "$work"/wayland-screenshot-*.png "$shots/$1.png"
}

# Velmora's settings file: the editor on its first page.
cp "$data/pages/VELMORAW.INI" "$work/VELMORAW.INI"
start_editor "$work/VELMORAW.INI"
grep -q 'xdg_wm_base' "$work/trace" || fail "the editor did not come up through the Wayland platform"
picture editor
stop_editor

# A file that is not Velmora's: the load's message box, a window of its own
# whose parent is the main window.
printf '[PHP]\nengine=On\n' >"$work/php.ini"
start_editor "$work/php.ini"
for _ in $(seq 600); do
  grep -q 'set_title("Settings File")' "$work/trace" && break
  sleep 0.1
done
main=$(grep -o 'xdg_toplevel@[0-9]*\.set_title("Velmora' "$work/trace" | head -n1 | grep -o '@[0-9]*')
box=$(grep -o 'xdg_toplevel@[0-9]*\.set_title("Settings File")' "$work/trace" | head -n1 | grep -o '@[0-9]*') \
  || fail "the editor showed no message box about php.ini"
grep -q "xdg_toplevel$box\.set_parent(xdg_toplevel$main)" "$work/trace" \
  || fail "the message box (xdg_toplevel$box) does not name the main window (xdg_toplevel$main) as its parent"
picture message-box
stop_editor
echo "the editor runs natively on Wayland; its message box names the main window as its parent"
