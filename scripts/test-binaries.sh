#!/usr/bin/env bash
# Runs every test program (build/debug/bin/*_tests) whole, all its cases in one process as ctest
# does not, then shuffled with three seeds: two fixed and one drawn, printed so that a failure can
# be replayed (--gtest_shuffle --gtest_random_seed=N). A case that leans on what an earlier one left
# in the process fails here. Usage: scripts/test-binaries.sh [build folder] (default build/debug);
# VELMORA_TEST_SEED sets the drawn seed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/debug}")
drawn=${VELMORA_TEST_SEED:-$((RANDOM * 3 % 99999 + 1))}
seeds=(1 2027 "$drawn")
echo "test-binaries: shuffle seeds ${seeds[*]} (drawn: $drawn)"

# As the debug test preset runs them.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export SDL_AUDIODRIVER=dummy

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failed=0
run() {
    local program=$1 label=$2
    shift 2
    local log="$logs/$(basename "$program")-$label.log" start=$SECONDS
    # The tests read and write beside their build folder, as under ctest.
    if (cd "$build/tests" && "$program" --gtest_brief=1 "$@") >"$log" 2>&1; then
        echo "  $(basename "$program") $label: passed in $((SECONDS - start)) s"
    else
        echo "  $(basename "$program") $label: FAILED in $((SECONDS - start)) s"
        grep -E '^\[  FAILED  \]|Failure|ERROR: |runtime error' "$log" | head -40 || tail -40 "$log"
        failed=1
    fi
}

for program in "$build"/bin/*_tests; do
    run "$program" whole
    for seed in "${seeds[@]}"; do
        run "$program" "seed-$seed" --gtest_shuffle --gtest_random_seed="$seed"
    done
done
exit "$failed"
