// SPDX-License-Identifier: MIT
#include "verdicts/message.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace judge {
namespace {

// Width 2 is a minimum, never a cut (100 stays "100"). A sign counts toward the width (-5 gets no
// padding). Values past 32 bits and both 64-bit extremes go through decimal's unsigned negation.
TEST(FillMessage, ScoreFieldsAndNumbers) {
    struct Case {
        const char* format;
        std::int64_t value;
        const char* expected;
    };
    const Case cases[] = {
        {"%2d", 0, " 0"},     {"%2d", 5, " 5"},     {"%2d", 100, "100"},   {"%02d", 5, "05"},
        {"%02d", 0, "00"},    {"%02d", 40, "40"},   {"%02d", 100, "100"},  {"%02d", -5, "-5"},
        {"%2d", -5, "-5"},    {"%d", 0, "0"},       {"%d", -7, "-7"},      {"%d", 4294967296, "4294967296"},
        {"%d", INT64_MIN, "-9223372036854775808"},  {"%d", INT64_MAX, "9223372036854775807"},
    };
    for (const Case& c : cases) {
        // The streamed format and value name the failing case; otherwise every case would report
        // from the same line.
        EXPECT_EQ(fill_message(c.format, {c.value}), c.expected) << c.format << " with " << c.value;
    }
}

TEST(FillMessage, TextLiteralsAndMixedFields) {
    // UTF-8 text around the fields is copied as it is; conversion to report bytes is a separate
    // step.
    EXPECT_EQ(fill_message("%2d - на %d-ому місці!\n", {0, 3}), " 0 - на 3-ому місці!\n");
    EXPECT_EQ(fill_message("usage: %s <x>\n", {"prog"}), "usage: prog <x>\n");
    // "%%" gives one percent sign and takes no argument, so 7 goes to "%02d".
    EXPECT_EQ(fill_message("100%% - %02d", {7}), "100% - 07");
    EXPECT_EQ(fill_message(" 0 - no fields", {}), " 0 - no fields");
}

// In order: too few arguments, too many, a number for "%s", text for "%d", and a field width that
// is not supported.
TEST(FillMessage, FieldsAndArgumentsMustAgree) {
    EXPECT_THROW(fill_message("%d %d", {1}), std::logic_error);
    EXPECT_THROW(fill_message("%d", {1, 2}), std::logic_error);
    EXPECT_THROW(fill_message("%s", {1}), std::logic_error);
    EXPECT_THROW(fill_message("%d", {"x"}), std::logic_error);
    EXPECT_THROW(fill_message("%5d", {1}), std::logic_error);
}

TEST(ReportBytes, Windows1251WithCrLf) {
    // "і" (Cyrillic) is 0xB3; a Latin "i" stays 0x69.
    EXPECT_EQ(*to_report_bytes("і"), "\xB3");
    EXPECT_EQ(*to_report_bytes("i"), "i");
    EXPECT_EQ(*to_report_bytes("Всі"), "\xC2\xF1\xB3");
    EXPECT_EQ(*to_report_bytes("ЄєЇїҐґ’"), "\xAA\xBA\xAF\xBF\xA5\xB4\x92");
    EXPECT_EQ(*to_report_bytes("АЯая"), "\xC0\xDF\xE0\xFF");
    EXPECT_EQ(*to_report_bytes("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(*to_report_bytes(""), "");
}

TEST(ReportBytes, CharactersOutsideTheCodePageAreRefused) {
    EXPECT_FALSE(to_report_bytes("ü").has_value());
    EXPECT_FALSE(to_report_bytes("日本").has_value());
    // Malformed UTF-8 is refused, never copied through, because byte_of gives -1 for a sequence
    // that is not well formed.
    EXPECT_FALSE(to_report_bytes("\xD0").has_value());  // cut-off UTF-8 sequence
    EXPECT_FALSE(to_report_bytes("\xFF").has_value());  // not UTF-8 at all
    // encodable runs at compile time; the checkers' static_asserts on their message tables depend
    // on this.
    static_assert(cp1251::encodable("Правильна відповідь. Біда... розв'язок"));
    static_assert(!cp1251::encodable("ü"));
}

}  // namespace
}  // namespace judge
