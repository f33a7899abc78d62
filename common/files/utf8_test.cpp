// SPDX-License-Identifier: MIT
#include "files/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace judge {
namespace {

TEST(Utf8, Decode) {
    struct Case {
        std::string text;
        char32_t value;  // checked where well formed
        std::size_t length;
        bool well_formed;
        bool surrogate;
    };
    const Case cases[] = {
        {"A", U'A', 1, true, false},
        {"\xD1\x96", U'і', 2, true, false},
        {"\xE2\x9C\x93", U'✓', 3, true, false},
        {"\xF0\x9F\x98\x80", 0x1F600, 4, true, false},
        {"\xED\xA0\x80", 0xD800, 3, true, true},        // a surrogate: well formed, marked
        {"\xC0\xAF", 0, 2, false, false},                // overlong: one sequence
        {"\xF4\x90\x80\x80", 0, 4, false, false},        // beyond U+10FFFF
        {"\xD0", 0, 1, false, false},                    // cut short by the end
        {"\xE2\x9C", 0, 2, false, false},                // cut short, two bytes of three
        {"\xE2" "AB", 0, 1, false, false},               // a continuation byte missing
        {"\x80", 0, 1, false, false},                    // no lead byte
        {"\xFF", 0, 1, false, false},
    };
    for (const Case& c : cases) {
        const utf8::Sequence sequence = utf8::decode(c.text, 0);
        EXPECT_EQ(sequence.length, c.length) << c.text;
        EXPECT_EQ(sequence.well_formed, c.well_formed) << c.text;
        EXPECT_EQ(sequence.surrogate, c.surrogate) << c.text;
        if (c.well_formed) {
            EXPECT_EQ(sequence.value, c.value) << c.text;
        }
    }
    static_assert(utf8::decode("\xD0\x90", 0).value == U'А', "decodes at compile time");
}

}  // namespace
}  // namespace judge
