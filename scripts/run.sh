#!/usr/bin/env bash
# Sets up, builds the two programs and starts tervalo (scripts/test.sh builds the
# rest). Its working folder is build/bin/, where it keeps its data files and reads
# tervalo.ini.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/setup.sh"
"$here/build.sh" tervalo brannoc
program="$here/../build/bin/tervalo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "tervalo is built at build/bin/tervalo; there is no display to show its window on." >&2
  exit 0
fi
exec "$program" "$@"
