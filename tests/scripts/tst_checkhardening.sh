#!/usr/bin/env bash
# scripts/check-hardening.sh on a small program built as the package is, and
# with one protection left out at a time: each line says what holds, and the
# check fails exactly where a protection the toolchain gives is missing.
#
#   tst_checkhardening.sh CHECK_SCRIPT CXX WORK_DIR
set -euo pipefail
check=$1
cxx=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
# A local array for the stack protector, and no call that fortification
# could check at run time, as in the program.
cat >"$work/main.cpp" <<'SOURCE'
int main(int argc, char **)
{
    volatile char seen[64] = {};
    seen[argc % 64] = 1;
    return seen[1];
}
SOURCE

hardened="-O2 -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fcf-protection -fPIE"
linked="-pie -Wl,-z,relro -Wl,-z,now"
# The control-flow line as this toolchain allows: yes where a program linked
# here keeps the note, else not available.
echo 'int main(){}' | "$cxx" -fcf-protection -x c++ -o "$work/probe" -
control_flow="not available with this toolchain"
readelf -nW "$work/probe" | grep -q 'IBT, SHSTK' && control_flow=yes

# case NAME STATUS COMPILE_FLAGS LINK_FLAGS EXPECTED...: each EXPECTED is a
# protection and what its line says, "PIE|yes".
failures=0
case_() {
    local name=$1 status=$2 compile=$3 link=$4 build="$work/$1" output result=0 failed=0
    shift 4
    mkdir -p "$build/program.dir"
    # shellcheck disable=SC2086
    "$cxx" $compile -c "$work/main.cpp" -o "$build/program.dir/main.cpp.o"
    # shellcheck disable=SC2086
    "$cxx" $link "$build/program.dir/main.cpp.o" -o "$build/program"
    echo "CMAKE_CXX_COMPILER:FILEPATH=$cxx" >"$build/CMakeCache.txt"
    printf '[{ "directory": "%s",\n  "command": "%s %s -c main.cpp" }]\n' "$build" "$cxx" "$compile" \
        >"$build/compile_commands.json"
    output=$("$check" "$build/program" "$build") || result=$?
    if [ "$result" -ne "$status" ]; then
        echo "FAIL: $name: exit status $result, expected $status"
        failed=1
    fi
    local expected line
    for expected in "$@"; do
        line=$(printf '  %-18s %s (' "${expected%%|*}" "${expected#*|}")
        if ! grep -qF -- "$line" <<<"$output"; then
            echo "FAIL: $name: no line \"$line...\""
            failed=1
        fi
    done
    if [ "$failed" -ne 0 ]; then
        echo "$output"
        failures=$((failures + 1))
    fi
}

case_ hardened 0 "$hardened" "$linked" \
    "PIE|yes" "relro|yes" "immediate binding|yes" "stack protector|yes" \
    "fortify|every compile fortified, no call left to check at run time" \
    "control flow|$control_flow"
case_ "no immediate binding" 1 "$hardened" "-pie -Wl,-z,relro" "immediate binding|MISSING"
case_ "no relro" 1 "$hardened" "-pie -Wl,-z,norelro -Wl,-z,now" "relro|MISSING"
case_ "no PIE" 1 "${hardened/-fPIE/-fno-PIE}" "-no-pie -Wl,-z,relro -Wl,-z,now" "PIE|MISSING"
case_ "no stack protector" 1 "${hardened/-fstack-protector-strong/-fno-stack-protector}" "$linked" \
    "stack protector|MISSING"
case_ "not fortified" 1 "${hardened/-D_FORTIFY_SOURCE=2/}" "$linked" "fortify|MISSING"
case_ "not optimised" 1 "${hardened/-O2/-O0}" "$linked" "fortify|MISSING"
case_ "no control-flow note on the objects" 1 "${hardened/-fcf-protection/-fcf-protection=none}" \
    "$linked" "control flow|MISSING"
echo "$failures failed"
[ "$failures" -eq 0 ]
