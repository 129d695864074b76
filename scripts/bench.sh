#!/usr/bin/env bash
# Builds the benchmark programs into build-bench/ and runs each: the check over all
# units, the country consolidation, brannoc's country consolidation, the table switch,
# start-up and the window's stalls during the update check at the first activation.
# Memory runs on /dev/shm (tmpfs), disk runs under build-bench/data. Not a test and not
# run by CI. Optional argument: the number of runs of each.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/.."
"$here/setup.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORKBENCH_BENCH=ON
cmake --build "$root/build-bench" --parallel --target \
  check_all_bench consolidation_bench table_switch_bench startup_bench brannoc_consolidation_bench \
  update_stall_bench
disk="$root/build-bench/data"
mkdir -p "$disk"
runs=()
[ -n "${1:-}" ] && runs=("$1")
# Each benchmark starts an X server of its own (Xvfb, one 1920x1080 screen) and shows
# its windows there on the xcb platform.
unset QT_QPA_PLATFORM
for bench in bench/tervalo/check_all_bench bench/tervalo/consolidation_bench \
             bench/brannoc/brannoc_consolidation_bench bench/tervalo/table_switch_bench \
             bench/tervalo/startup_bench bench/tervalo/update_stall_bench; do
  "$root/build-bench/$bench" /dev/shm "$disk" "${runs[@]}"
  echo
done
