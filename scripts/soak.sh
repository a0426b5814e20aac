#!/usr/bin/env bash
# The sanitizer soak: the game built with the address and undefined-behaviour sanitizers plays
# the story headless on a prepared strong party, and the peak memory of the run is reported
# after 5 and 20 locations and after all of them. Any sanitizer report stops the run (exit 1).
#
#   ./scripts/soak.sh [seed, default 7]
set -euo pipefail
cd "$(dirname "$0")/.."
seed="${1:-7}"

cmake --preset asan >/dev/null
cmake --build --preset asan --target brindlemoor >/dev/null
game=build/asan/brindlemoor
work=build/asan/soak
rm -rf "$work"
mkdir -p "$work"

# The strong party: every hero unlocked at a high level with high attributes, the four in the
# party, the tutorial and the intro behind it.
python3 - "$work/prepared" <<'PY'
import os, sqlite3, sys
os.makedirs(sys.argv[1], exist_ok=True)
db = sqlite3.connect(os.path.join(sys.argv[1], "preferences.sqlite3"))
db.execute("CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value)")
values = {"IntroShown": 1, "FirstGameStart": 0, "TutorialEnabled": 0}
for name, value in [("PlayersLevels", 100), ("PlayersSTRENGTH", 100000), ("PlayersDEXTERITY", 100000),
                    ("PlayersCONSTITUTION", 100000), ("SelectedPlayers", None)]:
    values[name + "_LENGTH"] = 4
    for hero in range(1, 5):
        values["%s_%03d" % (name, hero)] = hero if value is None else value
db.executemany("INSERT INTO preferences VALUES (?, ?)", values.items())
db.commit()
PY

locations=$(python3 -c "import json; print(sum(1 for l in json.load(open('assets/world/locations.json')) if l.get('Chain') == 'MainStory' and l.get('Index', 0) > 0))")
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

status=0
for count in 5 20 "$locations"; do
  run="$work/$count"
  cp -r "$work/prepared" "$run"
  log="$work/$count.log"
  set +e
  /usr/bin/time -f "%M" -o "$work/$count.rss" "$game" --headless --autoplay --locations "$count" --seed "$seed" \
    --frames 5000000 --narrate --data-dir "$run" >"$log" 2>&1
  code=$?
  set -e
  peak=$(tail -1 "$work/$count.rss")
  won=$(grep -c "won\b" "$log" || true)
  total=$(grep -E "^In all:" "$log" || echo "no total")
  if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$log"; then
    echo "$count locations: SANITIZER REPORT (see $log)"
    grep -m3 -E "ERROR: |runtime error:" "$log" || true
    status=1
  elif [ "$code" -ne 0 ]; then
    echo "$count locations: exit $code (see $log); peak memory ${peak} KiB"
    status=1
  else
    echo "$count locations: $total peak memory $((peak / 1024)) MiB"
  fi
done
exit "$status"
