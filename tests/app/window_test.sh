#!/usr/bin/env bash
# A real window under Xvfb: title, the picture scaled into the viewport (the
# screenshot against the frame dump), Alt+Return fullscreen and back, and an
# orderly end on SIGTERM with exit code 0.
# Usage: window_test.sh QUENVALE_EXE TESTROM_DIR
set -u
exe=$1
roms=$2
fail() { echo "FAIL: $*"; [ -f "${work:-}/err.txt" ] && sed 's/^/  stderr: /' "$work/err.txt"; exit 1; }

for tool in Xvfb openbox xdotool import convert compare; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh test installs it)"
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and tells its number.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
# A desktop has a window manager; fullscreen is its business.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 1

export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/xdg"
export QUENVALE_ROM="$roms/blargg/cpu_instrs/individual/01-special.gb"
cd "$work" || fail "no work folder"
"$exe" --save-dir "$work" --serial-stdout --dump-frames 240 --screenshot-prefix "$work/frame" \
  >"$work/out.txt" 2>"$work/err.txt" </dev/null &
app_pid=$!

wid=$(timeout 20 xdotool search --sync --name '^Marrowick$' | head -n1)
[ -n "$wid" ] || fail "no window titled Marrowick"

# Frame 240 is long past the test's last change of the screen.
for _ in $(seq 200); do [ -f "$work/frame_00240.ppm" ] && break; sleep 0.1; done
[ -f "$work/frame_00240.ppm" ] || fail "frame 240 was never dumped"
sleep 0.5

geometry() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }
# Pixels of the window that differ from the dump scaled by $2 at offset $3.
differing() {
  import -window "$wid" "$work/$1.png" || fail "screenshot $1"
  convert "$work/frame_00240.ppm" -filter point -resize "$2" "$work/expected.png"
  convert "$work/$1.png" -crop "$(identify -format %wx%h "$work/expected.png")$3" +repage "$work/$1-crop.png"
  compare -metric AE "$work/$1-crop.png" "$work/expected.png" null: 2>&1
}

[ "$(geometry)" = "800x720" ] || fail "window is $(geometry), expected 800x720 (scale 5)"
diff=$(differing windowed 500% +0+0)
[ "$diff" = "0" ] || fail "windowed picture differs from the frame dump in $diff pixels"

xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers alt+Return
for _ in $(seq 50); do [ "$(geometry)" = "1280x1024" ] && break; sleep 0.1; done
[ "$(geometry)" = "1280x1024" ] || fail "Alt+Return did not go fullscreen (window $(geometry))"
sleep 0.5
# Pixel Perfect in 1280x1024: 7x, 1120x1008 at (80, 8) on black.
diff=$(differing fullscreen 700% +80+8)
[ "$diff" = "0" ] || fail "fullscreen picture differs from the frame dump in $diff pixels"
corner=$(convert "$work/fullscreen.png" -format '%[fx:int(255*(p{5,5}.r+p{5,5}.g+p{5,5}.b))]' info:)
[ "$corner" = "0" ] || fail "the border is not black ($corner)"

xdotool key --clearmodifiers alt+Return
for _ in $(seq 50); do [ "$(geometry)" = "800x720" ] && break; sleep 0.1; done
[ "$(geometry)" = "800x720" ] || fail "Alt+Return did not restore the window (window $(geometry))"

kill -TERM "$app_pid"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait "$app_pid"
rc=$?
app_pid=
[ "$rc" = "0" ] || fail "exit code $rc after SIGTERM"
grep -q "Passed" "$work/out.txt" || fail "no serial verdict on standard output"
grep -q "Start" "$work/err.txt" && fail "Alt+Return reached the bindings"
echo "PASS: window, picture, fullscreen and SIGTERM"
