#!/usr/bin/env bash
# Plays the whole story headless with the autopilot, from a fresh store to the outro, and says
# how many times each lost location had to be played again.
#
#   ./scripts/story.sh [--seed S] [--max-replays N] [--data-dir DIR] [--bin PATH]
#
# The autopilot's run ends at a lost location; the script then starts the game again on the same
# store (progress kept, as a player coming back would) with the next seed, until the story is
# done. It fails when one location is lost more than N times (default 5), when a run ends with
# neither a loss nor the story's end, or when the game exits with an error.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seed=1
max_replays=5
data_dir=""
bin="$root/build/dev/brindlemoor"
while [ $# -gt 0 ]; do
    case "$1" in
        --seed) seed="$2"; shift 2 ;;
        --max-replays) max_replays="$2"; shift 2 ;;
        --data-dir) data_dir="$2"; shift 2 ;;
        --bin) bin="$2"; shift 2 ;;
        *) echo "usage: $0 [--seed S] [--max-replays N] [--data-dir DIR] [--bin PATH]" >&2; exit 2 ;;
    esac
done
[ -x "$bin" ] || { echo "story.sh: no game at $bin (build the dev preset first)" >&2; exit 2; }
own_dir=0
if [ -z "$data_dir" ]; then
    data_dir="$(mktemp -d /tmp/brindlemoor-story.XXXXXX)"
    own_dir=1
fi
mkdir -p "$data_dir"
log="$data_dir/story-events.log"
: >"$log"

declare -A lost
run=0
start=$(date +%s)
while :; do
    run=$((run + 1))
    out="$data_dir/run-$run.log"
    set +e
    "$bin" --headless --autoplay --locations 1000 --events --seed $((seed * 1000 + run)) \
        --frames 20000000 --data-dir "$data_dir" >"$out" 2>"$data_dir/run-$run.err"
    code=$?
    set -e
    cat "$out" >>"$log"
    if [ "$code" -ne 0 ]; then
        echo "story.sh: run $run exited $code (see $data_dir/run-$run.err)" >&2
        exit 1
    fi
    won=$(grep -c '"outcome":"won"' "$out" || true)
    if grep -q '"event":"story_done"' "$out"; then
        echo "run $run: won $won, story done"
        break
    fi
    where=$(grep '"outcome":"lost"' "$out" | sed -E 's/.*"location":([0-9]+).*/\1/' | tail -1)
    if [ -z "$where" ]; then
        echo "story.sh: run $run ended with neither a loss nor the story's end" >&2
        exit 1
    fi
    lost[$where]=$(( ${lost[$where]:-0} + 1 ))
    echo "run $run: won $won, lost location $where (replay ${lost[$where]})"
    if [ "${lost[$where]}" -gt "$max_replays" ]; then
        echo "story.sh: location $where lost more than $max_replays times" >&2
        exit 1
    fi
done

total=0
for where in "${!lost[@]}"; do total=$((total + lost[$where])); done
echo "seed $seed: the story is done after $run runs, $total replays, $(( $(date +%s) - start )) s"
for where in $(printf '%s\n' "${!lost[@]}" | sort -n); do echo "  location $where: lost ${lost[$where]}"; done
# A folder of its own is kept only when something failed, to look into.
[ "$own_dir" -eq 1 ] && rm -rf "$data_dir"
exit 0
