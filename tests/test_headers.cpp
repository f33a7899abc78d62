// SPDX-License-Identifier: MIT
// The unit tests' precompiled header is made from this empty source.
