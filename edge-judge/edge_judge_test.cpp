// SPDX-License-Identifier: MIT
#include "edge_judge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace judge {
namespace {

using O = EdgeOutcome;

struct Case {
    std::string input;
    std::string output;
    EdgeOutcome outcome;
    std::int64_t accepted = -1;  // pairs accepted before the verdict; -1: not checked
};

const char* name(EdgeOutcome outcome) {
    switch (outcome) {
    case O::Unreadable: return "Unreadable";
    case O::BadEdge: return "BadEdge";
    case O::LargerFirst: return "LargerFirst";
    case O::WrongOrder: return "WrongOrder";
    case O::ExtraNumbers: return "ExtraNumbers";
    case O::Correct: return "Correct";
    }
    return "?";
}

struct Buffers {
    std::size_t chunk;
    std::size_t size;
};

// Whole buffers, and tiny ones fed in odd chunks, so that lines, numbers and
// CR LF pairs are split at every possible place.
const std::vector<Buffers> kTinyBuffers = {{SIZE_MAX, Reader::kDefaultBufferSize}, {1, 2}, {SIZE_MAX, 3}, {7, 5}, {3, 64}};

// Buffers that hold 64 bytes and the 16 after them, so that adjacency lines
// are read a window of 64 bytes at a time, with the buffers' ends (and the
// chunks' ends within them) at many places among the windows.
const std::vector<Buffers> kWindowBuffers = {{SIZE_MAX, Reader::kDefaultBufferSize},
                                             {SIZE_MAX, 80},
                                             {SIZE_MAX, 81},
                                             {1, 97},
                                             {7, 128},
                                             {64, 100},
                                             {65, 200},
                                             {SIZE_MAX, 3}};

// The ways of judging besides the usual one (which reads a small output's
// pairs in the judging thread, with 32-bit queue indices).
const std::vector<EdgeJudging> kOtherWays = {{OutputReading::SecondThread, false},
                                             {OutputReading::SameThread, true},
                                             {OutputReading::SecondThread, true}};

std::string way_name(const EdgeJudging& how) {
    std::string text = how.reading == OutputReading::SecondThread ? "second thread" :
                       how.reading == OutputReading::SameThread   ? "same thread" :
                                                                  "automatic";
    return text + (how.wide_indices ? ", wide indices" : "");
}

void expect_one_verdict(const Case& c, const Buffers& buffers, const EdgeJudging& how) {
    Reader input = Reader::from_text(c.input, buffers.chunk, buffers.size);
    Reader output = Reader::from_text(c.output, buffers.chunk, buffers.size);
    const EdgeVerdict verdict = judge_edges(input, output, how);
    const auto shown = [](const std::string& text) { return text.size() <= 200 ? text : text.substr(0, 200) + "..."; };
    const std::string where = "input \"" + shown(c.input) + "\", output \"" + shown(c.output) + "\", buffer " +
                              std::to_string(buffers.size) + ", chunk " + std::to_string(buffers.chunk) + ", " +
                              way_name(how);
    EXPECT_STREQ(name(verdict.outcome), name(c.outcome)) << where;
    if (c.accepted >= 0) {
        EXPECT_EQ(verdict.accepted, c.accepted) << where;
    }
}

// Every buffer configuration the usual way, and the whole buffer every other
// way: the verdict must be the same whichever way the pairs are read.
void expect_verdict(const Case& c, const std::vector<Buffers>& configurations = kTinyBuffers) {
    for (const Buffers& buffers : configurations) expect_one_verdict(c, buffers, EdgeJudging{});
    for (const EdgeJudging& how : kOtherWays) expect_one_verdict(c, configurations.front(), how);
}

void expect_verdicts(const std::vector<Case>& cases) {
    for (const Case& c : cases) expect_verdict(c);
}

const std::string kTriangle = "3\n2 3\n1 3\n1 2\n";

TEST(EdgeJudge, Triangle) {
    expect_verdicts({
        {kTriangle, "1 2\n1 3\n2 3\n", O::Correct, 3},
        {kTriangle, "1 2 1 3 2 3", O::Correct},
        {kTriangle, "1\n2 1\n3 2\n3", O::Correct},  // a pair may be split over lines
        {kTriangle, "1 3\n1 2\n2 3\n", O::WrongOrder, 0},
        {kTriangle, "1 2\n2 3\n1 3\n", O::WrongOrder, 1},
        {kTriangle, "1 2\n1 3\n", O::Unreadable, 2},
        {kTriangle, "1 2\n1 3\n2 3\n1 2\n", O::ExtraNumbers, 3},
    });
}

TEST(EdgeJudge, EveryOrderThatAgreesWithTheListsIsAccepted) {
    const std::string two_edges = "4\n2\n1\n4\n3\n";
    expect_verdicts({
        {two_edges, "1 2\n3 4\n", O::Correct},
        {two_edges, "3 4\n1 2\n", O::Correct},
        {two_edges, "1 2\n1 2\n", O::WrongOrder, 1},
    });
}

TEST(EdgeJudge, RepeatedEdgeMustBePrintedAsOftenAsListed) {
    const std::string repeated = "2\n2 2\n1 1\n";
    expect_verdicts({
        {repeated, "1 2\n1 2\n", O::Correct, 2},
        {repeated, "1 2\n", O::Unreadable, 1},
        {repeated, "1 2\n1 2\n1 2\n", O::ExtraNumbers, 2},
    });
}

// Range first, then the order of the two ends, then the queues.
TEST(EdgeJudge, OrderOfTheTests) {
    expect_verdicts({
        {kTriangle, "4 1", O::BadEdge, 0},
        {kTriangle, "1 4", O::BadEdge, 0},
        {kTriangle, "0 1", O::BadEdge, 0},
        {kTriangle, "-1 2", O::BadEdge, 0},
        {kTriangle, "2 2", O::BadEdge, 0},
        {kTriangle, "3 1", O::LargerFirst, 0},      // 1 and 3 are neighbours
        {"3\n2\n1\n\n", "3 1", O::LargerFirst, 0},  // 1 and 3 are not
        {"3\n2\n1\n\n", "1 3", O::WrongOrder, 0},
        {kTriangle, "1 2 3 3", O::BadEdge, 1},      // the first pair that fails decides
        {kTriangle, "1 2 x", O::Unreadable, 1},
        {kTriangle, "1 3 x", O::WrongOrder, 0},     // what follows it is never read
    });
}

TEST(EdgeJudge, ReadingThePairs) {
    expect_verdicts({
        {kTriangle, "", O::Unreadable, 0},
        {kTriangle, "  \n\n", O::Unreadable, 0},
        {kTriangle, "1", O::Unreadable, 0},             // ends after the first number of a pair
        {kTriangle, "1 2\nedge 1 3", O::Unreadable, 1},  // a word where a pair is due
        {kTriangle, "1 x", O::Unreadable, 0},
        {kTriangle, "1 - 2", O::Unreadable, 0},         // a sign without a digit is no number
        {kTriangle, "+1 +2 01 003 2 3", O::Correct},    // signs and leading zeros
        {kTriangle, "1,2", O::Unreadable, 0},
        {kTriangle, "1\r\n2\r\n1 3\r\n2 3\r\n\r\n", O::Correct},
    });
}

TEST(EdgeJudge, AfterTheLastPair) {
    const std::string pairs = "1 2\n1 3\n2 3";
    expect_verdicts({
        {kTriangle, pairs + "\n\n\n   \t", O::Correct},
        {kTriangle, pairs + "\nend 5", O::Correct},  // text that does not begin an integer
        {kTriangle, pairs + " - 5", O::Correct},
        {kTriangle, pairs + " 0", O::ExtraNumbers},
        {kTriangle, pairs + " -7", O::ExtraNumbers},
        {kTriangle, pairs + " " + std::string(100, '9'), O::ExtraNumbers},
        {kTriangle, pairs + "1", O::BadEdge, 2},  // "31" is the second end of the last pair
    });
}

TEST(EdgeJudge, GraphWithoutEdges) {
    for (const char* input : {"", "0\n", "0", "x\n2 3\n", "\n\n", "-5\n1\n", "1\n\n"}) {
        expect_verdicts({
            {input, "", O::Correct, 0},
            {input, " \r\n\t\n", O::Correct, 0},
            {input, "garbage 1 2", O::Correct, 0},
            {input, "1", O::ExtraNumbers, 0},
            {input, "-3", O::ExtraNumbers, 0},
        });
    }
}

// The count of vertices is read as "%d\n" reads it: all white space after it,
// blank lines included, is passed over before the first adjacency line.
TEST(EdgeJudge, WhiteSpaceAfterTheCountOfVertices) {
    expect_verdicts({
        {"  3 \n\n\n\t 2 3\n1 3\n1 2\n", "1 2 1 3 2 3", O::Correct},
        {"3 2 3\n1 3\n1 2\n", "1 2 1 3 2 3", O::Correct},  // the first line may even follow on n's line
        // An empty first adjacency line is passed over as well: vertex 2's
        // line becomes vertex 1's, and so on.
        {"3\n\n3\n2\n", "2 3", O::WrongOrder, 0},
        {"3\n\n3\n2\n", "1 3", O::WrongOrder, 0},
    });
}

TEST(EdgeJudge, BlanksAndTabsWithinAdjacencyLines) {
    expect_verdicts({
        {"3\n2  3\n\t1\t\t3 \n  1 2\t\n", "1 2 1 3 2 3", O::Correct},
        {"3\n2 3   \n1 3\n1 2\n", "1 2 1 3 2 3", O::Correct},
        {"3\r\n2 3\r\n1 3\r\n1 2\r\n", "1 2 1 3 2 3", O::Correct},
        {"3\r\n2 3 \r\n1\r3\r\n1 2\r\n", "1 2 1 3 2 3", O::Correct},  // a lone CR separates too
        {"3\r\n2 3\r\n1 3\r\n1 2\r\n", "1 3", O::WrongOrder},
    });
}

// An empty line after the first one is a vertex without neighbours; it adds
// no entry and no edge.
TEST(EdgeJudge, EmptyLinesAreVerticesWithoutNeighbours) {
    expect_verdicts({
        {"4\n4\n\n\n1\n", "1 4", O::Correct, 1},
        {"4\n4\n\n\n1\n", "1 4 1 4", O::ExtraNumbers, 1},
        {"4\n4\n   \n\t\n1\n", "1 4", O::Correct},
        {"4\r\n4\r\n\r\n\r\n1\r\n", "1 4", O::Correct},
        {"4\n2\n1\n\n\n", "1 2", O::Correct},
        {"4\n4\n\n\n1\n", "2 3", O::WrongOrder},
    });
}

// The input may end early: an unfinished last line counts as ended, and the
// vertices whose lines are missing have no neighbours.
TEST(EdgeJudge, ShortInput) {
    expect_verdicts({
        {"3\n2 3\n1 3\n1 2", "1 2 1 3 2 3", O::Correct},  // no line end after the last line
        {"3\n2 3\n1", "1 2", O::Correct, 1},              // 3 entries: one edge
        {"3\n2 3\n1 3", "1 2 1 3", O::WrongOrder, 1},     // vertex 3's line is missing
        {"3\n2 3\n1\n", "1 2", O::Correct, 1},
        {"3\n2 3\n", "1 2", O::WrongOrder, 0},            // so is vertex 2's
        {"3\n", "", O::Correct, 0},
        {"3", "1 2", O::ExtraNumbers, 0},
    });
}

// Vertices past the last line read have empty queues; none are set up ahead,
// so a huge count of vertices in a small file costs nothing.
TEST(EdgeJudge, HugeCountOfVerticesInAShortInput) {
    const std::string input = "2000000000\n2\n1\n";
    expect_verdicts({
        {input, "1 2", O::Correct},
        {input, "1 2000000000", O::WrongOrder},
        {input, "1999999999 2000000000", O::WrongOrder},
        {input, "1 2000000001", O::BadEdge},
        {"99999999999999999999999\n2\n1\n", "1 2", O::Correct},
    });
}

// Numbers are never wrapped at 32 bits.
TEST(EdgeJudge, NumbersBeyond32Bits) {
    expect_verdicts({
        {kTriangle, "1 4294967298", O::BadEdge, 0},      // would wrap to 2
        {kTriangle, "4294967297 2", O::BadEdge, 0},      // would wrap to 1
        {kTriangle, "-4294967295 2", O::BadEdge, 0},     // would wrap to 1
        {"5000000000\n2\n1\n", "1 4294967298", O::BadEdge, 0},
        {kTriangle, "1 2 1 3 2 " + std::string(40, '3'), O::BadEdge, 2},
        {kTriangle, "1 0000000000000000000002 1 3 2 3", O::Correct},
        // A neighbour in the input beyond 32 bits is no vertex at all.
        {"2\n4294967298\n1\n", "1 2", O::WrongOrder, 0},
        {"2\n18446744073709551618\n1\n", "1 2", O::WrongOrder, 0},  // 2 beyond 64 bits
        {"2\n" + std::string(30, '9') + "\n1\n", "1 2", O::WrongOrder, 0},
    });
}

// Words in an adjacency line that are not numbers, and numbers outside
// 1..n, are entries that no pair matches; they still count towards the edges.
TEST(EdgeJudge, NeighboursThatAreNoVertex) {
    expect_verdicts({
        {"2\n2x\n1\n", "1 2", O::WrongOrder, 0},
        {"2\n+2\n1\n", "1 2", O::WrongOrder, 0},
        {"2\n0 2\n1 3\n", "1 2", O::WrongOrder, 0},
        {"2\n2 0\n1 3\n", "1 2 1 2", O::WrongOrder, 1},
        {"2\n2 0\n1 3\n", "1 2", O::Unreadable, 1},  // 4 entries: two edges
        {"2\n02\n001\n", "1 2", O::Correct},
    });
}

TEST(EdgeJudge, NothingAfterTheLastAdjacencyLineIsRead) {
    expect_verdicts({
        {"2\n2\n1\n1 2\n3 4 5\n", "1 2", O::Correct},
        {"2\n2\n1\n\n\n7", "1 2", O::Correct},
    });
}

// The cycle 1-2-...-n-1 and its edges in order, with the pair that decides
// put at each of `places`: it must be found wherever it stands, whichever
// way the pairs are read. `judge` checks one case.
template <typename Judge>
void expect_decided_anywhere(int n, const std::vector<int>& places, Judge judge) {
    const std::string last = std::to_string(n);
    std::string input = last + "\n2 " + last + "\n";
    for (int v = 2; v < n; ++v) input += std::to_string(v - 1) + " " + std::to_string(v + 1) + "\n";
    input += std::to_string(n - 1) + " 1\n";
    std::vector<std::string> pairs;
    for (int v = 1; v < n; ++v) pairs.push_back(std::to_string(v) + " " + std::to_string(v + 1));
    pairs.push_back("1 " + last);
    auto join = [](const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items) text += item + "\n";
        return text;
    };

