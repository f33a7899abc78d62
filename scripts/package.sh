#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the three release packages into dist/, with CPack (the package and
# workflow presets; the contents are set in cmake/packaging.cmake):
#   answer-checkers_<version>_amd64.deb            the static Linux programs,
#                                                   manual pages and notes
#   answer-checkers-<version>-linux-x86_64.tar.gz  the same files as they lie
#                                                   under a prefix (bin/, share/)
#   answer-checkers-<version>-windows-i686.zip     the static 32-bit .exe files
#                                                   and README.txt
# The native and windows build trees are the ones scripts/test.sh tests.
# scripts/check-packages.sh checks what this makes.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh native windows

rm -f dist/answer-checkers[-_]*
cmake --workflow --preset package-native
cmake --workflow --preset package-windows
rm -rf dist/_CPack_Packages   # CPack's staging
ls -l dist/answer-checkers[-_]*
