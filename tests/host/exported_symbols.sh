#!/usr/bin/env bash
# The dynamic symbols the library defines, one name a line, sorted; sanitizer runtime hooks left out,
# and so are the closures inside member functions and the helper templates instantiated on them:
# the compiler emits or inlines those as it likes, and no host can name them.
#   exported_symbols.sh LIBRARY                 print the list
#   exported_symbols.sh LIBRARY --check LIST    fail when LIST is empty or differs from the library
#   exported_symbols.sh LIBRARY --update LIST   rewrite LIST from the library
set -euo pipefail
library="$1"
mode="${2:-}"
list="${3:-}"
names=$(mktemp)
trap 'rm -f "$names"' EXIT
current() {
    nm -D --defined-only --format=posix "$library" | awk '{print $1}' |
        grep -Ev '^(__asan|__odr_asan|__ubsan|__tsan|__lsan|__sanitizer|__sancov)' >"$names"
    c++filt <"$names" | paste "$names" - | awk -F '\t' 'index($2, "{lambda(") == 0 {print $1}' | LC_ALL=C sort -u
}
case "$mode" in
"") current ;;
--update) current >"$list"; echo "$(wc -l <"$list") symbols written to $list" ;;
--check)
    if [ ! -s "$list" ]; then
        echo "the committed symbol list $list is empty"
        exit 1
    fi
    if ! diff <(LC_ALL=C sort -u "$list") <(current) >/tmp/exported_symbols.$$.diff; then
        echo "exported symbols differ from $list ('<' only in the list, '>' only in the library):"
        cat /tmp/exported_symbols.$$.diff
        rm -f /tmp/exported_symbols.$$.diff
        echo "if the change is intended: $0 $library --update $list"
        exit 1
    fi
    rm -f /tmp/exported_symbols.$$.diff
    echo "$(wc -l <"$list") exported symbols as listed"
    ;;
*) echo "usage: $0 LIBRARY [--check|--update LIST]" >&2; exit 2 ;;
esac
