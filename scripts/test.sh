#!/usr/bin/env bash
# Installs the packages, builds a Debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DZORVA_SANITIZE=ON -DZORVA_TESTS=ON -DZORVA_BENCH=ON
cmake --build build/test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
# intercept_tls_get_addr=0: the leak checker of this compiler's runtime can
# crash at exit reading a thread's dynamic TLS slots once the print support
# has loaded its libraries; without the interception it leaves those slots
# out and still checks the heap, globals, stacks and static TLS.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j"$(nproc)"
