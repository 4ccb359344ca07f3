#!/usr/bin/env bash
# Adding a level is one entry in the level table: appends a 26th level to a copy of
# assets/config/levels.json, runs the generators on the copy and plays it. Winning level 25
# unlocks it, a tap where the level grid draws its tile starts it, and the race is its own
# (its circuit, cars and laps, not the last circuit's by rule).
#   added_level.sh SEABED_BINARY
set -euo pipefail
[ -n "${ADDED_LEVEL_DEBUG:-}" ] && set -x
binary=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/tools" "$root/assets" "$scratch"/
python3 - "$scratch/assets/config/levels.json" <<'END'
import json, sys
with open(sys.argv[1]) as f:
    table = json.load(f)
table["levels"].append({"circuit": 2, "laps": 2, "opponents": 3, "tier": 1, "reward": 3000})
with open(sys.argv[1], "w") as f:
    json.dump(table, f)
END
python3 "$scratch/tools/make_brenmoor.py" >/dev/null
python3 "$scratch/tools/make_home_scene.py" >/dev/null

play() {  # runs the harness lines on standard input against the copy (one store for all runs)
  # and prints the values its answers give, log lines left out
  "$binary" --headless --assets "$scratch/assets" --data "$scratch/store" --script - |
    grep -v -E '^(log|warning|error): ' | sed 's/^.* = //'
}
expect() {  # expect WHAT WANTED GOT
  if [ "$2" != "$3" ]; then
    echo "added level: $1: expected '$2', got '$3'" >&2
    exit 1
  fi
}

# Level 25 won: the 26th opens (the last level of the table is no longer 25).
won=$(play <<'END'
pref set PrivacyPolicy int 1
pref set LevelsUnlocked int 24
pref set Mode int 1
pref set CurrentLevel int 24
load brenmoor
seconds 4
call GameManager.MissionComplete
seconds 1
pref get LevelsUnlocked
END
)
expect "LevelsUnlocked after winning level 25" 25 "$(tail -n 1 <<<"$won")"

menu='load home
frames 2
call DailyRewardCalendar.Close
call MainMenu.Play
call MainMenu.SelectMode 1
frames 2
call VehicleSelection.Continue
seconds 1'
# Where the grid draws the 26th tile, then a finger on it. `where` counts from the window's
# top, a touch from its foot (the canvas's y runs up); the headless window is 720 high.
read -r x y < <(play <<<"$menu
where LevelSelection.SelectLevel 25" | tail -n 1 | tr -d '[]' | tr ',' ' ')
y=$((720 - y))
raced=$(play <<<"$menu
touch down 1 $x $y
frames 2
touch up 1 $x $y
frames 2
get LoadingProgress.circuitText.text
seconds 3
get scene
get GameManager.currentLevel
get CircuitInfo.circuitName
get GameManager.totalLaps")
expect "the race after the tap on ($x, $y)" "$(printf '%s\n' '"Coral Reef"' '"brenmoor"' 25 '"Coral Reef"' 2)" \
  "$(tail -n 5 <<<"$raced")"
