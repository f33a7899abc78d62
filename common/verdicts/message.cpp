// SPDX-License-Identifier: MIT
#include "verdicts/message.h"

#include <stdexcept>

namespace judge {

// Each UTF-8 sequence is decoded at `at` and mapped to its one Windows-1251 byte. The first
// malformed or unmapped sequence makes the whole result empty, so a half-converted message is
// never returned.
std::optional<std::string> to_report_bytes(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size() + 8);
    std::size_t at = 0;
    while (at < utf8.size()) {
        const utf8::Sequence sequence = utf8::decode(utf8, at);
        const int byte = cp1251::byte_of(sequence);
        if (byte < 0) return std::nullopt;
        // The CR goes in before the LF itself, so "a\nb\n" (4 bytes) becomes "a\r\nb\r\n" (6
        // bytes).
        if (byte == '\n') bytes.push_back('\r');
        bytes.push_back(static_cast<char>(byte));
        // A malformed sequence has already returned above, so this step is a well-formed
        // sequence's full length: two bytes for a Cyrillic letter.
        at += sequence.length;
    }
    return bytes;
}

namespace {

// The magnitude is negated in unsigned arithmetic, so INT64_MIN gives 2^63, which fits. Digits are
// prepended from the least significant one: -7 gives magnitude 7, then "7", then "-7".
std::string decimal(std::int64_t number) {
    // Built by hand: the C library's "%lld" is not available everywhere the
    // checkers are built, and the most negative value has no positive twin.
    std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number)
                                         : static_cast<std::uint64_t>(number);
    std::string digits;
    // A do-while, so zero yields "0" instead of an empty string.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0) digits.insert(digits.begin(), '-');
    return digits;
}

// Pads only up to width 2 and never cuts: ("5", '0') gives "05", and "100" stays "100".
std::string padded(std::string text, char fill) {
    if (text.size() >= 2) return text;  // "-5" is already two wide
    return std::string(2 - text.size(), fill) + text;
}

}  // namespace

// The format is copied byte by byte. UTF-8 lead and continuation bytes are never '%', so non-ASCII
// text passes through untouched. Each field takes the next argument in order.
std::string fill_message(std::string_view format, std::initializer_list<MessageArg> args) {
    std::string out;
    auto next = args.begin();
    auto take = [&]() -> const MessageArg& {
        if (next == args.end()) throw std::logic_error("message has more fields than arguments");
        return *next++;
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out.push_back(format[i]);
            continue;
        }
        // substr truncates at the format's end. So a lone trailing '%' matches no field and throws
        // "unsupported field".
        const std::string_view rest = format.substr(i);
        if (rest.substr(0, 2) == "%%") {
            out.push_back('%');
            i += 1;
        } else if (rest.substr(0, 2) == "%s") {
            const MessageArg& arg = take();
            if (!arg.is_text()) throw std::logic_error("%s field given a number");
            out.append(arg.text());
            i += 1;
        } else {
            std::size_t field_length = 0;
            char fill = 0;
            if (rest.substr(0, 2) == "%d") {
                field_length = 2;
            } else if (rest.substr(0, 3) == "%2d") {
                field_length = 3;
                fill = ' ';
            } else if (rest.substr(0, 4) == "%02d") {
                field_length = 4;
                fill = '0';
            } else {
                throw std::logic_error("unsupported field in message");
            }
            const MessageArg& arg = take();
            if (arg.is_text()) throw std::logic_error("number field given a text");
            const std::string text = decimal(arg.number());
            out.append(fill ? padded(text, fill) : text);
            // The loop's own ++i adds one more step. For "%02d" (length 4), i moves 3 here and 1
            // there, landing just past the 'd'.
            i += field_length - 1;
        }
    }
    if (next != args.end()) throw std::logic_error("message has fewer fields than arguments");
    return out;
}

}  // namespace judge
