// SPDX-License-Identifier: MIT
// Character classes of the "C" locale, as scanf sees them: the one place
// both the scanner's kernels and the reader take them from.
#pragma once

namespace judge {

constexpr bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }
constexpr bool is_sign(int c) { return c == '+' || c == '-'; }

}  // namespace judge
