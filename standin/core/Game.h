// The stand-in game's flow: the screen sequence, games with their move or time limits, clicks
// on cells and buttons, and an event log of one JSON object per line for tests to read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "standin/core/Board.h"
#include "standin/core/Screens.h"

namespace standin {

struct GameOptions {
    std::uint64_t seed = 1;
    // Screens in turn; "board" stands for one game, which the end screen always follows.
    std::vector<Screen> sequence = {Screen::Title, Screen::Level, Screen::Board, Screen::Message, Screen::Reward};
    int moveLimit = 0;     // legal moves per game; 0 = none
    int timeLimitSeconds = 90;  // 0 = none
    Point contentOffset;  // the game's content moved within the page
    bool hasStartBoard = false;
    Board startBoard;  // the first game's board
};

// One JSON object per line, built field by field.
class JsonLine {
public:
    JsonLine& Add(const char* key, const std::string& value);
    JsonLine& Add(const char* key, const char* value) { return Add(key, std::string(value)); }
    JsonLine& Add(const char* key, long long value);
    JsonLine& Add(const char* key, int value) { return Add(key, static_cast<long long>(value)); }
    JsonLine& AddBool(const char* key, bool value);
    JsonLine& AddRaw(const char* key, const std::string& json);
    // The other line's fields after this line's.
    JsonLine& Append(const JsonLine& other);
    std::string Str() const { return m_text + "}"; }

private:
    void Key(const char* key);
    std::string m_text = "{";
};

std::string JsonEscape(const std::string& s);

class Game {
public:
    using Sink = std::function<void(const std::string& line)>;

    Game(const GameOptions& options, Sink sink);

    // Shows the first screen of the sequence.
    void Start(std::uint32_t nowMs);
    // A completed primary click (button released) at a window point.
    void Click(Point windowPoint, std::uint32_t nowMs);
    // Another click that does nothing but is logged (secondary button and the like).
    void LogOtherClick(Point windowPoint, const char* button, std::uint32_t nowMs);
    // Time passes; a game whose time is up ends here (never while the button is held).
    void Tick(std::uint32_t nowMs, bool primaryHeld);
    // Lines that the window reports itself: zoom reset, page resize, exit.
    void Log(JsonLine line, std::uint32_t nowMs);

    const View& CurrentView() const { return m_view; }
    // Grows whenever the picture would change.
    unsigned Revision() const { return m_revision; }
    Screen CurrentScreen() const { return m_view.screen; }

private:
    void Show(Screen s, std::uint32_t nowMs);
    void StartGame(std::uint32_t nowMs);
    void EndGame(const char* reason, std::uint32_t nowMs);
    void Advance(std::uint32_t nowMs);
    void ClickCell(Cell c, std::uint32_t nowMs);
    void Emit(JsonLine line, std::uint32_t nowMs);
    int SecondsLeft(std::uint32_t nowMs) const;

    GameOptions m_options;
    Sink m_sink;
    Random m_rng;
    View m_view;
    unsigned m_revision = 0;
    size_t m_sequenceIndex = 0;
    int m_games = 0;
    int m_moves = 0;
    std::uint32_t m_startMs = 0;
    std::uint32_t m_gameStartMs = 0;
    bool m_started = false;
    int m_appearances[6] = {};
};

// Tokens won for a score: one for every 500 points begun; none for a score of 0 or less.
int TokensForScore(int score);

}  // namespace standin