    judge(Case{input, join(pairs), O::Correct, n});
    judge(Case{input, join(pairs) + "7", O::ExtraNumbers, n});
    for (const int at : places) {
        std::vector<std::string> cut(pairs.begin(), pairs.begin() + at);
        judge(Case{input, join(cut), O::Unreadable, at});
        judge(Case{input, join(cut) + "x", O::Unreadable, at});
        std::vector<std::string> changed = pairs;
        std::swap(changed[static_cast<std::size_t>(at)], changed[static_cast<std::size_t>(at) + 1]);
        judge(Case{input, join(changed), O::WrongOrder, at});
        changed = pairs;
        changed[static_cast<std::size_t>(at)] = std::to_string(n + 1) + " 1";
        judge(Case{input, join(changed), O::BadEdge, at});
        changed[static_cast<std::size_t>(at)] = "3 2";
        judge(Case{input, join(changed), O::LargerFirst, at});
    }
}

// A cycle of 150 edges, longer than the pairs the judging asks for ahead.
TEST(EdgeJudge, LongOutputsAreJudgedPairByPair) {
    expect_decided_anywhere(150, {0, 1, 31, 32, 33, 63, 64, 65, 127, 128, 129, 148},
                            [](const Case& c) { expect_verdict(c); });
}

// A cycle of 50,000 edges, whose pairs are read in blocks of 16,384: the pair
// that decides at the blocks' edges, with the pairs read in the judging
// thread and by a second one (which is then stopped wherever it is).
TEST(EdgeJudge, PairsReadInBlocksByEitherThread) {
    const Buffers whole{SIZE_MAX, Reader::kDefaultBufferSize};
    expect_decided_anywhere(50000, {0, 16383, 16384, 16385, 32767, 32768, 49998}, [&](const Case& c) {
        expect_one_verdict(c, whole, EdgeJudging{});
        expect_one_verdict(c, whole, {OutputReading::SameThread, false});
        expect_one_verdict(c, {4096, 4096}, {OutputReading::SecondThread, false});
    });
}

