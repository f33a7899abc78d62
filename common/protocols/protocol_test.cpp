// SPDX-License-Identifier: MIT
#include "protocols/protocol.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace judge {
namespace {

TEST(Protocol, MaxScoreOption) {
    struct Case {
        std::string argument;
        bool is_option;
        bool valid;
        std::int32_t value;
    };
    const Case cases[] = {
        {"--max-score=10", true, true, 10},
        {"--max-score=0", true, true, 0},
        {"--max-score=2147483647", true, true, 2147483647},
        {"--max-score=2147483648", false, false, 0},
        {"--max-score=99999999999", false, false, 0},
        {"--max-score=", false, false, 0},
        {"--max-score=-1", false, false, 0},
        {"--max-score=1.5", false, false, 0},
        {"--max-score=10 ", false, false, 0},
        {"10", false, true, 0},
        {"--max-scores=5", false, true, 0},
    };
    for (const Case& c : cases) {
        bool valid = false;
        const auto value = read_max_score_option(c.argument, valid);
        EXPECT_EQ(value.has_value(), c.is_option) << c.argument;
        EXPECT_EQ(valid, c.valid) << c.argument;
        if (value) {
            EXPECT_EQ(*value, c.value) << c.argument;
        }
    }
}

TEST(Protocol, JuryDetailsOption) {
    struct Case {
        std::string argument;
        bool is_option;
        bool valid;
        bool value;
    };
    const Case cases[] = {
        {"--jury-details=on", true, true, true},
        {"--jury-details=off", true, true, false},
        {"--jury-details=", false, false, false},
        {"--jury-details=On", false, false, false},
        {"--jury-details=1", false, false, false},
        {"--jury-details=on ", false, false, false},
        {"--jury-details", false, true, false},
        {"--max-score=5", false, true, false},
    };
    for (const Case& c : cases) {
        bool valid = false;
        const auto value = read_jury_details_option(c.argument, valid);
        EXPECT_EQ(value.has_value(), c.is_option) << c.argument;
        EXPECT_EQ(valid, c.valid) << c.argument;
        if (value) {
            EXPECT_EQ(*value, c.value) << c.argument;
        }
    }
}

// A contestant's channel hears the jury's details only when the jury asks;
// details about the output alone go everywhere.
TEST(Protocol, ShownText) {
    Verdict jury = make_verdict(VerdictKind::WrongAnswer, 0, " 0 - Різні числа.\n", "the answer 4");
    Verdict output_only = jury;
    output_only.details_quote_jury = false;
    ProtocolCall call;
    EXPECT_EQ(shown_text(jury, call), "Різні числа.");
    EXPECT_EQ(shown_text(output_only, call), "Різні числа. (the answer 4)");
    call.jury_details = false;
    EXPECT_EQ(shown_text(jury, call), "Різні числа.");
    call.jury_details = true;
    EXPECT_EQ(shown_text(jury, call), "Різні числа. (the answer 4)");
    EXPECT_EQ(message_with_details(jury), "Різні числа. (the answer 4)");
}

TEST(Protocol, ChannelTextIsStrictUtf8WithoutControls) {
    struct Case {
        std::string text;
        bool cms_safe;
        std::string shown;
    };
    const Case cases[] = {
        {"Правильна відповідь.", false, "Правильна відповідь."},
        {"a\tb\rc\nd", false, "a?b?c?d"},
        {std::string("nul\0here", 8), false, "nul?here"},
        {"\xFF\xFE ok", false, "?? ok"},
        {"\xD0", false, "?"},                      // cut short
        {"\xC0\xAF", false, "?"},                  // overlong: one sequence, one '?'
        {"\xED\xA0\x80", false, "?"},              // a surrogate
        {"\xF4\x90\x80\x80", false, "?"},         // beyond U+10FFFF
        {"«quoted» \xC2\xA0", false, "«quoted» \xC2\xA0"},
        {"«quoted» \xC2\xA0", true, "?quoted? ?"},  // CMS refuses U+007F..U+00BF
        {"del\x7F", false, "del?"},
        {"ґєї 日本 ✓", true, "ґєї 日本 ✓"},
    };
    for (const Case& c : cases) EXPECT_EQ(channel_text(c.text, c.cms_safe), c.shown) << c.text;
}

// The table's properties, whatever protocols.def lists: every protocol found
// by its own name, names that --protocol= can carry and that differ, a usage
// line for --help, and an exit status for its own failure.
TEST(Protocol, TableProperties) {
    ASSERT_GT(std::size(kProtocols), 0u);
    std::set<std::string_view> names;
    std::string listed;
    for (const Protocol* protocol : kProtocols) {
        ASSERT_NE(protocol, nullptr);
        EXPECT_TRUE(names.insert(protocol->name).second) << protocol->name << " is listed twice";
        EXPECT_EQ(find_protocol(protocol->name), protocol) << protocol->name;
        EXPECT_FALSE(protocol->name.empty());
        for (const char c : protocol->name) {
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') << protocol->name;
        }
        EXPECT_FALSE(protocol->usage.empty()) << protocol->name;
        EXPECT_EQ(protocol->usage.find('\n'), std::string_view::npos) << protocol->name;
        EXPECT_NE(protocol->read_call, nullptr) << protocol->name;
        EXPECT_NE(protocol->deliver, nullptr) << protocol->name;
        // A checker's own failure must never read as a judgement.
        EXPECT_NE(protocol->own_failure, 0) << protocol->name;
        listed += (listed.empty() ? "" : ", ") + std::string(protocol->name);
    }
    EXPECT_EQ(protocol_names(), listed);
    for (const char* unknown : {"", "original", "Testlib", "testlib ", "--protocol=testlib"}) {
        EXPECT_EQ(find_protocol(unknown), nullptr) << unknown;
    }
}

// SIO2 and SYZOJ read the percentage as a number of their own: no exponent,
// no comma, and the full score only for the full answer.
TEST(Protocol, PercentText) {
    const std::pair<double, std::string> cases[] = {
        {1.0, "100"}, {0.0, "0"}, {0.4, "40"}, {2.0 / 7, "28.5714"}, {0.5, "50"},
        {0.999999999, "99.9999"}, {0.99999, "99.999"}, {0.000001, "0.0001"}, {-1.0, "0"}, {1.5, "100"},
    };
    for (const auto& [share, text] : cases) EXPECT_EQ(percent_text(share), text) << share;
}

// testlib's -appes result and PC^2's result file: the text and the
// attributes in double quotes stay well-formed XML whatever they hold.
TEST(Protocol, XmlEscaped) {
    EXPECT_EQ(xml_escaped("a<b & c>\"d\"'e'"), "a&lt;b &amp; c&gt;&quot;d&quot;'e'");
    EXPECT_EQ(xml_escaped("Різні числа"), "Різні числа");
    EXPECT_EQ(xml_escaped(""), "");
}

TEST(Verdict, MessageAndQuotes) {
    const Verdict verdict = make_verdict(VerdictKind::WrongAnswer, 0, " 0 - Неправильна відповідь.\n", "x");
    EXPECT_EQ(verdict.message, "Неправильна відповідь.");
    EXPECT_EQ(verdict.report_line, " 0 - Неправильна відповідь.\n");
    EXPECT_EQ(verdict.share, 0);
    EXPECT_EQ(make_verdict(VerdictKind::Accepted, 7, "07 - Так.\n").share, 1);
    EXPECT_EQ(make_verdict(VerdictKind::Accepted, 7, "99 - Біда...07 - Так.\n").message, "Біда...07 - Так.");

    EXPECT_EQ(quote_for_details("12345"), "12345");
    EXPECT_EQ(quote_for_details("a\x01\xFF"), "a??");
    const std::string long_number = "1" + std::string(999998, '0') + "7";
    EXPECT_EQ(quote_for_details(long_number), "10000000000000000000...0000000007 (1000000 characters)");
}

}  // namespace
}  // namespace judge
