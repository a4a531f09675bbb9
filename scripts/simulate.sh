#!/usr/bin/env bash
# Plays the saves' simulation for a while: seeded sequences of players'
# steps, faults of the disk and kills, on the real save classes, each checked
# against the model of what the player was told (tests/simulation). Builds
# save_simulation, runs one process per core on seeds of its own for the
# given seconds, and prints the sequences a second and every kind of failure
# found, shrunk, with the command that replays it; the shrunk sequences are
# left in the work folder. Stops with status 1 when any failure was found.
#
#   scripts/simulate.sh [SECONDS] [FIRST_SEED]     (default: 60 seconds, seed 1)
#
# Environment: SIM_BUILD (build folder, default build), SIM_WORK (findings
# and logs, default SIM_BUILD/simulation), JOBS (processes, default all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
first=${2:-1}
build=${SIM_BUILD:-"$root/build"}
work=${SIM_WORK:-"$build/simulation"}
jobs=${JOBS:-$(nproc)}

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)" --target save_simulation >/dev/null
rm -rf "$work"
mkdir -p "$work/findings"

# Each process takes a million seeds of its own.
for job in $(seq 0 $((jobs - 1))); do
    "$build/tests/save_simulation" --seed $((first + job * 1000000)) --seconds "$seconds" --all \
        --keep "$work/findings" >"$work/job$job.log" 2>&1 &
done
status=0
wait || true
total=0
for job in $(seq 0 $((jobs - 1))); do
    log="$work/job$job.log"
    played=$(sed -n 's/^\([0-9]*\) sequences in .*/\1/p' "$log" | tail -1)
    total=$((total + ${played:-0}))
    if grep -q '^FOUND' "$log"; then
        status=1
        sed -n '/^FOUND/,/^replay:/p' "$log"
        echo
    fi
done
echo "$total sequences in $seconds s on $jobs processes: $((total / seconds)) sequences/s"
found=$(find "$work/findings" -type f | wc -l)
echo "$found sequences found (in $work/findings)"
exit "$status"
