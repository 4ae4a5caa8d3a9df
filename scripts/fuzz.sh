#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset: clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer), seeds each corpus from the content pack and runs every target for
# SECONDS (default 30), side by side. Fails when any target reports a crash, a sanitizer finding,
# a leak or a time-out; the inputs that did are left in build/fuzz/artifacts/.
#   scripts/fuzz.sh [SECONDS] [TARGET ...]     TARGET: envelope json_reader formula ...
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true

# The seeds and the settings of the player-file target come from the debug build's content pack.
content=build/debug/bin/content
if [ ! -d "$content/Settings" ]; then
  cmake --preset debug >/dev/null
  cmake --build --preset debug --target content
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

build=build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$build"/bin/fuzz_*; do targets+=("${binary##*/fuzz_}"); done
fi

# Seeds: small files of the content pack each target reads, and the few of fuzz/seeds/.
seed() {
  local target="$1" corpus="$build/corpus/$1"
  mkdir -p "$corpus"
  case "$target" in
    envelope) find "$content/Settings" -name '*.data' -size -64k | head -n 12 | xargs -r cp -t "$corpus" ;;
    json_reader) find content/settings -name '*.json' -size -64k | head -n 12 | xargs -r cp -t "$corpus"
                 find "$content/Animations" -name '*.gaf' -size -16k | head -n 4 | xargs -r cp -t "$corpus" ;;
    formula) python3 - "$corpus" content/settings/*.json <<'PY'
import json, re, sys, pathlib
corpus = pathlib.Path(sys.argv[1])
formulas = set()
def walk(value):
    if isinstance(value, str) and re.search(r"[0-9A-Za-z_][^A-Za-z_]*[-+*/%^{}()<>]", value):
        formulas.add(value)
    elif isinstance(value, list):
        for item in value: walk(item)
    elif isinstance(value, dict):
        for item in value.values(): walk(item)
for name in sys.argv[2:]:
    walk(json.load(open(name, encoding="utf-8")))
for index, formula in enumerate(sorted(formulas)[:40]):
    (corpus / f"formula-{index}").write_text(formula)
PY
      ;;
    property_list) find "$content/Textures/SD" -name '*.plist' -size -32k | head -n 8 | xargs -r cp -t "$corpus" ;;
    animation_file) find "$content/Animations" -name '*.gaf' -size -32k | head -n 10 | xargs -r cp -t "$corpus" ;;
  esac
  if compgen -G "fuzz/seeds/$target/*" >/dev/null; then cp fuzz/seeds/"$target"/* "$corpus"/; fi
}

mkdir -p "$build/artifacts" "$build/logs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/fuzz/ubsan.supp"
if [ -x /usr/lib/llvm-16/bin/llvm-symbolizer ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-16/bin/llvm-symbolizer
  UBSAN_OPTIONS="$UBSAN_OPTIONS:external_symbolizer_path=$ASAN_SYMBOLIZER_PATH"
fi
pids=()
for target in "${targets[@]}"; do
  seed "$target"
  "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$build/corpus/$target" >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

passed=0
failed=0
for index in "${!targets[@]}"; do
  target="${targets[$index]}"
  log="$build/logs/$target.log"
  status=0
  wait "${pids[$index]}" || status=$?
  execs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  if [ "$status" -eq 0 ]; then
    echo "fuzz_$target: ${execs} runs in ${seconds} s, no finding"
    passed=$((passed + 1))
  else
    echo "fuzz_$target: FINDING (see $log and $build/artifacts/)"
    grep -aE 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -n 20 || true
    failed=$((failed + 1))
  fi
done
echo "fuzz: ${passed} passed, ${failed} failed"
[ "$failed" -eq 0 ]
