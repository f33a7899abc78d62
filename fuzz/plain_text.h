// SPDX-License-Identifier: MIT
// The plainest reading of a checker's file, for the reference judgements the
// fuzz targets check the real ones against: the whole text in memory, one
// byte at a time, numbers kept as their exact decimal text. No buffers, no
// blocks of bytes, nothing fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "numbers/reader.h"

namespace judge::plain {

// A number as "%d" finds it: its sign and its digits without leading zeros
// ("" for zero).
struct Number {
    bool negative = false;
    std::string digits;

    bool is_zero() const { return digits.empty(); }
    bool same_value(const Number& other) const {
        return digits == other.digits && (is_zero() || negative == other.negative);
    }
    // Whether the value lies within [low, high], both of 64 bits.
    bool fits(std::int64_t low, std::int64_t high) const {
        if (digits.size() > 19) return false;
        const std::uint64_t magnitude = digits.empty() ? 0 : std::stoull(digits);
        const bool in_64_bits = negative ? magnitude <= std::uint64_t{1} << 63
                                         : magnitude <= std::uint64_t{std::numeric_limits<std::int64_t>::max()};
        if (!in_64_bits) return false;
        const std::int64_t number = value_of(magnitude, negative);
        return low <= number && number <= high;
    }
    bool fits_int32() const { return fits(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()); }
    bool fits_int64() const { return fits(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()); }
    // Only when fits_int64().
    std::int64_t value() const { return value_of(digits.empty() ? 0 : std::stoull(digits), negative); }
    // The canonical decimal text: a minus only before a nonzero value.
    std::string text() const { return is_zero() ? "0" : (negative ? "-" : "") + digits; }

private:
    static std::int64_t value_of(std::uint64_t magnitude, bool negative) {
        return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    }
};

class Text {
public:
    explicit Text(std::string_view text) : text_(text) {}

    bool at_end() const { return at_ >= text_.size(); }
    int byte_at(std::size_t at) const { return at < text_.size() ? static_cast<unsigned char>(text_[at]) : -1; }

    void skip_space() {
        while (!at_end() && is_space(byte_at(at_))) ++at_;
    }

    // "%d": skips white space, then a sign and digits; a non-number stays unread.
    Scan read(Number& number) {
        skip_space();
        if (at_end()) return Scan::End;
        std::size_t at = at_;
        const bool signed_number = is_sign(byte_at(at));
        if (signed_number) ++at;
        if (!is_digit(byte_at(at))) return Scan::NoNumber;
        number = Number{};
        number.negative = signed_number && byte_at(at_) == '-';
        for (; is_digit(byte_at(at)); ++at) {
            if (number.digits.empty() && byte_at(at) == '0') continue;
            number.digits += static_cast<char>(byte_at(at));
        }
        at_ = at;
        return Scan::Number;
    }

    // A raw byte, or -1 at the end.
    int next_byte() { return at_end() ? -1 : byte_at(at_++); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace judge::plain
