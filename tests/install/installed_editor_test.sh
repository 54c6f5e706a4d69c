#!/usr/bin/env bash
# The editor as an administrator gets it: installed under a prefix, started
# from there under Xvfb with none of the variables a build tree needs
# (QUORVANE_HOST_DIR, LD_LIBRARY_PATH, QT_*), its desktop entry, AppStream
# description and MIME data valid and claiming Velmora's settings file only.
#
#   installed_editor_test.sh install BUILD_DIR SCREENSHOT_DIR
#       cmake --install BUILD_DIR into a temporary prefix and checks that,
#       also what a broken install and a missing display say.
#   installed_editor_test.sh system PREFIX SCREENSHOT_DIR
#       checks what a package installed under PREFIX (/usr), changing nothing.
#
# Exit status 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

mode=$1 where=$2 screenshots=$3
data_dir=$(cd "$(dirname "$0")/../data" && pwd)
work=$(mktemp -d)
server=
editor=
cleanup() {
  [[ -n $editor ]] && kill -KILL "$editor" 2>/dev/null || true
  [[ -n $server ]] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in Xvfb xdotool import desktop-file-validate update-desktop-database update-mime-database \
            xdg-mime gio appstreamcli; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

# Only what a desktop session gives every program; the sanitizer's own
# options pass through, leak checks stay with the rest of the suite.
clean_env=(env -i PATH=/usr/bin:/bin HOME="$work/home")
for v in ASAN_OPTIONS UBSAN_OPTIONS; do
  [[ -n ${!v:-} ]] && clean_env+=("$v=${!v}:detect_leaks=0")
done
mkdir -p "$work/home"

case $mode in
  install)
    # A root of its own, so that AppStream checks the tree as it would /.
    prefix=$work/root/usr
    cmake --install "$where" --prefix "$prefix" >/dev/null
    ;;
  system) prefix=$where ;;
  *) fail "unknown mode $mode" ;;
esac

# Every file in its place.
for file in bin/quorvane bin/quorvane-settings lib/quorvane/vmint.so lib/quorvane/vmappint.so \
            lib/quorvane/vmtestdlg.so share/quorvane/vmintmgr.hlp \
            share/applications/quorvane.desktop share/mime/packages/quorvane.xml \
            share/metainfo/invalid.quorvane.Quorvane.metainfo.xml \
            share/man/man1/quorvane.1.gz share/man/man1/quorvane-settings.1.gz \
            share/doc/quorvane/copyright share/doc/quorvane/changelog.gz \
            share/bash-completion/completions/quorvane-settings; do
  [[ -f $prefix/$file ]] || fail "$prefix/$file is not installed"
done
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/quorvane.png
  [[ -f $icon ]] || fail "$icon is not installed"
  [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || fail "$icon is not $size pixels square"
done
desktop-file-validate "$prefix/share/applications/quorvane.desktop" || fail "the desktop entry is not valid"
for page in quorvane quorvane-settings; do
  gzip -t "$prefix/share/man/man1/$page.1.gz" || fail "the manual page $page(1) is not a valid gzip file"
done
grep -q '^License: GPL-3.0-or-later$' "$prefix/share/doc/quorvane/copyright" || fail "the copyright file names no GPL-3.0-or-later"
if [[ $mode == install ]]; then
  appstreamcli validate-tree --no-net "$work/root" >"$work/appstream" 2>&1 \
    || fail "AppStream refuses the installed tree: $(cat "$work/appstream")"
else
  appstreamcli validate --no-net "$prefix/share/metainfo/invalid.quorvane.Quorvane.metainfo.xml" >"$work/appstream" 2>&1 \
    || fail "AppStream refuses the installed description: $(cat "$work/appstream")"
fi

# The desktop's MIME data: Velmora's settings file has the editor's type in
# any letter case and the editor is the program for that type; other INI
# files, and the backup beside Velmora's, keep the types the desktop gives
# them. A package's triggers rebuild the databases under /usr; a prefix gets
# its own. xdg-mime asks GLib there (XDG_CURRENT_DESKTOP=GNOME), which reads
# the shared MIME database; its generic way asks file(1), which knows no globs.
if [[ $mode == install ]]; then
  # Both remark on stderr that the prefix is no data directory of this session.
  update-mime-database "$prefix/share/mime" 2>/dev/null
  update-desktop-database "$prefix/share/applications" 2>/dev/null
fi
desktop=(env XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$work/home/data"
         XDG_CONFIG_HOME="$work/home/config" XDG_CURRENT_DESKTOP=GNOME HOME="$work/home")
mkdir -p "$work/mime"
for name in VELMORAW.INI velmoraw.ini Velmoraw.Ini other.ini php.ini VELMORAW.BAK; do
  printf '[Integration]\nAutoLoad=YES\n' >"$work/mime/$name"
  type=$("${desktop[@]}" xdg-mime query filetype "$work/mime/$name")
  case $name in
    [Vv][Ee][Ll][Mm][Oo][Rr][Aa][Ww].[Ii][Nn][Ii])
      [[ $type == application/x-velmora-settings ]] || fail "$name has the type $type, not Velmora's" ;;
    *) [[ $type != application/x-velmora-settings ]] || fail "$name has the type of Velmora's settings file"
       [[ $("${desktop[@]}" xdg-mime query default "$type") != quorvane.desktop ]] \
         || fail "$name ($type) would open in the editor" ;;
  esac