// The adjacency queues as plain per-vertex deques, to judge random outputs by.
EdgeVerdict plain_verdict(int n, const std::vector<std::vector<int>>& lists, const std::vector<std::pair<int, int>>& pairs) {
    std::vector<std::deque<int>> queues;
    std::int64_t entries = 0;
    for (const auto& list : lists) {
        queues.emplace_back(list.begin(), list.end());
        entries += static_cast<std::int64_t>(list.size());
    }
    const std::int64_t edges = entries / 2;
    std::int64_t accepted = 0;
    for (; accepted < edges; ++accepted) {
        if (accepted >= static_cast<std::int64_t>(pairs.size())) return {O::Unreadable, accepted};
        const auto [u, v] = pairs[static_cast<std::size_t>(accepted)];
        if (u <= 0 || v <= 0 || u > n || v > n || u == v) return {O::BadEdge, accepted};
        if (u > v) return {O::LargerFirst, accepted};
        auto& at_u = queues[static_cast<std::size_t>(u - 1)];
        auto& at_v = queues[static_cast<std::size_t>(v - 1)];
        if (at_u.empty() || at_u.front() != v || at_v.empty() || at_v.front() != u) return {O::WrongOrder, accepted};
        at_u.pop_front();
        at_v.pop_front();
    }
    return {accepted < static_cast<std::int64_t>(pairs.size()) ? O::ExtraNumbers : O::Correct, accepted};
}

