#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
tonalyx_setup test

# Our own sources keep the repository's .clang-format; checked when
# clang-format is there (hand-aligned tables sit inside clang-format off/on).
if command -v clang-format >/dev/null; then
    (cd "$root" && find device widgets app tuning delay sources presets options home tests tools fuzz benchmarks \
        \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror)
else
    echo "SKIPPED: format check, clang-format not installed"
fi

build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTONALYX_SANITIZE=ON -DTONALYX_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -rf "$build/tests/xdg"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# The desktop entry and the AppStream metainfo, checked as installed.
prefix=$(mktemp -d)
packages=$(mktemp -d)
trap 'rm -rf "$prefix" "$packages"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix"/share/applications/*.desktop
else
    echo "SKIPPED: desktop-file-validate not installed (package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml
    appstreamcli validate-tree --no-net "$prefix"
else
    echo "SKIPPED: appstreamcli not installed (package appstream)"
fi

# The Debian package, from a release build of the program alone (the one
# run.sh makes), checked by lintian when it is there.
release="$root/build/release"
cmake -S "$root" -B "$release" -DCMAKE_BUILD_TYPE=Release -DTONALYX_TESTS=OFF >/dev/null
cmake --build "$release" -j"$(nproc)" --target tonalyx
(cd "$release" && cpack -G DEB -B "$packages" >/dev/null)
deb=$(echo "$packages"/tonalyx_*.deb)
[ -f "$deb" ] || { echo "cpack made no package" >&2; exit 1; }
echo "package: $(basename "$deb")"
dpkg-deb -x "$deb" "$packages/unpacked"
"$root/scripts/check-hardening.sh" "$packages/unpacked/usr/bin/tonalyx" "$release"
if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb"
else
    echo "SKIPPED: lintian not installed (package lintian)"
fi
# The configure leaves the fuzz target out where clang cannot link one.
if [ -x "$build/fuzz/run-fuzzers.sh" ]; then
    "$build/fuzz/run-fuzzers.sh"
else
    echo "SKIPPED: fuzzing, clang++ cannot link a libFuzzer program (packages clang and libclang-rt-14-dev)"
fi

# Every test again, built by clang: a construct two compilers read
# differently shows in one of the two runs. A plain debug build, without the
# sanitizers of the build above, keeps the whole of CI short on two cores.
# Ninja builds it where it is installed, make the others: both generators
# build the whole tree.
if command -v clang++ >/dev/null; then
    clang_build="$root/build/test-clang"
    generator="Unix Makefiles"
    command -v ninja >/dev/null && generator=Ninja
    # CMake keeps a folder's generator: one made by the other is made afresh.
    if [ -f "$clang_build/CMakeCache.txt" ] \
        && ! grep -qx "CMAKE_GENERATOR:INTERNAL=$generator" "$clang_build/CMakeCache.txt"; then
        rm -rf "$clang_build"
    fi
    echo "clang build of the tests: $generator"
    cmake -S "$root" -B "$clang_build" -G "$generator" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_COMPILER=clang++ -DTONALYX_TESTS=ON >/dev/null
    cmake --build "$clang_build" -j"$(nproc)"
    rm -rf "$clang_build/tests/xdg"
    ctest --test-dir "$clang_build" --output-on-failure -j"$(nproc)"
else
    echo "SKIPPED: the clang build of the tests, clang++ not installed (package clang)"
fi
