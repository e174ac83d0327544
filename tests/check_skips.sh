#!/usr/bin/env bash
# Fails when a test did not run (skipped, disabled, not run) and tests/allowed_skips.txt does not name it,
# or when a test that stands for a tool the machine may lack is not registered at all.
#   tests/check_skips.sh JUNIT_XML   (written by ctest --output-junit)
set -euo pipefail
junit="$1"
allowed="$(dirname "$0")/allowed_skips.txt"
# Registered on every machine, as a stand-in that reports the missing tool when it is absent.
required=(python_module python_module_without_numpy example_dask_sweep octave_mex fortran_host
          fortran_module_matches_header api_reference_builds_without_warnings vuvo_cli vuvo_diagrams install_prefix)

mapfile -t patterns < <(grep -v -e '^#' -e '^[[:space:]]*$' "$allowed" | awk '{print $1}')
unescape() { sed -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' -e "s/&apos;/'/g" -e 's/&amp;/\&/g'; }
names() { # the test names with status $1
    grep -o "<testcase name=\"[^\"]*\" classname=\"[^\"]*\" time=\"[^\"]*\" status=\"$1\"" "$junit" |
        sed -e 's/^<testcase name="\([^"]*\)".*/\1/' | unescape
}

problems=0
while IFS= read -r name; do
    [ -n "$name" ] || continue
    ok=0
    for pattern in "${patterns[@]}"; do
        if [[ "$name" =~ $pattern ]]; then
            ok=1
            break
        fi
    done
    if [ "$ok" -eq 1 ]; then
        echo "skipped (allowed): $name"
    else
        echo "skipped, not on the allow-list (tests/allowed_skips.txt): $name"
        problems=$((problems + 1))
    fi
done < <(names notrun; names disabled)

all="$(grep -o '<testcase name="[^"]*"' "$junit" | sed -e 's/^<testcase name="//' -e 's/"$//' | unescape)"
for name in "${required[@]}"; do
    if ! grep -qxF "$name" <<<"$all"; then
        echo "missing: the test $name is not registered"
        problems=$((problems + 1))
    fi
done
if [ "$problems" -ne 0 ]; then
    echo "$problems test(s) skipped or missing: install what they name (scripts/deps.sh) or see the README's section on tests"
    exit 1
fi
