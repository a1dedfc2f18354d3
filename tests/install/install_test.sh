#!/usr/bin/env bash
# The installed game, as a player gets it: `cmake --install` into a temporary prefix, then the
# installed program started by its menu entry's command, offscreen, with HOME and the XDG folders
# in a temporary folder, and played by the preloaded driver (play_driver.cpp). The install tree
# is read-only while the game runs: a read-only bind mount where the machine allows one (root
# passes every permission check, so the mode bits alone prove nothing), and in any case its
# every file, mode and time are compared before and after.
#
#   install_test.sh BUILD_DIR DRIVER_LIBRARY
set -euo pipefail
build=$1
driver=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null
shipped=$prefix/share/sorvane/dat
desktop=$prefix/share/applications/org.sorvane.Sorvane.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = sorvane ] || fail "the menu entry runs '$exec_line'"

export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export QT_QPA_PLATFORM=offscreen SORVANE_AUDIO=null
unset XDG_DATA_DIRS XDG_CONFIG_DIRS
mkdir -p "$HOME"
saves=$XDG_DATA_HOME/sorvane/dat

read_only_mounts=no
if unshare -m --propagation private true 2>/dev/null; then read_only_mounts=yes; fi
echo "read-only bind mounts: $read_only_mounts"

tree_manifest() {
  (cd "$1" && find . -printf '%p %M %s %T@\n' | LC_ALL=C sort &&
    find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}

# run_game MODE LOG PROGRAM [READ_ONLY_FOLDER...]: one run of the game under the driver, which
# must end with status $EXPECT_STATUS (0 when unset); its standard error goes to LOG.stderr.
run_game() {
  local mode=$1 log=$2 program=$3
  shift 3
  : >"$log"
  local mounts=""
  if [ "$read_only_mounts" = yes ]; then
    for folder in "$@"; do mounts+="mount --bind -o ro '$folder' '$folder' && "; done
  fi
  local status=0
  SORVANE_DRIVE=$mode SORVANE_DRIVE_LOG=$log \
    unshare_or_not sh -c "${mounts}exec env LD_PRELOAD='$driver' \"\$0\"" "$program" \
    2>"$log.stderr" || status=$?
  [ "$status" -eq "${EXPECT_STATUS:-0}" ] ||
    fail "$program ($mode) ended with status $status: $(cat "$log" "$log.stderr")"
}
unshare_or_not() {
  if [ "$read_only_mounts" = yes ]; then unshare -m --propagation private "$@"; else "$@"; fi
}

# A record as a game leaves it in the middle of play, with the two carried words.
stored_record() {
  printf '%s\r\n%s\r\nName\r\n' "$1" "$2"
  printf '%s\r\n' 30 5 50 60 7 8 9 10 11 12 20 21 19 20
}
# The record after a game: the two carried words, an empty name, the new-game values.
new_game_record() {
  printf '%s\r\n%s\r\n\r\n' "$1" "$2"
  printf '%s\r\n' 0 0 0 0 0 0 0 0 0 0 1 0 1 0
}
line_of() { sed -n "${2}p" "$1" | tr -d '\r'; }
expect_file() {  # expect_file FILE EXPECTED_BYTES_FILE WHAT
  cmp -s "$1" "$2" || fail "$3: $(od -c "$1" 2>&1 | head -3)"
}

# --version and --help of the installed program.
[ "$("$prefix/bin/sorvane" --version)" = "sorvane 1.0" ] || fail "--version"
help=$("$prefix/bin/sorvane" --help)
for word in --language SORVANE_AUDIO WAVEMIX.INI "$saves/my.dat" "$XDG_CONFIG_HOME/sorvane/WAVEMIX.INI"; do
  grep -qF -- "$word" <<<"$help" || fail "--help does not name $word"
done

# The desktop knows the game by one name: the menu entry's, its window class on X11 and the
# application id it gives Wayland (the desktop file name); the window carries the game's icon.
desktop_id=org.sorvane.Sorvane
metainfo=$prefix/share/metainfo/$desktop_id.metainfo.xml
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/desktop.log")"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
[ "$(sed -n 's/^StartupWMClass=//p' "$desktop")" = "$desktop_id" ] || fail "StartupWMClass is not $desktop_id"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$desktop_id" ] || fail "the menu entry's icon is not $desktop_id"

# Every key and the mouse, in --help and in the manual page.
manual=$(zcat "$prefix/share/man/man6/sorvane.6.gz")
for control in mouse wheel Enter Space Right Down "Page Up" "Page Down" Tab "  M " "-, +" F11 Escape; do
  grep -qF -- "$control" <<<"$help" || fail "--help does not name the control '$control'"
done
for control in Mouse wheel Enter Space Right Down '"Page Up"' '"Page Down"' Tab ".B M" F11 Escape; do
  grep -qF -- "$control" <<<"$manual" || fail "the manual page does not name the control '$control'"
done
for control in pointing keyboard; do
  grep -q "<control>$control</control>" "$metainfo" || fail "AppStream does not list $control"
done

# The installed program on a real X server (Xvfb): what it tells the desktop, and the window
# class the server holds for its window.
identity=$work/identity
: >"$identity"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ -s "$work/display" ]; then
  DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb XDG_DATA_HOME=$work/identity-data \
    XDG_CONFIG_HOME=$work/identity-config SORVANE_DRIVE=identity SORVANE_DRIVE_LOG=$identity \
    LD_PRELOAD=$driver "$prefix/bin/sorvane" &
  game=$!
  for _ in $(seq 100); do grep -q '^window: ' "$identity" && break; sleep 0.1; done
  window=$(sed -n 's/^window: //p' "$identity")
  DISPLAY=:$(cat "$work/display") xprop -id "${window:-0}" WM_CLASS _NET_WM_NAME >"$work/wm_class" 2>&1 || true
  touch "$identity.done"
  wait "$game" || fail "the identity run ended with status $?: $(cat "$identity")"
  grep -qx "application: $desktop_id" "$identity" || fail "application name: $(cat "$identity")"
  grep -qx "desktop file: $desktop_id" "$identity" || fail "desktop file name (Wayland app id): $(cat "$identity")"
  grep -qx 'icon: 16 32 48 64 128 256' "$identity" || fail "window icon: $(cat "$identity")"
  grep -qx "WM_CLASS(STRING) = \"sorvane\", \"$desktop_id\"" "$work/wm_class" ||
    fail "window class: $(cat "$work/wm_class")"
  # The caption stays the game's own: the desktop name is not appended to it.
  grep '^_NET_WM_NAME' "$work/wm_class" | grep -q "$desktop_id" && fail "caption: $(cat "$work/wm_class")"
