/*
 * Drives the screen sequence and the games and writes each step as one JSON object per line to the
 * sink. Start opens the first screen. Click turns a window point into a content point and sends it
 * either to ClickCell, which selects cells and calls rules::Swap, or to a screen's button, which
 * calls Advance to move to the next entry of the sequence. StartGame and EndGame bracket each
 * game, and Tick ends a timed one. Changes to the view bump m_revision, and every line passes
 * through Emit, which puts a "t" field first.
 */
#include "standin/core/Game.h"

#include <cstdio>

namespace standin {

std::string JsonEscape(const std::string& s)
{
    std::string out;
    // Reading bytes as unsigned char keeps bytes of 0x80 and above out of the ch < 0x20 branch.
    for (unsigned char ch : s) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", ch);
            out += buf;
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out;
}

void JsonLine::Key(const char* key)
{
    // m_text starts as "{", so a size above 1 means a field is already there and this one needs a
    // comma first.
    if (m_text.size() > 1) m_text += ',';
    m_text += '"';
    m_text += key;
    m_text += "\":";
}

JsonLine& JsonLine::Add(const char* key, const std::string& value)
{
    Key(key);
    m_text += '"' + JsonEscape(value) + '"';
    return *this;
}

JsonLine& JsonLine::Add(const char* key, long long value)
{
    Key(key);
    m_text += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::AddBool(const char* key, bool value)
{
    Key(key);
    m_text += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::Append(const JsonLine& other)
{
    // An empty other line adds nothing. Otherwise its opening brace is dropped so its fields join
    // this line's, with a comma only when this line already has fields.
    if (other.m_text.size() > 1) {
        if (m_text.size() > 1) m_text += ',';
        m_text += other.m_text.substr(1);
    }
    return *this;
}

JsonLine& JsonLine::AddRaw(const char* key, const std::string& json)
{
    Key(key);
    m_text += json;
    return *this;
}

namespace {

// Gives a cell as a JSON array [row,col], such as [2,5]. It is added with AddRaw so that it is not
// quoted.
std::string CellJson(Cell c)
{
    return "[" + std::to_string(c.row) + "," + std::to_string(c.col) + "]";
}

int ScreenIndex(Screen s) { return static_cast<int>(s); }

}  // namespace

// For example, 500 gives 1 token, 501 gives 2 and 1000 gives 2.
int TokensForScore(int score)
{
    // Rounded up without adding 499 first, which would overflow near the largest score.
    return score <= 0 ? 0 : score / 500 + (score % 500 != 0);
}

Game::Game(const GameOptions& options, Sink sink)
    : m_options(options), m_sink(std::move(sink)), m_rng(options.seed)
{
    // An empty sequence becomes a single board entry, so Start and Advance always have an entry to
    // index.
    if (m_options.sequence.empty()) m_options.sequence.push_back(Screen::Board);
    m_view.contentOffset = m_options.contentOffset;
}

void Game::Emit(JsonLine line, std::uint32_t nowMs)
{
    if (!m_sink) return;
    JsonLine stamped;
    // "t" comes first and counts milliseconds since Start. Unsigned subtraction keeps it right
    // even when the millisecond counter has wrapped. Lines emitted before Start get 0.
    stamped.Add("t", m_started ? static_cast<long long>(nowMs - m_startMs) : 0LL).Append(line);
    m_sink(stamped.Str());
}

void Game::Log(JsonLine line, std::uint32_t nowMs)
{
    Emit(std::move(line), nowMs);
}

void Game::Start(std::uint32_t nowMs)
{
    m_startMs = nowMs;
    m_started = true;
    m_sequenceIndex = 0;
    Screen first = m_options.sequence[0];
    // An end screen has no game to report yet, so a sequence that opens with one starts with a
    // game instead.
    if (first == Screen::End) first = Screen::Board;
    if (first == Screen::Board) StartGame(nowMs);
    else Show(first, nowMs);
}

void Game::Show(Screen s, std::uint32_t nowMs)
{
    // count is how many times this screen was shown before, and it picks the screen's looks in
    // turn. With three looks, the fourth showing gets look 0 again.
    const int count = m_appearances[ScreenIndex(s)]++;
    m_view.screen = s;
    m_view.selected = false;
    if (s == Screen::End) {
        // The play-again button takes another look each game, and every third game shows its
        // figures at their second places.
        m_view.variant = (m_games - 1) % kEndShades;
        // Game 1 gets look 0, game 2 gets look 1 and game 4 gets look 0 again. Games 3, 6 and so
        // on place the figures second.
        m_view.secondPlace = m_games % 3 == 0;
    } else {
        m_view.variant = count % VariantCount(s);
        m_view.secondPlace = false;
    }
    ++m_revision;
    JsonLine line;
    line.Add("event", "screen").Add("screen", ScreenName(s)).Add("mode", ScreenMode(s)).Add("variant", m_view.variant);
    if (s == Screen::Board || s == Screen::End) line.Add("game", m_games);
    Emit(line, nowMs);
    // The figures line follows the screen line and carries the score and tokens that EndGame has
    // just set.
    if (s == Screen::End) {
        Emit(JsonLine()
                 .Add("event", "figures")
                 .Add("score", m_view.score)
                 .Add("tokens", m_view.tokens)
                 .Add("place", m_view.secondPlace ? "second" : "first"),
             nowMs);
    }
}

void Game::StartGame(std::uint32_t nowMs)
{
    // Each game resets its moves, score and tokens. Only the first game can take the given start
    // board; the others are dealt from the seeded generator.
    ++m_games;
    m_moves = 0;
    m_gameStartMs = nowMs;
    if (m_games == 1 && m_options.hasStartBoard) m_view.board = m_options.startBoard;
    else m_view.board = rules::Deal(m_rng);
    m_view.score = 0;
    m_view.tokens = 0;
    m_view.gameNumber = m_games;
    // A value of -1 in movesLeft or secondsLeft means the game has no such limit.
    m_view.movesLeft = m_options.moveLimit > 0 ? m_options.moveLimit : -1;
    m_view.secondsLeft = m_options.timeLimitSeconds > 0 ? m_options.timeLimitSeconds : -1;
    // The screen line is emitted before the board line, so the log shows each game's board after
    // its screen.
    Show(Screen::Board, nowMs);
    Emit(JsonLine().Add("event", "board").Add("board", m_view.board.ToText()).Add("score", 0).Add("moves", 0), nowMs);
}

void Game::EndGame(const char* reason, std::uint32_t nowMs)
{
    // Tokens are worked out before Show, so the end screen and its figures line both carry them.
    m_view.tokens = TokensForScore(m_view.score);
    Emit(JsonLine().Add("event", "game_end").Add("game", m_games).Add("reason", reason).Add("score", m_view.score).Add(
             "tokens", m_view.tokens),
         nowMs);
    Show(Screen::End, nowMs);
}

void Game::Advance(std::uint32_t nowMs)
{
    // Wraps to the first entry after the last one. A board or end entry starts a new game; any
    // other entry is only shown.
    m_sequenceIndex = (m_sequenceIndex + 1) % m_options.sequence.size();
    Screen next = m_options.sequence[m_sequenceIndex];
    if (next == Screen::Board || next == Screen::End) StartGame(nowMs);
    else Show(next, nowMs);
}

int Game::SecondsLeft(std::uint32_t nowMs) const
{
    if (m_options.timeLimitSeconds <= 0) return -1;
    // Gives the milliseconds left, rounded up to whole seconds. With a 90-second limit and 500 ms
    // gone, 89500 ms are left and shown as 90. The result is 0 only once the whole limit has
    // passed.
    const long long left = static_cast<long long>(m_options.timeLimitSeconds) * 1000 - (nowMs - m_gameStartMs);
    return left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
}

void Game::Tick(std::uint32_t nowMs, bool primaryHeld)
{
    if (!m_started || m_view.screen != Screen::Board) return;
    const int left = SecondsLeft(nowMs);
    // The revision grows only when the shown second changes, not on every tick.
    if (left != m_view.secondsLeft) {
        m_view.secondsLeft = left;
        ++m_revision;
    }
    // A held button delays the end. Because EndGame leaves the board screen, later ticks return at
    // once.
    if (left == 0 && !primaryHeld) EndGame("time", nowMs);
}

void Game::LogOtherClick(Point wp, const char* button, std::uint32_t nowMs)
{
    Emit(JsonLine().Add("event", "click").Add("x", wp.x).Add("y", wp.y).Add("button", button).Add("target", "none"),
         nowMs);
}

void Game::Click(Point wp, std::uint32_t nowMs)
{
    // Hit tests use the content point, while the log keeps the window point.
    const Point page = WindowToContent(m_view, wp);
    JsonLine line;
    line.Add("event", "click").Add("x", wp.x).Add("y", wp.y).Add("button", "left").Add("screen", ScreenName(m_view.screen));
    if (m_view.screen == Screen::Board) {
        Cell c;
        if (CellAtPagePoint(page, &c)) {
            // The click line is emitted before ClickCell, so the log shows it ahead of the select
            // or swap line that it causes.
            Emit(line.Add("target", "cell").AddRaw("cell", CellJson(c)), nowMs);
            ClickCell(c, nowMs);
            return;
        }
    } else {
        Rect r;
        // A screen reacts only when it has a button area. A press logs the click and a button
        // line, then moves to the next entry of the sequence.
        if (ButtonArea(m_view, &r) && r.Contains(page.x, page.y)) {
            Emit(line.Add("target", "button"), nowMs);
            Emit(JsonLine().Add("event", "button").Add("screen", ScreenName(m_view.screen)), nowMs);
            Advance(nowMs);
            return;
        }
    }
    // Clicks that hit no cell and no button are still logged, with target none.
    Emit(line.Add("target", "none"), nowMs);
}

void Game::ClickCell(Cell c, std::uint32_t nowMs)
{
    // The first click selects a cell and a second click on it deselects it. A cell that is not a
    // neighbour takes over the selection, and a neighbour tries the swap.
    if (!m_view.selected) {
        m_view.selected = true;
        m_view.selection = c;
        ++m_revision;
        Emit(JsonLine().Add("event", "select").AddRaw("cell", CellJson(c)), nowMs);
        return;
    }
    const Cell from = m_view.selection;
    if (from == c) {
        m_view.selected = false;
        ++m_revision;
        Emit(JsonLine().Add("event", "deselect").AddRaw("cell", CellJson(c)), nowMs);
        return;
    }
    if (!rules::AreNeighbours(from, c)) {
        m_view.selection = c;
        ++m_revision;
        Emit(JsonLine().Add("event", "select").AddRaw("cell", CellJson(c)), nowMs);
        return;
    }
    // The selection is dropped before the swap, whether the swap proves legal or not.
    m_view.selected = false;
    ++m_revision;
    const MoveResult result = rules::Swap(m_view.board, from, c, m_rng);
    Emit(JsonLine()
             .Add("event", "swap")
             .AddRaw("from", CellJson(from))
             .AddRaw("to", CellJson(c))
             .AddBool("legal", result.legal),
         nowMs);
    // An illegal swap leaves the board, the move count and the score as they were.
    if (!result.legal) return;
    ++m_moves;
    m_view.score += result.points;
    // movesLeft is recomputed only when the game has a move limit. With a limit of 20, it shows 17
    // after 3 moves.
    if (m_view.movesLeft >= 0) m_view.movesLeft = m_options.moveLimit - m_moves;
    JsonLine b;
    b.Add("event", "board")
        .Add("board", m_view.board.ToText())
        .Add("score", m_view.score)
        .Add("moves", m_moves)
        .Add("points", result.points)
        .Add("cascades", result.cascades);
    if (result.reshuffled) b.AddBool("reshuffled", true);
    Emit(b, nowMs);
    // The last move's board line is emitted before the game ends, so it comes ahead of game_end in
    // the log.
    if (m_options.moveLimit > 0 && m_moves >= m_options.moveLimit) EndGame("moves", nowMs);
}

}  // namespace standin
