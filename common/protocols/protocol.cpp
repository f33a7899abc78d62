// SPDX-License-Identifier: MIT
#include "protocols/protocol.h"

#include <cstdio>

#include "files/safe_files.h"
#include "numbers/characters.h"
#include "files/utf8.h"
#include "verdicts/message.h"

namespace judge {

namespace {

// Only an argument that starts with this exact prefix is the option; whatever follows it goes to
// read_full_score, so "--max-score=" with nothing after it is the option with a bad value.
constexpr std::string_view kMaxScoreOption = "--max-score=";
constexpr std::string_view kJuryDetailsOption = "--jury-details=";

}  // namespace

// Exact, case-sensitive comparison in the order of kProtocols, so "Testlib" or "testlib " finds
// nothing and gives null.
const Protocol* find_protocol(std::string_view name) {
    for (const Protocol* protocol : kProtocols) {
        if (protocol->name == name) return protocol;
    }
    return nullptr;
}

std::string protocol_names() {
    std::string names;
    for (const Protocol* protocol : kProtocols) {
        if (!names.empty()) names += ", ";
        names += protocol->name;
    }
    return names;
}

std::optional<bool> read_jury_details_option(std::string_view argument, bool& valid) {
    // Set before the prefix test, so an argument that is not this option reads as valid with no
    // value; "--jury-details" without "=" is such an argument.
    valid = true;
    if (argument.substr(0, kJuryDetailsOption.size()) != kJuryDetailsOption) return std::nullopt;
    const std::string_view value = argument.substr(kJuryDetailsOption.size());
    if (value == "on") return true;
    if (value == "off") return false;
    valid = false;
    return std::nullopt;
}

std::optional<std::int32_t> read_full_score(std::string_view digits) {
    // At most ten digits keep the value under 10^10, well inside int64, so the loop cannot
    // overflow; "2147483648" passes the loop and is refused by the range check below.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        // A sign, a space or a decimal point ends the parse, so "-1", "1.5" and "10 " give
        // nothing.
        if (!is_digit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool refuse_full_score(const ProtocolCall& call, const char* why, std::string& error) {
    // A call with no full score passes; only one that carries --max-score=N is refused.
    if (!call.full_score) return true;
    error = why;
    return false;
}

bool read_input_output_answer(const std::vector<std::string>& arguments, ProtocolCall& call, std::string& error) {
    if (arguments.size() != 3) {
        error = "expected <input> <output> <answer>";
        return false;
    }
    call.input = arguments[0];
    call.output = arguments[1];
    call.answer = arguments[2];
    return true;
}

std::optional<std::int32_t> read_max_score_option(std::string_view argument, bool& valid) {
    valid = true;
    if (argument.substr(0, kMaxScoreOption.size()) != kMaxScoreOption) return std::nullopt;
    const std::optional<std::int32_t> score = read_full_score(argument.substr(kMaxScoreOption.size()));
    // Reached only after the prefix matched, so no score here means the option had a bad value.
    valid = score.has_value();
    return score;
}

std::string channel_text(std::string_view text, bool cms_safe) {
    std::string clean;
    clean.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        // A sequence that is cut short, overlong or beyond U+10FFFF is skipped as one unit, so
        // "\xC0\xAF" becomes a single '?'.
        const utf8::Sequence sequence = utf8::decode(text, at);
        const char32_t code_point = sequence.value;
        const bool control = code_point < 0x20 || code_point == 0x7F;
        const bool refused_by_cms = cms_safe && code_point >= 0x7F && code_point <= 0xBF;
        if (!sequence.well_formed || sequence.surrogate || control || refused_by_cms) {
            clean.push_back('?');
        } else {
            // Well-formed characters keep their original bytes.
            clean.append(text.substr(at, sequence.length));
        }
        at += sequence.length;
    }
    return clean;
}

bool write_verdict_output(std::string_view text, std::string_view what) {
    if (write_output(text)) return true;
    write_error("cannot write the " + std::string(what) + " on standard output\n");
    return false;
}

std::string message_with_details(const Verdict& verdict) {
    if (verdict.details.empty()) return verdict.message;
    return verdict.message + " (" + verdict.details + ")";
}

std::string shown_text(const Verdict& verdict, const ProtocolCall& call) {
    // An unset jury_details counts as off; details that describe the output alone are always
    // shown.
    if (verdict.details_quote_jury && !call.jury_details.value_or(false)) return verdict.message;
    return message_with_details(verdict);
}

std::string xml_escaped(std::string_view text) {
    std::string escaped;
    // The single quote is left as it is, so the result fits text and double-quoted attributes
    // only.
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped.push_back(c);
        }
    }
    return escaped;
}

std::string percent_text(double share) {
    if (share >= 1) return "100";
    if (share <= 0) return "0";
    // The C library writes the decimal point as "." here: the checker never
    // changes its locale from "C".
    char digits[32];
    // With two sevenths, 28.571428... prints as "28.5714"; 0.4 prints as "40.0000", which the loop
    // below cuts to "40.".
    std::snprintf(digits, sizeof digits, "%.4f", share * 100);
    std::string text(digits);
    while (text.back() == '0') text.pop_back();
    // "%.4f" always writes a point, so the zero stripping stops there at the latest, and a bare
    // point left behind goes too; 0.999999999 rounds to "100.0000", becomes "100", and is returned
    // as "99.9999".
    if (text.back() == '.') text.pop_back();
    // Rounding must not make a partial answer a full one.
    return text == "100" ? "99.9999" : text;
}

}  // namespace judge