done
handler=$("${desktop[@]}" xdg-mime query default application/x-velmora-settings)
[[ $handler == quorvane.desktop ]] || fail "Velmora's settings files open with \"$handler\", not the editor"
grep -qx 'MimeType=application/x-velmora-settings;' "$prefix/share/applications/quorvane.desktop" \
  || fail "the desktop entry claims more than Velmora's settings file"

# The command-line companion runs from the prefix too.
cp "$data_dir/pages/VELMORAW.INI" "$work/VELMORAW.INI"
"${clean_env[@]}" "$prefix/bin/quorvane-settings" get Integration/AutoLoad --file "$work/VELMORAW.INI" >/dev/null \
  || fail "the installed quorvane-settings does not read a settings file"

# With nowhere to show the editor: a sentence naming what is missing and
# status 2, not the toolkit's abort (status 134). Wayland is asked for by
# QT_QPA_PLATFORM, by -platform, or by a session that names a compositor
# and no X display; none answers in an empty runtime directory.
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
runtime=$work/runtime
while IFS='|' read -r variables option said; do
  status=0
  # shellcheck disable=SC2086 # the variables are words
  "${clean_env[@]}" XDG_RUNTIME_DIR="$runtime" $variables "$prefix/bin/quorvane" $option "$work/VELMORAW.INI" \
    >/dev/null 2>"$work/stderr" || status=$?
  [[ $status == 2 ]] || fail "with $variables $option the editor ended with $status, not 2: $(cat "$work/stderr")"
  grep -qF "quorvane: no display to show the editor on: $said" "$work/stderr" \
    || fail "with $variables $option the editor said: $(cat "$work/stderr")"
done <<EOF_CASES
||DISPLAY is not set
QT_QPA_PLATFORM=wayland||no Wayland compositor answers at $runtime/wayland-0
|-platform wayland|no Wayland compositor answers at $runtime/wayland-0
WAYLAND_DISPLAY=wayland-5||no Wayland compositor answers at $runtime/wayland-5, and DISPLAY is not set
QT_QPA_PLATFORM=nosuchplatform||the platform plugin "nosuchplatform" is not installed
EOF_CASES

# An X server resets when its last client leaves and refuses whoever
# connects meanwhile: each editor here is the display's only client.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 300); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "skipped: Xvfb gave no display"; exit 77; }
display=:$(head -n1 "$work/display")

# The installed editor comes up with its window.
"${clean_env[@]}" DISPLAY="$display" "$prefix/bin/quorvane" "$work/VELMORAW.INI" >"$work/editor.log" 2>&1 &
editor=$!
if ! DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --pid "$editor" >/dev/null 2>&1; then
  cat "$work/editor.log" >&2
  fail "the installed editor showed no window"
fi
sleep 1
mkdir -p "$screenshots/install"
DISPLAY=$display import -window root "$screenshots/install/installed-editor-$mode.png"
kill -0 "$editor" 2>/dev/null || fail "the installed editor ended on its own"
{ kill -KILL "$editor"; wait "$editor"; } 2>/dev/null || true
editor=

# A broken copy of the install: a missing host library is named on standard
# error with where it was looked for, status 2.
if [[ $mode == install ]]; then
  rm "$prefix/lib/quorvane/vmint.so"
  status=0
  "${clean_env[@]}" DISPLAY="$display" "$prefix/bin/quorvane" "$work/VELMORAW.INI" \
    >/dev/null 2>"$work/stderr" </dev/null &
  broken=$!
  # Its message box waits for an answer; Return gives it.
  shown=0
  for _ in $(seq 600); do
    DISPLAY=$display xdotool search --onlyvisible --pid "$broken" >/dev/null 2>&1 && { shown=1; break; }
    kill -0 "$broken" 2>/dev/null || break
    sleep 0.1
  done
  if [[ $shown == 0 ]] && kill -0 "$broken" 2>/dev/null; then
    kill -KILL "$broken"
    fail "with vmint.so missing the editor showed no message box"
  fi
  DISPLAY=$display xdotool key Return >/dev/null 2>&1 || true
  wait "$broken" || status=$?
  [[ $status == 2 ]] || fail "with vmint.so missing the editor ended with $status, not 2"
  expected="host library vmint.so not found in $prefix/bin, $prefix/lib/quorvane (QUORVANE_HOST_DIR is not set)"
  grep -qF "$expected" "$work/stderr" || fail "with vmint.so missing the editor said: $(cat "$work/stderr")"
fi
echo "the editor installed under $prefix starts with no variables set"
