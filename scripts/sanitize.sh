#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers into
# build-asan/ and runs every test there; a fault ends the test that meets it. Leaks of
# the libraries the programs use are left out by testing/leaks.supp, which needs the
# full stack of each allocation: the tests run several times slower than in build/.
# Not run by CI: it is a second build of everything.
#
#   scripts/sanitize.sh [jobs] [ctest arguments]
#
# jobs: how many compilers and tests run at once (default: one per processor); the
# further arguments go to ctest (-R, say).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
"$here/setup.sh"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORKBENCH_SANITIZE=ON
jobs="$(nproc)"
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  jobs="$1"
  shift
fi
cmake --build "$root/build-asan" --parallel "$jobs"
cd "$root/build-asan"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=10:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/testing/leaks.supp"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 1800 -j "$jobs" "$@"
