#!/usr/bin/env bash
# tools/play as a player runs it, with the build and the game replaced by stand-ins: a copy of the
# script in a tree of its own, tools/install-deps that installs nothing, and on PATH a `cmake`
# that writes as many lines as a real build does and makes a `sorvane` that writes down its
# arguments. The script must pass every argument on, unchanged and in order, and say nothing
# about a build that succeeds beyond one line when there is something to build; a build that
# fails shows its end and names its log.
#
#   play_script_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

tree=$work/tree
mkdir -p "$tree/tools" "$tree/game" "$tree/dat" "$work/bin"
cp "$source_dir/tools/play" "$tree/tools/play"
printf '#!/bin/sh\nexit 0\n' >"$tree/tools/install-deps"
touch "$tree/CMakeLists.txt" "$tree/game/form1.cpp" "$tree/dat/1.wav"
chmod +x "$tree/tools/play" "$tree/tools/install-deps"

# The stand-in cmake: a configure does nothing; a build writes 70 lines and the program, or
# fails with STANDIN_BUILD_FAILS set.
cat >"$work/bin/cmake" <<'STANDIN'
#!/bin/sh
[ "$1" = --build ] || exit 0
for n in $(seq 70); do echo "[ $n%] Built target part_$n"; done
if [ -n "${STANDIN_BUILD_FAILS:-}" ]; then
  echo "game/form1.cpp:1:1: error: expected unqualified-id"
  exit 2
fi
mkdir -p "$2"
cat >"$2/sorvane" <<'GAME'
#!/bin/sh
[ "$1" = --check-sound ] && exit 0
for argument in "$@"; do printf '%s\n' "$argument"; done >"$STANDIN_ARGUMENTS"
GAME
chmod +x "$2/sorvane"
STANDIN
chmod +x "$work/bin/cmake"
export PATH="$work/bin:$PATH" STANDIN_ARGUMENTS=$work/arguments DISPLAY=:99
unset SORVANE_AUDIO

# run NAME ARGUMENT...: tools/play with its output in $work/NAME.out; its status in $status.
run() {
  local name=$1
  shift
  : >"$work/arguments"
  status=0
  "$tree/tools/play" "$@" >"$work/$name.out" 2>&1 || status=$?
}

# The first run builds: one line says so, and the game gets its arguments as given.
run first --language=en "two words" --check-nothing ""
[ "$status" -eq 0 ] || fail "first run: status $status: $(cat "$work/first.out")"
printf '%s\n' --language=en "two words" --check-nothing "" >"$work/expected"
cmp -s "$work/arguments" "$work/expected" || fail "arguments: $(od -c "$work/arguments" | head -5)"
[ "$(grep -c '' "$work/first.out")" -eq 1 ] && grep -q '^sorvane: building the game' "$work/first.out" ||
  fail "first run said: $(cat "$work/first.out")"

# Nothing to build: nothing said at all.
touch -d '1 hour ago' "$tree/CMakeLists.txt" "$tree/game/form1.cpp" "$tree/dat/1.wav"
run again --language en
[ "$status" -eq 0 ] || fail "second run: status $status"
printf '%s\n' --language en >"$work/expected"
cmp -s "$work/arguments" "$work/expected" || fail "second run's arguments: $(cat "$work/arguments")"
[ ! -s "$work/again.out" ] || fail "a run with nothing to build said: $(head -5 "$work/again.out")"
grep -q 'Built target part_70' "$tree/build/play/build.log" || fail "the build's output is not kept"

# A changed source: the one line again, and still no build lines.
touch "$tree/game/form1.cpp"
run changed
[ "$(cat "$work/changed.out")" = "sorvane: building the game in $tree/build/play (the first time takes a few minutes)" ] ||
  fail "a rebuild said: $(head -5 "$work/changed.out")"

# A changed sound, which the build copies without linking the program again: the line once, then
# nothing once it is built.
touch "$tree/dat/1.wav"
run sound
[ "$(grep -c '' "$work/sound.out")" -eq 1 ] || fail "a changed sound said: $(head -5 "$work/sound.out")"
run built
[ ! -s "$work/built.out" ] || fail "after building a changed sound: $(head -5 "$work/built.out")"

# A failing build: its end and its log are shown, the game does not start.
touch "$tree/game/form1.cpp"
STANDIN_BUILD_FAILS=1 run failed --language=en
[ "$status" -ne 0 ] || fail "a failed build ended with status 0"
grep -q 'error: expected unqualified-id' "$work/failed.out" || fail "the failure is not shown: $(cat "$work/failed.out")"
grep -q "$tree/build/play/build.log" "$work/failed.out" || fail "the log is not named"
[ ! -s "$work/arguments" ] || fail "the game started after a failed build"

[ "$failures" -eq 0 ] || exit 1
echo "play script test passed"
