#!/bin/sh
# Side by side: our engine core's benchmarks (bench_engine) and the same workloads in Godot 3.2
# (Debian's godot3-server), pinned to one core, alternating engine by engine, round by round, at
# the game's sizes and at ten times them. Writes the raw outputs and summary.md to OUT.
#
#   sh bench/engine/godot/run.sh
#
# Environment (defaults): OUT=/tmp/dld-godot-side-by-side CORE=2 ROUNDS=5 FRAMES=5000 WARMUP=500
#   PROJECT_BENCH=build-bench/bench/engine/bench_engine (a Release build: scripts/bench makes one)
#   GODOT=godot3-server   (apt-get install godot3-server)
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../../.." && pwd)
OUT=${OUT:-/tmp/dld-godot-side-by-side}
CORE=${CORE:-2}
ROUNDS=${ROUNDS:-5}
FRAMES=${FRAMES:-5000}
WARMUP=${WARMUP:-500}
PROJECT_BENCH=${PROJECT_BENCH:-$ROOT/build-bench/bench/engine/bench_engine}
GODOT=${GODOT:-godot3-server}

[ -x "$PROJECT_BENCH" ] || { echo "no benchmark program at $PROJECT_BENCH (run scripts/bench first)" >&2; exit 1; }
command -v "$GODOT" >/dev/null || { echo "$GODOT is not installed (apt-get install godot3-server)" >&2; exit 1; }

mkdir -p "$OUT"
rm -f "$OUT"/project-*.json "$OUT"/*.txt
# Godot keeps user data under the XDG folders: keep them inside OUT, away from $HOME.
export XDG_DATA_HOME="$OUT/xdg/data" XDG_CONFIG_HOME="$OUT/xdg/config" XDG_CACHE_HOME="$OUT/xdg/cache"
export LANG=C.UTF-8
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"

# A copy of the project that runs GodotPhysics instead of Bullet (Godot 3.2's default 3D engine).
GP="$OUT/project-godotphysics"
rm -rf "$GP"
mkdir -p "$GP"
cp "$HERE"/project.godot "$HERE"/*.gd "$GP"/
printf '[physics]\n\n3d/physics_engine="GodotPhysics"\n' > "$GP/override.cfg"

godot() {  # godot PROJECT_DIR WORKLOAD [COUNT]
    taskset -c "$CORE" "$GODOT" --path "$1" --fixed-fps 50 -s bench.gd --workload="$2" \
        ${3:+--count=$3} --frames="$FRAMES" --warmup="$WARMUP" > "$OUT/godot-last.log" 2>&1
    grep '^RESULT' "$OUT/godot-last.log" | tee -a "$OUT/godot.txt"
}

for r in $(seq 1 "$ROUNDS"); do
    echo "== round $r"
    taskset -c "$CORE" "$PROJECT_BENCH" --benchmark_repetitions=5 \
        --benchmark_out="$OUT/project-$r.json" --benchmark_out_format=json > "$OUT/project-$r.txt" 2>&1
    grep -E '_median ' "$OUT/project-$r.txt" || true
    godot "$HERE" empty
    for n in 10000 100000; do
        godot "$HERE" idle_nodes "$n"
        godot "$HERE" idle_nodes_noscript "$n"
        godot "$HERE" timers "$n"
    done
    for project in "$HERE" "$GP"; do
        [ "$project" = "$GP" ] && godot "$GP" empty
        godot "$project" physics_runner_only
        godot "$project" physics 2000
        godot "$project" physics 20000
    done
done
python3 "$HERE/summarize.py" "$OUT" | tee "$OUT/summary.md"
