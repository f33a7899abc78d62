// SPDX-License-Identifier: MIT
// Writes the numbers of standard input to standard output in another layout,
// the same numbers in the same order:
//   lines   one number per line, with 0 to 2 extra blanks before and after
//   blanks  ten numbers to a line, 1 to 3 blanks between them
// The same input and seed give the same file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "lines") != 0 && std::strcmp(argv[1], "blanks") != 0)) {
        std::fprintf(stderr, "usage: %s lines|blanks [seed] < numbers > reformatted\n", argv[0]);
        return 2;
    }
    const bool lines = std::strcmp(argv[1], "lines") == 0;
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1);
    std::string out;
    std::string token;
    long long count = 0;
    auto put_token = [&] {
        if (lines) {
            out.append(random() % 3, ' ');
            out += token;
            out.append(random() % 3, ' ');
            out += '\n';
        } else {
            out += token;
            out += ++count % 10 == 0 ? std::string("\n") : std::string(1 + random() % 3, ' ');
        }
        token.clear();
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    };
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            if (!token.empty()) put_token();
        } else {
            token += static_cast<char>(c);
        }
    }
    if (!token.empty()) put_token();
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
