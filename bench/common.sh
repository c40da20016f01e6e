# Sourced by the whole-process benchmarks (compare-processes, koeb-time-points,
# hostile-files): their scratch folder with a kavrel.ini, and how they time
# runs and read peak memory. The caller sets `root` and `build` first.

# Stops the script unless every tool named is there.
requireTools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/install-deps installs it)" >&2; exit 1; }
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

# Microseconds of one run of the command, its output thrown away; stops the
# script when it fails.
timed() {
  local start end
  start=$(now)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  end=$(now)
  echo "$(( (end - start) / 1000 ))"
}

# Microseconds of one run of kavrun on FILE of $work; stops the script
# unless kavrun ends with one of the return codes CODES (such as "0 2").
timedKavrun() {
  local file="$1" codes=" $2 " start end rc=0
  start=$(now)
  "$build/bin/kavrun" "$file" -ini "$work" >/dev/null 2>&1 || rc=$?
  end=$(now)
  [[ "$codes" == *" $rc "* ]] || { echo "failed ($rc): kavrun $file" >&2; exit 1; }
  echo "$(( (end - start) / 1000 ))"
}

# Runs kavrun on every FILE of $work in turn (after one warm-up run each),
# ROUNDS times, so that a drift of the machine's speed touches all alike:
# $work/times gets a line per round, the microseconds of each file in order.
timeKavrunRounds() {
  local rounds="$1" codes="$2" file line r
  shift 2
  for file in "$@"; do timedKavrun "$file" "$codes" >/dev/null; done
  : > "$work/times"
  for ((r = 0; r < rounds; r++)); do
    line=""
    for file in "$@"; do line="$line $(timedKavrun "$file" "$codes")"; done
    echo "$line" >> "$work/times"
  done
}

# Peak resident memory of one run of the command, in MB; whether it
# succeeds is the timed runs' concern.
peakMB() {
  { /usr/bin/time -v "$@" 2>&1 >/dev/null || true; } |
    awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }'
}