else
  fail "Xvfb did not start"
fi
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true

before=$(tree_manifest "$prefix")
chmod -R a-w "$prefix"
export PATH="$prefix/bin:$PATH"

# First start: the save folder is made and seeded; the played game is saved there.
run_game play "$work/log1" "$exec_line" "$prefix"
grep -qx 'box: SAVE....complete' "$work/log1" || fail "first game not saved: $(cat "$work/log1")"
grep -q '^error' "$work/log1" && fail "first start: $(cat "$work/log1")"
cmp -s "$saves/name.dat" "$shipped/name.dat" || fail "name.dat not seeded"
new_game_record "$(line_of "$shipped/my.dat" 1)" "$(line_of "$shipped/my.dat" 2)" >"$work/expected"
expect_file "$saves/my.dat" "$work/expected" "first save"

# Second start reads that save back: carried words put into it come out in the next save.
stored_record 4242 -17 >"$saves/my.dat"
run_game play "$work/log2" "$exec_line" "$prefix"
grep -qx 'box: SAVE....complete' "$work/log2" || fail "second game not saved: $(cat "$work/log2")"
new_game_record 4242 -17 >"$work/expected"
expect_file "$saves/my.dat" "$work/expected" "second start did not read the save back"

# An English locale finds the installed English catalog; a Japanese one shows the Japanese title.
LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8 run_game play "$work/log_en" "$exec_line" "$prefix"
grep -qx 'title: Sorvane — made by the Sorvane development team, 2026' "$work/log_en" ||
  fail "English locale: $(cat "$work/log_en")"
LANGUAGE= LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8 run_game play "$work/log_ja" "$exec_line" "$prefix"
grep -qx 'title: ソルヴァネ　制作・ソルヴァネ開発チーム　2026' "$work/log_ja" ||
  fail "Japanese locale: $(cat "$work/log_ja")"

# Closing on the start panel saves nothing.
cp "$saves/my.dat" "$work/kept"
run_game title "$work/log3" "$exec_line" "$prefix"
[ ! -s "$work/log3" ] || fail "closing on the title: $(cat "$work/log3")"
expect_file "$saves/my.dat" "$work/kept" "a closed title screen changed the save"

