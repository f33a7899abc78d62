// SPDX-License-Identifier: MIT
// The one UTF-8 decoder: command lines and file names (safe_files.cpp), the
// report's Windows-1251 bytes (verdicts/message.h) and the channels that take
// UTF-8 only (protocols) all read text through it.
#pragma once

#include <cstddef>
#include <string_view>

namespace judge {
namespace utf8 {

// One sequence of UTF-8 as it was met.
struct Sequence {
    char32_t value = 0;       // the code point, where the sequence is complete
    std::size_t length = 1;   // the bytes it takes: a malformed one ends where it goes wrong
    bool well_formed = false; // complete, shortest, at most U+10FFFF (a surrogate still counts)
    bool surrogate = false;   // U+D800..U+DFFF, which only a Windows file name carries
};

// The sequence starting at text[at], which must be inside the text.
constexpr Sequence decode(std::string_view text, std::size_t at) {
    Sequence sequence;
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t extra = 0;
    char32_t smallest = 0;  // below it the sequence is overlong
    if (lead < 0x80) {
        sequence.value = lead;
        sequence.well_formed = true;
        return sequence;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, sequence.value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, sequence.value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, sequence.value = lead & 0x07, smallest = 0x10000;
    } else {
        return sequence;  // not a lead byte
    }
    if (at + extra >= text.size()) {
        sequence.length = text.size() - at;  // cut short by the end of the text
        return sequence;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            sequence.length = i;
            return sequence;
        }
        sequence.value = (sequence.value << 6) | (next & 0x3F);
    }
    sequence.length = extra + 1;
    sequence.well_formed = sequence.value >= smallest && sequence.value <= 0x10FFFF;
    sequence.surrogate = sequence.value >= 0xD800 && sequence.value <= 0xDFFF;
    return sequence;
}

}  // namespace utf8
}  // namespace judge
