#!/usr/bin/env bash
# Runs one harness script against the game and checks its exit status and, when NAME.expected
# exists beside it, its standard output (log lines left out).
#   run_script.sh SEABED_BINARY path/to/NAME.script
set -u
binary=$1
script=$2
dir=$(dirname "$script")
name=$(basename "$script" .script)
expect_exit=$(sed -n 's/^# expect-exit: *\([0-9]*\).*/\1/p' "$script" | head -n 1)
expect_exit=${expect_exit:-0}
args=$(sed -n 's/^# args: *//p' "$script" | head -n 1)
args=${args//@DIR@/$dir}  # paths in args may start at the script's own folder
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out="$data/out.txt"
# shellcheck disable=SC2086
"$binary" --headless --data "$data/store" $args --script "$script" > "$out"
status=$?
if [ "$status" -ne "$expect_exit" ]; then
  echo "exit status $status, expected $expect_exit"
  cat "$out"
  exit 1
fi
if [ -f "$dir/$name.expected" ]; then
  if ! diff -u "$dir/$name.expected" <(grep -v -E '^(log|warning|error): ' "$out"); then
    echo "output differs from $name.expected"
    exit 1
  fi
fi
exit 0