// A random multigraph of 2 + (a number below vertex_range) vertices and
// fewer than edge_range edges, with the adjacency lines that a random order
// of its edges gives.
struct RandomGraph {
    int n = 0;
    std::vector<std::vector<int>> lists;
    std::vector<std::pair<int, int>> pairs;  // the edges in that order
};

RandomGraph random_graph(std::mt19937& random, unsigned vertex_range, unsigned edge_range) {
    RandomGraph graph;
    graph.n = 2 + static_cast<int>(random() % vertex_range);
    const int edge_count = static_cast<int>(random() % edge_range);
    graph.lists.resize(static_cast<std::size_t>(graph.n));
    for (int e = 0; e < edge_count; ++e) {
        const int a = 1 + static_cast<int>(random() % static_cast<unsigned>(graph.n));
        int b = 1 + static_cast<int>(random() % static_cast<unsigned>(graph.n - 1));
        if (b >= a) ++b;
        graph.pairs.emplace_back(std::min(a, b), std::max(a, b));
        graph.lists[static_cast<std::size_t>(a - 1)].push_back(b);
        graph.lists[static_cast<std::size_t>(b - 1)].push_back(a);
    }
    return graph;
}

// Judges the graph's edge order, changed somewhere as round % 4 says (not
// at all, two pairs swapped, one left out, one added), against `input`, the
// graph's lines as written: the verdict must be the plain queues', at the
// same pair, and the unchanged order must pass.
void expect_plain_verdict(RandomGraph graph, const std::string& input, int round, std::mt19937& random,
                          const std::vector<Buffers>& buffers) {
    auto& pairs = graph.pairs;
    switch (round % 4) {
    case 0: break;
    case 1: std::swap(pairs[random() % pairs.size()], pairs[random() % pairs.size()]); break;
    case 2: pairs.erase(pairs.begin() + static_cast<long>(random() % pairs.size())); break;
    case 3: pairs.insert(pairs.begin() + static_cast<long>(random() % pairs.size()), {1, graph.n}); break;
    }
    std::string output;
    for (const auto& [u, v] : pairs) output += std::to_string(u) + " " + std::to_string(v) + "\n";
    const EdgeVerdict expected = plain_verdict(graph.n, graph.lists, pairs);
    expect_verdict({input, output, expected.outcome, expected.accepted}, buffers);
    if (round % 4 == 0) {
        EXPECT_EQ(expected.outcome, O::Correct);
    }
}