# Without any Japanese font (a font configuration of the Latin face alone), one line says which
# package brings them; with the machine's own fonts, nothing is said.
mkdir -p "$work/fontconfig"
cat >"$work/fontconfig/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fontconfig/cache</cachedir>
</fontconfig>
EOF
FONTCONFIG_FILE=$work/fontconfig/fonts.conf run_game title "$work/log_no_font" "$exec_line" "$prefix"
grep -q '^sorvane: no installed font draws Japanese.*fonts-ipafont-gothic' "$work/log_no_font.stderr" ||
  fail "no Japanese font: $(cat "$work/log_no_font.stderr")"
grep -q 'fonts-ipafont-gothic' "$work/log1.stderr" && fail "the machine's fonts: $(cat "$work/log1.stderr")"

chmod -R u+w "$prefix"
after=$(tree_manifest "$prefix")
[ "$before" = "$after" ] || fail "the install tree changed: $(diff <(echo "$before") <(echo "$after") | head -5)"

# A portable copy (cg/ beside the program) keeps its save beside it, not in the user's folder.
portable=$work/portable
mkdir -p "$portable"
cp "$prefix/bin/sorvane" "$portable/"
cp -r "$prefix/share/sorvane/cg" "$prefix/share/sorvane/dat" "$portable/"
run_game play "$work/log4" "$portable/sorvane"
grep -qx 'box: SAVE....complete' "$work/log4" || fail "portable game not saved: $(cat "$work/log4")"
new_game_record "$(line_of "$shipped/my.dat" 1)" "$(line_of "$shipped/my.dat" 2)" >"$work/expected"
expect_file "$portable/dat/my.dat" "$work/expected" "portable save"
expect_file "$saves/my.dat" "$work/kept" "a portable game changed the user's save"

# A damaged English catalog beside a portable copy (cut short inside its messages): under an
# English locale, and with --language=en, the game plays in Japanese and ends with status 0, and
# one line on standard error names the catalog and what is wrong with it.
damaged=$work/damaged
cp -r "$portable" "$damaged"
cp -r "$prefix/share/sorvane/i18n" "$damaged/"
truncate -s 20000 "$damaged/i18n/sorvane_en.qm"
for arguments in "" --language=en; do
  stored_record 71 72 >"$damaged/dat/my.dat"
  : >"$work/log_damaged"
  status=0
  # shellcheck disable=SC2086
  LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8 SORVANE_DRIVE=play SORVANE_DRIVE_LOG=$work/log_damaged \
    LD_PRELOAD=$driver "$damaged/sorvane" $arguments 2>"$work/damaged_stderr" || status=$?
  [ "$status" -eq 0 ] || fail "damaged catalog ($arguments): status $status: $(cat "$work/damaged_stderr")"
  grep -qx 'title: ソルヴァネ　制作・ソルヴァネ開発チーム　2026' "$work/log_damaged" ||
    fail "damaged catalog ($arguments): $(cat "$work/log_damaged")"
  grep -qx 'box: SAVE....complete' "$work/log_damaged" || fail "damaged catalog ($arguments): not saved"
  [ "$(grep -c '^sorvane: the catalog ' "$work/damaged_stderr")" -eq 1 ] &&
    grep -q "^sorvane: the catalog .*/i18n/sorvane_en.qm is not used: the messages block at byte [0-9]* claims [0-9]* bytes, past the end of the file, [0-9]* left; the game is shown in Japanese\$" "$work/damaged_stderr" ||
    fail "damaged catalog ($arguments) said: $(cat "$work/damaged_stderr")"
done

# A session that ends without asking: SIGTERM or SIGHUP while a line waits saves and ends with
# status 0; a second signal during the save waits for its rename.
for mode in sigterm sighup signal-during-save; do
  stored_record 51 52 >"$portable/dat/my.dat"
  run_game "$mode" "$work/log_$mode" "$portable/sorvane"
  new_game_record 51 52 >"$work/expected"
  expect_file "$portable/dat/my.dat" "$work/expected" "$mode: not saved"
  if [ "$mode" = signal-during-save ]; then
    grep -qx 'second signal before the rename' "$work/log_$mode" ||
      fail "$mode: no second signal: $(cat "$work/log_$mode")"
  fi
  leftovers=$(find "$portable/dat" -name 'my.dat.tmp-*')
  [ -z "$leftovers" ] || fail "$mode: left $leftovers"
done

# A signal while a start-up error box is open (a record that cannot be read, a home that is a
# file) ends the program as a close on the start panel does: status 0, nothing saved.
printf 'abc\r\n' >"$portable/dat/my.dat"
for mode in signal-in-box sighup-in-box; do
  run_game "$mode" "$work/log_$mode" "$portable/sorvane"
  grep -qx 'error: 入力値が数値ではありません.' "$work/log_$mode" || fail "$mode: $(cat "$work/log_$mode")"
  [ "$(cat "$portable/dat/my.dat")" = "$(printf 'abc\r')" ] || fail "$mode: my.dat changed"
