#!/usr/bin/env bash
# Full screen on a real X server with a real window manager (Xvfb and openbox): F11 pressed in
# bursts of four 7 ms apart, and mixed with the window manager's own full screen and return
# (wmctrl), always ends in the mode last asked for: full screen with the game scaled and centred
# on its surround, or the window back where it was, at its size. The window manager's full screen
# works; its maximise is not offered for the fixed-size window (openbox), and leaves the window as
# it was. A screen shrunk while full screen (xrandr) keeps the whole game in view, and the return
# keeps the window with its frame on the screen, as does a start under a window manager with a
# caption bar taller than the design's. Pictures of the window (ImageMagick's import)
# show what a player sees.
#
#   full_screen_window_test.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A portable copy of the game, so that nothing is written beside the built program.
game=$work/game
mkdir -p "$game"
cp "$program" "$game/"
for folder in cg dat i18n; do
  [ -d "$(dirname "$program")/$folder" ] && cp -r "$(dirname "$program")/$folder" "$game/"
done
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY SESSION_MANAGER

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -nolisten tcp -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 display <&"$display_fd" || { echo "FAIL: Xvfb gave no display" >&2; exit 1; }
exec {display_fd}<&-
export DISPLAY=:$display
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

# The game's window once it is shown (empty after 20 s without one).
find_window() {
  local found=""
  for _ in $(seq 200); do
    found=$(xdotool search --onlyvisible --class org.sorvane.Sorvane 2>/dev/null | head -n 1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

QT_QPA_PLATFORM=xcb SORVANE_AUDIO=null "$game/sorvane" >"$work/game.log" 2>&1 &
pids+=($!)
window=$(find_window)
[ -n "$window" ] || { echo "FAIL: no game window: $(cat "$work/game.log")" >&2; exit 1; }

# "X,Y WxH STATE": where the client area stands, its size, and the window manager's state.
state() {
  local x y w h net
  eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/{print "x=" $4}
    /Absolute upper-left Y/{print "y=" $4} /Width:/{print "w=" $2} /Height:/{print "h=" $2}')"
  net=$(xprop -id "$window" _NET_WM_STATE | sed 's/.*= *//; s/_NET_WM_STATE_//g; s/.*not found.*//')
  echo "$x,$y ${w}x$h ${net:-normal}"
}
# Waits until the window is as expected and stays so for a second (a late answer would move it).
settles() {
  local expected=$1 now=""
  for _ in $(seq 100); do
    now=$(state)
    if [ "$now" = "$expected" ]; then
      sleep 1
      now=$(state)
      [ "$now" = "$expected" ] && return 0
    fi
    sleep 0.1
  done
  echo "$now"
  return 1
}
# The window's state once it has not changed for a second.
steady() {
  local before now
  now=$(state)
  for _ in $(seq 20); do
    before=$now
    sleep 1
    now=$(state)
    [ "$now" = "$before" ] && break
  done
  echo "$now"
}
# The colour of one pixel of the window, as #RRGGBB.
pixel() {
  import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1
}
# Full screen at the screen's size WxH: the game scaled to fit and centred, its surround dark,
# "NEW GAME" (12, 460, 113 × 29 at the design size) at its scaled place: its light face at
# (18, 466), beside its caption.
expect_full_screen() {
  local what=$1 width=$2 height=$3 got
  got=$(settles "0,0 ${width}x$height FULLSCREEN") || { fail "$what: $got"; return; }
  read -r scale left <<<"$(awk -v w="$width" -v h="$height" 'BEGIN {
    s = w / 608 < h / 505 ? w / 608 : h / 505; printf "%.6f %d\n", s, (w - int(608 * s + 0.5)) / 2 }')"
  if [ "$left" -gt 4 ]; then
    got=$(pixel $((left / 2)) $((height / 2)))
    [ "$got" = "#181818" ] || fail "$what: the surround is $got"
  fi
  read -r x y <<<"$(awk -v s="$scale" -v l="$left" 'BEGIN {
    printf "%d %d\n", l + 18 * s, 466 * s }')"
  got=$(pixel "$x" "$y")
  case "$got" in
    '#'[C-Fc-f]?[C-Fc-f]?[C-Fc-f]?) ;;
    *) fail "$what: \"NEW GAME\" not at its scaled place ($x, $y is $got)" ;;
  esac
  import -window "$window" "$work/last_full_screen.png" 2>/dev/null || true
}
expect_window() {
  local what=$1 expected=$2 got
  got=$(settles "$expected") || fail "$what: $got, not $expected"
}

# Once steady, the window is the game scaled down, its aspect kept, and stands with its frame on
# a 640 × 480 screen.
expect_on_small_screen() {
  local what=$1 now place size w h x y left right top bottom
  now=$(steady)
  read -r place size _ <<<"$now"
  read -r w h <<<"${size/x/ }"
  read -r x y <<<"${place/,/ }"
  read -r left right top bottom <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS |
    sed 's/.*= *//; s/,/ /g')"
  if [ $((w * 505)) -gt $((h * 608 + 608)) ] || [ $((w * 505)) -lt $((h * 608 - 608)) ] ||
    [ "$h" -ge 505 ]; then
    fail "$what the window is $now: not the game scaled down"
  fi
  if [ $((x - left)) -lt 0 ] || [ $((y - top)) -lt 0 ] || [ $((x + w + right)) -gt 640 ] ||
    [ $((y + h + bottom)) -gt 480 ]; then
    fail "$what the window and its frame ($left $right $top $bottom) are not on the screen: $now"
  fi
}
# Xvfb's screen made 640 × 480 (a mode of that size added first).
shrink_screen() {
  xrandr --newmode 640x480_test 25.175 640 656 752 800 480 490 492 525 >/dev/null 2>&1 || true
  xrandr --addmode screen 640x480_test >/dev/null 2>&1 || true
  xrandr --output screen --mode 640x480_test
}