// Random multigraphs whose lines follow a random edge order: that order must
// pass, and outputs with a change somewhere must get the verdict of the plain
// queues, at the same pair.
TEST(EdgeJudge, AgreesWithPlainQueuesOnRandomGraphs) {
    std::mt19937 random(4);
    for (int round = 0; round < 200; ++round) {
        const RandomGraph graph = random_graph(random, 8, 25);
        if (graph.lists[0].empty()) continue;  // an empty first line would be passed over
        std::string input = std::to_string(graph.n) + (round % 2 ? "\r\n" : "\n");
        for (const auto& list : graph.lists) {
            for (std::size_t i = 0; i < list.size(); ++i) input += (i ? " " : "") + std::to_string(list[i]);
            input += round % 2 ? "\r\n" : "\n";
        }
        expect_plain_verdict(graph, input, round, random, kTinyBuffers);
    }
}

// Vertex 1's line is the word 2 again and again, spelt in many ways and
// separated by every kind of white space, and vertex 2's line is as many 1s:
// the pairs "1 2" are accepted up to the first word that is not vertex 2.
// Blanks after the first word move every later word across the windows'
// and buffers' edges.
TEST(EdgeJudge, WordsAtEveryOffsetOfTheWindows) {
    const std::vector<std::string> spellings = {"2", "02", "00000002", "000000002", "000000000000002",
                                                "0000000000000002", "00000000000000000000000000000002"};
    const std::vector<std::string> separators = {" ", "\t", "  ", "\r", " \v\f\t "};
    const std::vector<std::string> not_vertex_2 = {
        "2x", "x2", "+2", "2-", "3",            // a letter or sign, a vertex above n
        "0", "00000000000000000000",            // no vertex at all
        "4294967298", "18446744073709551618",   // 2 if wrapped at 32 or 64 bits
        "000000000000000000004294967298",       // the same after many zeros
    };
    const int words = 24;
    std::string pairs;
    for (int i = 0; i < words; ++i) pairs += "1 2\n";
    auto input = [&](std::size_t blanks, int replaced, const std::string& word, const std::string& line_end) {
        std::string line = "2" + std::string(blanks, ' ');
        for (int i = 1; i < words; ++i) {
            line += i == replaced ? word : spellings[static_cast<std::size_t>(i) % spellings.size()];
            line += separators[static_cast<std::size_t>(i) % separators.size()];
        }
        std::string other;
        for (int i = 0; i < words; ++i) other += "1 ";
        return "2" + line_end + line + line_end + other;  // the last line without a line end
    };
    for (std::size_t blanks = 1; blanks <= 66; ++blanks) {
        const std::string line_end = blanks % 2 ? "\n" : "\r\n";
        expect_verdict({input(blanks, -1, "", line_end), pairs, O::Correct, words}, kWindowBuffers);
        for (const int replaced : {1, 9, 23}) {
            for (const std::string& word : not_vertex_2) {
                expect_verdict({input(blanks, replaced, word, line_end), pairs, O::WrongOrder, replaced},
                               kWindowBuffers);
            }
        }
    }
}

