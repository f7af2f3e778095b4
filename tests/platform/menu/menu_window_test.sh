#!/usr/bin/env bash
# The settings menu, the overlay, a binding captured in the menu and read back
# at the next start, savestate slots on F5/F8, and a recording of live input
# that replays headless to the same frames, all in a real window under Xvfb.
# Usage: menu_window_test.sh QUENVALE_EXE PROBE_ROM TESTROM_DIR
# With MENU_TEST_KEEP=DIR the screenshots are kept in DIR.
set -u
exe=$1
probe=$2
roms=$3
still="$roms/blargg/cpu_instrs/individual/01-special.gb"
fail() { echo "FAIL: $*"; [ -f "${work:-}/err.txt" ] && sed 's/^/  stderr: /' "$work/err.txt" | tail -20; exit 1; }

for tool in Xvfb openbox xdotool import convert compare; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh test installs it)"
done
[ -f "$still" ] || fail "test ROM missing: $still"

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  if [ -n "${MENU_TEST_KEEP:-}" ]; then mkdir -p "$MENU_TEST_KEEP" && cp "$work"/*.png "$MENU_TEST_KEEP"/ 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 1

export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/xdg"
prefs="$work/xdg/marrowick/runtime/runtime_prefs.ini"
cd "$work" || fail "no work folder"

# start ROM [options...]: the program in a window; sets $app_pid and $wid.
start() {
  local rom=$1
  shift
  QUENVALE_ROM=$rom "$exe" --save-dir "$work" "$@" >"$work/out.txt" 2>"$work/err.txt" </dev/null &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^Marrowick' | head -n1)
  [ -n "$wid" ] || fail "no window titled Marrowick"
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  sleep 0.5
}
# await_exit WHAT: the program's exit code once it has ended by itself.
await_exit() {
  for _ in $(seq 150); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after $1"
  wait "$app_pid"
  local rc=$?
  app_pid=
  return $rc
}
stop() {
  kill -TERM "$app_pid"
  await_exit SIGTERM || fail "exit code $? after SIGTERM"
}
geometry() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }
shot() { import -window "$wid" "$work/$1.png" || fail "screenshot $1"; }
# Pixels that differ between two screenshots, within an optional crop.
differ() {
  local crop=${3:-800x720+0+0}
  convert "$work/$1.png" -crop "$crop" +repage "$work/a.png"
  convert "$work/$2.png" -crop "$crop" +repage "$work/b.png"
  compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1
}
mean() { convert "$work/$1.png" -crop "$2" +repage -colorspace gray -format '%[fx:int(100*mean)]' info:; }

# 1. The menu and the overlay over a still picture.
start "$still"
sleep 2.5 # the test has passed; the picture no longer changes
shot game
xdotool key Escape
sleep 0.7
shot menu
[ "$(differ game menu)" -gt 200000 ] || fail "Escape did not cover the window with the menu"
[ "$(mean menu 780x60+10+90)" -lt 25 ] || fail "the menu is not drawn dark over the game"
# Open the binding table of the shortcuts: to the end of the list, then back
# up to the "Toggle Overlay" row, and capture Q for its second key.
xdotool mousemove --window "$wid" 400 400
for _ in $(seq 100); do xdotool click 5; done
sleep 0.3
for _ in $(seq 9); do xdotool click 4; done
sleep 0.5
shot bindings
xdotool mousemove --window "$wid" 578 306 click 1
sleep 0.5
shot capture
xdotool key q
for _ in $(seq 30); do grep -q '^keyboard.toggle_overlay.1=key:20$' "$prefs" 2>/dev/null && break; sleep 0.1; done
grep -q '^keyboard.toggle_overlay.1=key:20$' "$prefs" || fail "the captured key was not saved (screenshot capture.png)"
[ "$(grep -c . "$prefs")" = 78 ] || fail "the preferences file does not have 78 lines"
xdotool key Escape
sleep 0.7
shot closed
[ "$(differ game closed)" = 0 ] || fail "Escape did not close the menu"
xdotool key F1
sleep 0.7
shot overlay
[ "$(differ game overlay 420x300+0+0)" -gt 2000 ] || fail "F1 did not show the overlay"
[ "$(differ game overlay 380x420+420+300)" = 0 ] || fail "the overlay reaches beyond the top-left corner"
xdotool key F1
sleep 0.5
# "Reset Display" leaves fullscreen for a 5x window and saves nothing.
before=$(cksum <"$prefs")
xdotool key --clearmodifiers alt+Return
for _ in $(seq 50); do [ "$(geometry)" = "1280x1024" ] && break; sleep 0.1; done
[ "$(geometry)" = "1280x1024" ] || fail "Alt+Return did not go fullscreen"
xdotool key Escape
sleep 0.7
shot fullscreen_menu
xdotool mousemove --window "$wid" 327 970 click 1 # "Reset Display" at the 1.25 scale of 1280x1024
for _ in $(seq 50); do [ "$(geometry)" = "800x720" ] && break; sleep 0.1; done
[ "$(geometry)" = "800x720" ] || fail "Reset Display did not restore the 5x window ($(geometry))"
[ "$(cksum <"$prefs")" = "$before" ] || fail "Reset Display rewrote the preferences file"
xdotool key Escape
sleep 0.3
stop

# 2. The next start reads the binding back: Q now shows the overlay.
start "$still"
sleep 2.5
# Paced to real time, also once the finished test has left the sound quiet.
title=$(xdotool getwindowname "$wid")
frame=${title##*Frame }
case "$frame" in *[!0-9]* | "") frame=0 ;; esac
[ "$frame" -le 300 ] || fail "$frame frames in about 3 seconds: the run is not paced"
shot game2
xdotool key q
sleep 0.7
shot overlay2
[ "$(differ game2 overlay2 420x300+0+0)" -gt 2000 ] || fail "the key bound in the last run does not toggle the overlay"
# The menu's "Quit" ends the run like closing the window.
xdotool key Escape
sleep 0.7
xdotool mousemove --window "$wid" 593 671 click 1
await_exit Quit || fail "Quit in the menu gave exit code $?"

# 3. Slots: F5 saves, F8 loads. The probe shows a sum that grows every frame
# as its background colour; loading must take it back to the saved value.
sum_at() { # the probe's sum from the colour of its top-left pixel
  convert "$work/$1.png" -format '%[fx:round(p{2,2}.r*31)+32*round(p{2,2}.g*31)+1024*round(p{2,2}.b*31)]' info:
}
start "$probe"
sleep 1
xdotool key F5
shot saved
for _ in $(seq 30); do ls "$work"/*.state1 >/dev/null 2>&1 && break; sleep 0.1; done
ls "$work"/*.state1 >/dev/null 2>&1 || fail "F5 wrote no slot file"
sleep 2
shot later
xdotool key F8
sleep 0.3
shot loaded
stop
a=$(sum_at saved) b=$(sum_at later) c=$(sum_at loaded)
grep -q "Loaded state from" "$work/out.txt" || fail "F8 loaded nothing"
[ $((b - a)) -gt 60 ] || fail "the game did not run on after the save ($a, $b)"
[ $((b - c)) -gt 60 ] && [ $((c - a)) -lt 40 ] && [ $((a - c)) -lt 40 ] ||
  fail "F8 did not restore the machine (sums: saved $a, later $b, loaded $c)"

# 4. Live input recorded, then replayed headless: the same frames.
frames=$(seq -s, 3 3 300)
start "$probe" --limit-frames 300 --record-input "$work/rec.txt" --dump-frames "$frames" \
  --screenshot-prefix "$work/live"
xdotool keydown Right
sleep 0.4
xdotool keyup Right
# Held across polls: a press and release inside one poll reach neither the
# game nor the recording.
for _ in 1 2 3; do xdotool keydown z; sleep 0.1; xdotool keyup z; sleep 0.2; done
xdotool keydown Down keydown x
sleep 0.3
xdotool keyup x keyup Down
await_exit "its frame limit" || fail "the recorded run ended with exit code $?"
grep '^\[AUTO\] Frame' "$work/out.txt" | grep hash >"$work/live.txt"
rec=$(cat "$work/rec.txt")
case "$rec" in *:R:*) ;; *) fail "Right is not in the recording: $rec" ;; esac
case "$rec" in *:A:*) ;; *) fail "A is not in the recording: $rec" ;; esac
case "$rec" in *:DB:*) ;; *) fail "Down with B is not in the recording: $rec" ;; esac
QUENVALE_ROM=$probe "$exe" --save-dir "$work" --headless --limit-frames 300 --dump-frames "$frames" \
  --screenshot-prefix "$work/replay" --input "$rec" >"$work/replay.txt" 2>"$work/err.txt" ||
  fail "the replay failed"
grep '^\[AUTO\] Frame' "$work/replay.txt" | grep hash >"$work/replayed.txt"
[ "$(wc -l <"$work/live.txt")" = 100 ] || fail "the recorded run dumped $(wc -l <"$work/live.txt") frames"
cmp -s "$work/live.txt" "$work/replayed.txt" || fail "the replay differs from the recorded run: $(diff "$work/live.txt" "$work/replayed.txt" | head -4)"
QUENVALE_ROM=$probe "$exe" --save-dir "$work" --headless --limit-frames 300 --dump-frames "$frames" \
  --screenshot-prefix "$work/idle" >"$work/idle.txt" 2>/dev/null
cmp -s "$work/live.txt" <(grep '^\[AUTO\] Frame' "$work/idle.txt" | grep hash) &&
  fail "the recorded input changed nothing"
echo "PASS: menu, overlay, binding capture and read-back, slots, recording replayed"