done
printf 'a file, not a folder' >"$work/home_file"
HOME=$work/home_file XDG_DATA_HOME= XDG_CONFIG_HOME= run_game signal-in-box "$work/log_home_file" "$exec_line"
grep -qx 'error: 不正なﾌｧｲﾙ名です.' "$work/log_home_file" || fail "home a file: $(cat "$work/log_home_file")"
grep -qF "sorvane: $work/home_file: Not a directory" "$work/log_home_file.stderr" ||
  fail "home a file: $(cat "$work/log_home_file.stderr")"

# A save that cannot replace my.dat (immutable), and a signal while its error box is open: the
# program ends with status 1, so that the session is not told the game was saved.
stored_record 71 72 >"$portable/dat/my.dat"
cp "$portable/dat/my.dat" "$work/refused_kept"
EXPECT_STATUS=1 run_game save-refused "$work/log_refused" "$portable/sorvane"
grep -qx 'error: ﾌｧｲﾙへのｱｸｾｽが拒否されました.' "$work/log_refused" || fail "save refused: $(cat "$work/log_refused")"
grep -q '^box: SAVE' "$work/log_refused" && fail "save refused: $(cat "$work/log_refused")"
expect_file "$portable/dat/my.dat" "$work/refused_kept" "save refused: my.dat changed"

# The display connection lost while a line waits (the X server gone): Qt ends the program from
# inside its event loop with status 1 and nothing can be shown, but the game in play is saved.
stored_record 61 62 >"$portable/dat/my.dat"
: >"$work/log_display"
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 display <&"$display_fd" || display=
exec {display_fd}<&-
if [ -n "$display" ]; then
  SORVANE_DRIVE=hold SORVANE_DRIVE_LOG=$work/log_display QT_QPA_PLATFORM=xcb DISPLAY=:$display \
    LD_PRELOAD=$driver "$portable/sorvane" 2>"$work/display_stderr" &
  game=$!
  for _ in $(seq 100); do grep -qx holding "$work/log_display" && break; sleep 0.1; done
  kill "$xvfb"
  status=0
  wait "$game" || status=$?
  [ "$status" -eq 1 ] || fail "lost display: status $status: $(cat "$work/display_stderr")"
  new_game_record 61 62 >"$work/expected"
  expect_file "$portable/dat/my.dat" "$work/expected" "lost display: not saved"
else
  kill "$xvfb" 2>/dev/null || true
  fail "Xvfb gave no display: $(cat "$work/xvfb.log")"
fi

# A portable copy whose dat/ takes no file saves in the user's folder, seeded from that dat/.
if [ "$read_only_mounts" = yes ]; then
  export XDG_DATA_HOME=$work/data2
  stored_record 31 32 >"$portable/dat/my.dat"
  cp "$portable/dat/my.dat" "$work/portable_kept"
  run_game play "$work/log5" "$portable/sorvane" "$portable/dat"
  grep -qx 'box: SAVE....complete' "$work/log5" || fail "read-only dat/: $(cat "$work/log5")"
  new_game_record 31 32 >"$work/expected"
  expect_file "$XDG_DATA_HOME/sorvane/dat/my.dat" "$work/expected" "read-only dat/ save"
  expect_file "$portable/dat/my.dat" "$work/portable_kept" "read-only dat/ changed"
  # An installed game whose home is read-only: the box says access is refused (not a bad name)
  # and standard error names the folder that could not be made.
  mkdir -p "$work/read_only_home"
  HOME=$work/read_only_home XDG_DATA_HOME= XDG_CONFIG_HOME= \
    run_game title "$work/log_read_only_home" "$exec_line" "$work/read_only_home"
  grep -qx 'error: ﾌｧｲﾙへのｱｸｾｽが拒否されました.' "$work/log_read_only_home" ||
    fail "read-only home: $(cat "$work/log_read_only_home")"
  grep -qxF "sorvane: $work/read_only_home/.local: Read-only file system (the save folder $work/read_only_home/.local/share/sorvane/dat cannot be made)" \
    "$work/log_read_only_home.stderr" || fail "read-only home: $(cat "$work/log_read_only_home.stderr")"
else
  echo "skipped: a portable copy with a read-only dat/, a read-only home (no read-only bind mounts here)"
fi

[ "$failures" -eq 0 ] || exit 1
echo "install test passed"
