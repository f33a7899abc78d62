// SPDX-License-Identifier: MIT
// An empty source: the precompiled headers (cmake/precompiled.cmake) are made
// with it.