xdotool windowactivate --sync "$window" 2>/dev/null || true
windowed=$(state)
case "$windowed" in
  *" 608x505 normal") ;;
  *) fail "the window starts as $windowed" ;;
esac

# F11 and Escape.
xdotool key F11
expect_full_screen "F11" 1280 1024
xdotool key Escape
expect_window "Escape" "$windowed"

# Bursts of four presses, from full screen and from the window, and of five.
xdotool key F11
expect_full_screen "before the bursts" 1280 1024
for burst in $(seq 8); do
  xdotool key --delay 7 F11 F11 F11 F11
  expect_full_screen "burst $burst of four from full screen" 1280 1024
done
xdotool key Escape
expect_window "Escape after the bursts" "$windowed"
for burst in $(seq 4); do
  xdotool key --delay 7 F11 F11 F11 F11
  expect_window "burst $burst of four from the window" "$windowed"
done
xdotool key --delay 7 F11 F11 F11 F11 F11
expect_full_screen "five presses" 1280 1024
xdotool key --delay 7 F11 Escape F11 Escape
expect_window "presses and Escape" "$windowed"

# The window manager's full screen and return, alone and mixed with presses.
wmctrl -i -r "$window" -b add,fullscreen
expect_full_screen "the window manager's full screen" 1280 1024
wmctrl -i -r "$window" -b remove,fullscreen
expect_window "the window manager's return" "$windowed"
xdotool key --delay 7 F11 F11 F11
sleep 0.007
wmctrl -i -r "$window" -b add,fullscreen
expect_full_screen "three presses, then the window manager's full screen" 1280 1024
xdotool key --delay 7 F11 F11 F11
sleep 0.007
wmctrl -i -r "$window" -b remove,fullscreen
expect_window "three presses, then the window manager's return" "$windowed"

# Maximise: openbox offers none for a window of fixed size, and the window stays as it was.
xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_FULLSCREEN ||
  fail "openbox does not offer full screen: $(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)"
if xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE; then
  fail "openbox offers maximise: the README says it does not"
fi
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
expect_window "the window manager's maximise" "$windowed"

# Moved by the player, the window comes back to its new place.
xdotool windowmove --sync "$window" 100 150
moved=$(state)
xdotool key --delay 7 F11 F11 F11
expect_full_screen "three presses after a move" 1280 1024
xdotool key Escape
expect_window "Escape after a move" "$moved"

# The screen shrinks to 640 × 480 in full screen: the whole game stays in view, and the window
# comes back scaled down with its frame on the screen.
xdotool key F11
expect_full_screen "before the screen shrinks" 1280 1024
if shrink_screen; then
  expect_full_screen "the screen shrunk in full screen" 640 480
  xdotool key Escape
  expect_on_small_screen "on the shrunk screen"
  xrandr --output screen --mode 1280x1024
else
  fail "xrandr could not shrink Xvfb's screen"
fi

wmctrl -i -c "$window"
for _ in $(seq 100); do kill -0 "${pids[2]}" 2>/dev/null || break; sleep 0.1; done
kill -0 "${pids[2]}" 2>/dev/null && fail "the game did not close"

# A 640 × 480 screen and a window manager whose caption bar (66 pixels with a 36-point title
# font) is taller than the design's frame left room for: once framed, the window is made
# smaller, and it stands on the screen with its frame, its aspect kept.
# The screen is changed while a window manager runs (Xvfb forgets a new mode that no client
# holds), then another openbox replaces it.
sed 's|<size>8</size>|<size>36</size>|' /etc/xdg/openbox/rc.xml >"$work/rc.xml"
if shrink_screen; then
  openbox --replace --sm-disable --config-file "$work/rc.xml" >"$work/openbox-large.log" 2>&1 &
  pids+=($!)
  # A window mapped while the window managers change hands stays unmapped: the game starts once
  # the old one has gone and the new one has put up its check window.
  for _ in $(seq 100); do
    case "$(ps -o stat= -p "${pids[1]}" 2>/dev/null)" in
      '' | Z*) break ;;
    esac
    sleep 0.1
  done
  for _ in $(seq 100); do
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*' || true)
    [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME >/dev/null 2>&1 && break
    sleep 0.1
  done
  QT_QPA_PLATFORM=xcb SORVANE_AUDIO=null "$game/sorvane" >>"$work/game.log" 2>&1 &
  pids+=($!)
  window=$(find_window)
  if [ -z "$window" ]; then
    fail "no game window under the large caption bar: $(xwininfo -root -tree | grep -i sorvane)"
    exit 1
  fi
  top=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,/ /g' | awk '{print $3}')
  [ "${top:-0}" -gt 25 ] || fail "the large caption bar is ${top:-?} pixels: the check proves nothing"
  expect_on_small_screen "with a ${top:-?}-pixel caption bar"
  import -window root "$work/large_caption.png" 2>/dev/null || true
  wmctrl -i -c "$window"
else
  fail "xrandr could not shrink Xvfb's screen"
fi
if [ "$failures" -gt 0 ]; then
  echo "game output:" >&2
  cat "$work/game.log" >&2
  exit 1
fi
echo "full screen under openbox: every request settled as asked"
