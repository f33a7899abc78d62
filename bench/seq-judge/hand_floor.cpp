// SPDX-License-Identifier: MIT
// The plain fast way to compare two number files: fread into a buffer and a
// hand-written parser, one number from each file in turn, up to the first
// difference. What a checker written by hand with care does; seq-judge is
// measured against it. Benchmark reference only.
#include <cstdio>

namespace {

class NumberFile {
public:
    explicit NumberFile(std::FILE* file) : file_(file) {}

    // Reads the next integer; false at the end or at a non-number.
    bool next(long long& value) {
        int c = byte();
        while (c == ' ' || c == '\n' || c == '\r' || c == '\t') c = byte();
        const bool negative = c == '-';
        if (c == '-' || c == '+') c = byte();
        if (c < '0' || c > '9') return false;
        long long magnitude = 0;
        while (c >= '0' && c <= '9') {
            magnitude = magnitude * 10 + (c - '0');
            c = byte();
        }
        value = negative ? -magnitude : magnitude;
        return true;
    }

private:
    int byte() {
        if (at_ == end_) {
            end_ = std::fread(buffer_, 1, sizeof buffer_, file_);
            at_ = 0;
            if (end_ == 0) return -1;
        }
        return static_cast<unsigned char>(buffer_[at_++]);
    }

    std::FILE* file_;
    char buffer_[1 << 16];
    std::size_t at_ = 0;
    std::size_t end_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::FILE* a = std::fopen(argv[1], "rb");
    std::FILE* b = std::fopen(argv[2], "rb");
    if (a == nullptr || b == nullptr) return 2;
    static NumberFile first(a);
    static NumberFile second(b);
    long long count = 0;
    long long x = 0;
    long long y = 0;
    while (first.next(x) && second.next(y) && x == y) ++count;
    std::printf("%lld equal numbers\n", count);
    return 0;
}
