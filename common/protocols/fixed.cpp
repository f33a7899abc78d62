// SPDX-License-Identifier: MIT
// What a build fixes with its defines: the protocol, the full score and the
// jury's details. Apart from the rest of the protocol layer so that a build
// which fixes them for many programs at once (the tests' programs with a
// protocol fixed) compiles only this file once for each.
#include "protocols/protocol.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace judge {

std::string_view fixed_protocol_name() {
#ifdef CHECKERS_FIXED_PROTOCOL
    return CHECKERS_FIXED_PROTOCOL;
#else
    return {};
#endif
}

std::optional<std::int32_t> fixed_full_score() {
#ifdef CHECKERS_FIXED_MAX_SCORE
    static_assert(std::is_integral_v<decltype(CHECKERS_FIXED_MAX_SCORE)> && CHECKERS_FIXED_MAX_SCORE >= 0 &&
                      CHECKERS_FIXED_MAX_SCORE <= INT32_MAX,
                  "CHECKERS_FIXED_MAX_SCORE must be a whole number from 0 to 2147483647");
    return static_cast<std::int32_t>(CHECKERS_FIXED_MAX_SCORE);
#else
    return std::nullopt;
#endif
}

bool fixed_jury_details() {
#ifdef CHECKERS_FIXED_JURY_DETAILS
    static_assert(CHECKERS_FIXED_JURY_DETAILS == 0 || CHECKERS_FIXED_JURY_DETAILS == 1,
                  "CHECKERS_FIXED_JURY_DETAILS must be 1 (on) or 0 (off)");
    return CHECKERS_FIXED_JURY_DETAILS == 1;
#else
    return false;
#endif
}

}  // namespace judge
