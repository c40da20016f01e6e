# Sourced by the whole-process benchmarks (compare-processes, koeb-time-points,
# hostile-files): the build folder they time, their scratch folder with a
# kavrel.ini, and how they time runs and read peak memory. The caller sets
# `root`, `build` (the folder as named) and `rounds` first and runs under
# `set -euo pipefail`.
#
# Every failure ends the script with a message and exit code 1 before it
# prints a figure. The helpers that run a command therefore run in the
# script's own shell and hand their results back in variables: inside $(…)
# their exit would end only that subshell, and the script would go on with
# an empty or wrong figure.

# Ends the script: MESSAGE on standard error, exit code 1.
fail() {
  echo "${0##*/}: $*" >&2
  exit 1
}

# No round would leave every figure empty or 0.
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || fail "ROUNDS must be a whole number above 0, not \"$rounds\""

# The build folder, made absolute; the benchmarks time its bin/kavrun.
[ -d "$build" ] || fail "no build folder $build (docs/benchmark.md says how to build one)"
build="$(cd "$build" && pwd)"
[ -x "$build/bin/kavrun" ] ||
  fail "no $build/bin/kavrun: build the folder first (cmake --build $build)"

# Stops the script unless every tool named is there.
requireTools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "missing: $tool (scripts/install-deps installs it)"
  done
}

# Makes $work, removed when the script ends, with the output folder
# $work/out and a kavrel.ini that reads data files from $work and writes the
# log at LEVEL.
makeWork() {
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/out"
  printf 'Eingabeverzeichnis=%s\nAusgabeverzeichnis=%s\nLog-Datei=%s\nLog-Level=%s\n' \
    "$work" "$work/out" "$work/out/kavrel.log" "$1" > "$work/kavrel.ini"
}

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs the command once, untimed, before its timed runs: ends the script
# with the command's own output unless it exits with one of CODES (such as
# "0 2").
#   warmUp CODES COMMAND...
warmUp() {
  local codes=" $1 " rc=0
  shift
  "$@" >"$work/warm-up.out" 2>&1 || rc=$?
  if [[ "$codes" != *" $rc "* ]]; then
    tail -n 20 "$work/warm-up.out" >&2
    fail "failed (exit code $rc): $*"
  fi
}

# Sets the variable VAR to the microseconds of one run of the command, its
# output thrown away; ends the script unless it exits with one of CODES.
#   timed VAR CODES COMMAND...
timed() {
  local var="$1" codes=" $2 " start end rc=0
  shift 2
  start=$(now)
  "$@" >/dev/null 2>&1 || rc=$?
  end=$(now)
  [[ "$codes" == *" $rc "* ]] || fail "failed (exit code $rc): $*"
  printf -v "$var" '%s' "$(( (end - start) / 1000 ))"
}

# Runs kavrun on every FILE of $work in turn (after one warm-up run each),
# ROUNDS times, so that a drift of the machine's speed touches all alike:
# $work/times gets a line per round, the microseconds of each file in order.
# Every run of a FILE must end with the return code CODE given with it.
#   timeKavrunRounds ROUNDS FILE:CODE...
timeKavrunRounds() {
  local rounds="$1" run line us r
  shift
  for run in "$@"; do warmUp "${run##*:}" "$build/bin/kavrun" "${run%:*}" -ini "$work"; done
  : > "$work/times"
  for ((r = 0; r < rounds; r++)); do
    line=""
    for run in "$@"; do
      timed us "${run##*:}" "$build/bin/kavrun" "${run%:*}" -ini "$work"
      line="$line $us"
    done
    echo "$line" >> "$work/times"
  done
}

# Peak resident memory of one run of the command, in MB; whether it
# succeeds is the timed runs' concern.
peakMB() {
  { /usr/bin/time -v "$@" 2>&1 >/dev/null || true; } |
    awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }'
}
