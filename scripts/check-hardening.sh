#!/usr/bin/env bash
# Checks that a program carries the distribution's hardening, as readelf shows
# it: PIE, relro, immediate binding, the stack protector, fortified calls and,
# where the toolchain gives it, the control-flow protection (IBT and SHSTK).
# Prints one line for each, with what holds, and fails when any is missing
# that the toolchain gives.
#
#   scripts/check-hardening.sh PROGRAM BUILD_DIR
#
# BUILD_DIR is the build the program comes from. Two things the program itself
# cannot always show are read there: fortification leaves no trace in a
# program whose every checked call was proven safe at compile time (the line
# then says that every compile was fortified and no call was left to check at
# run time, and fails when a source was compiled without _FORTIFY_SOURCE or
# optimisation), and a linker drops the control-flow note when the C
# library's start files lack it (the line then says the protection is not
# available with this toolchain, and fails when an object of the build lacks
# the note, as it would once the toolchain keeps it).
set -euo pipefail
program=$1
build=$2
missing=0

# report NAME VERDICT DETAIL: VERDICT is yes, no, or what holds in place of a
# plain yes; only no fails.
report() {
    if [ "$2" = no ]; then
        printf '  %-18s MISSING (%s)\n' "$1" "$3"
        missing=1
    else
        printf '  %-18s %s (%s)\n' "$1" "$2" "$3"
    fi
}
has() { grep -qE "$1" <<<"$2" && echo yes || echo no; }

header=$(readelf -hW "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
symbols=$(readelf --dyn-syms -W "$program")
notes=$(readelf -nW "$program")
commands=$(grep '"command":' "$build/compile_commands.json")
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")

echo "hardening of $program:"
pie=no
grep -q 'Type: *DYN' <<<"$header" && grep -qE 'FLAGS_1.* PIE' <<<"$dynamic" && pie=yes
report PIE "$pie" "Type DYN, FLAGS_1 PIE"
report relro "$(has GNU_RELRO "$segments")" "GNU_RELRO segment"
report "immediate binding" "$(has '\(FLAGS\).*BIND_NOW|FLAGS_1.* NOW' "$dynamic")" "FLAGS BIND_NOW, FLAGS_1 NOW"
report "stack protector" "$(has ' __stack_chk_fail' "$symbols")" "__stack_chk_fail"

fortified=$(grep -oE ' __[a-z0-9_]+_chk(@|$)' <<<"$symbols" | grep -v __stack_chk | sort -u | tr -d ' @' | tr '\n' ' ' || true)
if [ -n "$fortified" ]; then
    report fortify yes "${fortified% }"
else
    all=$(grep -cE -- '-D_FORTIFY_SOURCE=[23]' <<<"$commands" || true)
    optimised=$(grep -cE -- ' -O[123s] ' <<<"$commands" || true)
    total=$(wc -l <<<"$commands")
    if [ "$all" -eq "$total" ] && [ "$optimised" -eq "$total" ]; then
        report fortify "every compile fortified, no call left to check at run time" \
            "all $total sources compiled with _FORTIFY_SOURCE and -O; no __*_chk imported"
    else
        report fortify no "no __*_chk call, and $((total - all)) of $total sources compiled without _FORTIFY_SOURCE, $((total - optimised)) without -O"
    fi
fi

# Control-flow protection: where a program linked by this toolchain keeps the
# note, the program must carry it; where the start files drop it, no program
# can, but every object of the build must still carry it.
unavailable="not available with this toolchain"
if ! echo 'int main(){}' | "$cxx" -fcf-protection -x c++ -o /dev/null - 2>/dev/null; then
    report "control flow" "$unavailable" "$cxx has no -fcf-protection"
else
    probe=$(mktemp)
    echo 'int main(){}' | "$cxx" -fcf-protection -x c++ -o "$probe" -
    if readelf -nW "$probe" | grep -q 'IBT, SHSTK'; then
        report "control flow" "$(has 'IBT, SHSTK' "$notes")" "x86 feature IBT, SHSTK"
    else
        objects=$(find "$build" -path '*.dir/*' -name '*.o')
        total=$(wc -l <<<"$objects")
        marked=0
        while read -r object; do
            readelf -nW "$object" | grep -q 'IBT, SHSTK' && marked=$((marked + 1))
        done <<<"$objects"
        [ "$marked" -eq "$total" ] && found=$unavailable || found=no
        report "control flow" "$found" "the C library's start files carry no CET note, so no program linked here has one; IBT, SHSTK on $marked of $total objects"
    fi
    rm -f "$probe"
fi
exit "$missing"