// Adjacency lines stop at the n-th line feed, even within a window: what
// follows would add edges.
TEST(EdgeJudge, LinesPastTheCountOfVerticesInTheSameWindow) {
    std::string more;
    for (int i = 0; i < 40; ++i) more += "1 2\n";
    expect_verdicts({{"2\n2\n1\n" + more, "1 2", O::Correct, 1}, {"2\n2\n1\r\n\n" + more, "1 2", O::Correct, 1},
                     {"3\n2\n1\n\n" + more, "1 2", O::Correct, 1}, {"3\n2\n1\n" + more, "1 2", O::Unreadable, 1}});
    for (const std::string& text : {"2\n2\n1\n" + more, "3\n2\n1\n\n" + more}) {
        expect_verdict({text, "1 2", O::Correct, 1}, kWindowBuffers);
    }
}

// Random multigraphs as above, written with random white space, spellings
// with leading zeros, CR LF or LF line ends, vertices without neighbours
// (empty or blank lines) and a last line with or without its line end; long
// enough to be read in windows.
TEST(EdgeJudge, RandomlyWrittenGraphsReadInWindows) {
    std::mt19937 random(12);
    const std::vector<std::string> separators = {" ", " ", " ", "\t", "  ", "\r", "\v", "\f", " \t "};
    auto separator = [&] { return separators[random() % separators.size()]; };
    for (int round = 0; round < 120; ++round) {
        const RandomGraph graph = random_graph(random, 30, 120);
        if (graph.lists[0].empty()) continue;  // an empty first line would be passed over
        std::string input = std::to_string(graph.n) + "\n";
        for (std::size_t v = 0; v < graph.lists.size(); ++v) {
            const std::vector<int>& list = graph.lists[v];
            if (random() % 3 == 0) input += separator();
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i > 0) input += separator();
                input += std::string(random() % 4 == 0 ? random() % 20 : 0, '0') + std::to_string(list[i]);
            }
            if (random() % 3 == 0) input += separator();
            const bool last = v + 1 == graph.lists.size();
            if (!last || random() % 2 == 0) input += random() % 2 ? "\r\n" : "\n";
        }
        expect_plain_verdict(graph, input, round, random, kWindowBuffers);
    }
}

TEST(EdgeJudge, ReportLines) {
    struct Line {
        EdgeOutcome outcome;
        std::int32_t max_score;
        std::string text;
    };
    const std::vector<Line> lines = {
        {O::Unreadable, 5, " 0 - Не вдалося зчитати потрібну кількість ребер.\n"},
        {O::BadEdge, 5, " 0 - Неправильний опис ребра.\n"},
        {O::LargerFirst, 5, " 0 - Першою в описі ребра вказано вершину з більшим номером.\n"},
        {O::WrongOrder, 5, " 0 - Неправильна відповідь.\n"},
        {O::ExtraNumbers, 5, " 0 - Зайві числа у файлі.\n"},
        {O::Correct, 5, "05 - Правильна відповідь.\n"},
        {O::Correct, 10, "10 - Правильна відповідь.\n"},
        {O::Correct, 100, "100 - Правильна відповідь.\n"},
        {O::Correct, 0, "00 - Правильна відповідь.\n"},
    };
    for (const Line& line : lines) {
        EXPECT_EQ(edge_report_line({line.outcome, 0}, line.max_score), line.text) << name(line.outcome);
    }
}

}  // namespace
}  // namespace judge
