// Times Engine::FindBestMove. Reads lines "<board> <hyper> <star>" from a file and prints the
// chosen move of each as cell indices "<from> <to>" ("-1 -1" for none, "bad" for a line it
// cannot read), or times random full boards; timing lines at the end start with '#'.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/BoardText.h"
#include "engine/Engine.h"
#include "ui/Settings.h"

namespace {

// The text goes to standard error, with exit code 2, for any command line that main does not
// accept.
const char kUsage[] =
    "usage: engine_bench FILE\n"
    "       engine_bench --random N [--seed S]\n"
    "FILE holds lines \"<board> <hyper> <star>\": a board of 64 characters and two 0/1 flags.\n"
    "--random times N random full boards of seven colours, both options off.\n";

using Clock = std::chrono::steady_clock;

// Collects the time of each FindBestMove call in microseconds, in the order the boards came.
struct Timings {
    std::vector<double> micros;

    void Print() const
    {
        // With no boards (an empty file or --random 0) it prints a zero count and stops there,
        // since the figures would divide by zero and index an empty vector.
        if (micros.empty()) {
            std::printf("# boards: 0\n");
            return;
        }
        std::vector<double> sorted = micros;
        std::sort(sorted.begin(), sorted.end());
        double total = 0;
        for (double t : sorted) {
            total += t;
        }
        std::printf("# boards: %zu\n", sorted.size());
        // The median is the element at half the count after sorting. For four timings that is
        // index 2, the upper of the two middle values, not their mean.
        std::printf("# FindBestMove mean: %.1f us, median: %.1f us, max: %.1f us, total: %.1f ms\n",
            total / sorted.size(), sorted[sorted.size() / 2], sorted.back(), total / 1000.0);
    }
};

// Chooses the move for one board, as the search thread would; returns the cell indices.
std::pair<int, int> Choose(Engine& engine, const Board& board, bool forHypercubes,
    bool forStarGems, Timings& timings)
{
    // The board and both options go through the globals the search reads, so each call replaces
    // the previous board's settings completely.
    g_currentBoard = board;
    g_playForHypercubes = forHypercubes ? 1 : 0;
    g_playForStarGems = forStarGems ? 1 : 0;
    engine.ResetHint();
    // Only FindBestMove is timed. Setting the globals and turning points into cell indices stay
    // outside the span.
    const Clock::time_point start = Clock::now();
    const GemPoint from = engine.FindBestMove();
    const Clock::time_point end = Clock::now();
    timings.micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (!from.IsValid()) {
        return {-1, -1};
    }
    // FindBestMove returns just the from point, so the to point is read from g_hintMove, where the
    // search leaves it.
    return {CellIndexAt(board, from), CellIndexAt(board, g_hintMove.to.Load())};
}

bool ParseFlag(const std::string& token, bool& flag)
{
    // Only the exact tokens "0" and "1" pass. "01", "true" or "2" make the line bad and leave flag
    // untouched.
    if (token == "0" || token == "1") {
        flag = token == "1";
        return true;
    }
    return false;
}

// Reads one input line; on failure says why in error.
bool ParseLine(std::string line, Board& board, bool& forHypercubes, bool& forStarGems,
    std::string& error)
{
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    // A blank line yields zero fields and an extra field makes four, so both are reported as bad
    // rather than skipped.
    if (tokens.size() != 3) {
        error = "expected a board and two flags, found " + std::to_string(tokens.size()) + " fields";
        return false;
    }
    if (!ParseBoardText(tokens[0], board)) {
        error = "the board is not 64 characters of .GOPWRYB, gopwryb and H";
        return false;
    }
    if (!ParseFlag(tokens[1], forHypercubes) || !ParseFlag(tokens[2], forStarGems)) {
        error = "the flags must be 0 or 1";
        return false;
    }
    return true;
}

int RunFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "engine_bench: cannot open %s\n", path);
        return 2;
    }
    Engine engine;
    Timings timings;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        Board board;
        bool forHypercubes = false;
        bool forStarGems = false;
        std::string error;
        // A bad line still prints "bad" on standard output, so output line n always answers input
        // line n. The reason goes to standard error as path:line.
        if (!ParseLine(line, board, forHypercubes, forStarGems, error)) {
            std::printf("bad\n");
            std::fprintf(stderr, "%s:%d: %s\n", path, lineNumber, error.c_str());
            continue;
        }
        const std::pair<int, int> move = Choose(engine, board, forHypercubes, forStarGems, timings);
        std::printf("%d %d\n", move.first, move.second);
    }
    timings.Print();
    return 0;
}

int RunRandom(long count, uint32_t seed)
{
    Engine engine;
    Timings timings;
    // Seed 0 gives a start state of 1, so the shift-and-xor steps never start from an all-zero
    // state, which they could not leave.
    uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    Board board(kBoardCells);
    // Cell coordinates are row-major and set once, and each random board only repaints the
    // colours.
    for (int i = 0; i < kBoardCells; ++i) {
        board[i].x = i % kBoardSide;
        board[i].y = i / kBoardSide;
    }
    int noMove = 0;
    for (long n = 0; n < count; ++n) {
        for (crystals& cell : board) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            // The high 32 bits, taken modulo 7 plus 1, give a colour from 1 to 7, so every cell is
            // filled.
            cell.colour = static_cast<CellColour>(1 + (state >> 32) % 7);
        }
        if (Choose(engine, board, false, false, timings).first < 0) {
            ++noMove;
        }
    }
    std::printf("# random full boards, seven colours, seed %u, both options off\n", seed);
    std::printf("# boards without a move: %d\n", noMove);
    timings.Print();
    return 0;
}

bool ParseNumber(const char* text, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    // The whole text must be digits: "12x", an empty string and negative values all fail, and main
    // then prints the usage.
    return end != text && *end == '\0' && value >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A single argument that starts with '-', including a bare --random without its count, is not
    // taken as a file name and falls through to the usage.
    if (argc == 2 && std::strcmp(argv[1], "--random") != 0 && argv[1][0] != '-') {
        return RunFile(argv[1]);
    }
    if ((argc == 3 || argc == 5) && std::strcmp(argv[1], "--random") == 0) {
        long count = 0;
        long seed = 1;
        bool ok = ParseNumber(argv[2], count);
        if (argc == 5) {
            // The seed option is accepted only as the third and fourth arguments, after the count.
            ok = ok && std::strcmp(argv[3], "--seed") == 0 && ParseNumber(argv[4], seed);
        }
        if (ok) {
            return RunRandom(count, static_cast<uint32_t>(seed));
        }
    }
    std::fputs(kUsage, stderr);
    return 2;
}
