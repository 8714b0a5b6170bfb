#include "standin/core/Options.h"

#include <cerrno>
#include <cstdlib>

namespace standin {

// Help text for the options below; ParseOptions never reads it, so the two are kept in step by
// hand.
const char kUsage[] =
    "StandinGame [options]\n"
    "  --class NAME      top-level window class (default Chrome_WidgetWin_1)\n"
    "  --title TEXT      window title\n"
    "  --pos X,Y         window position on the screen\n"
    "  --page WxH        page size inside the browser (default 848x600)\n"
    "  --seed N          seed of the gem generator\n"
    "  --board FILE      the first game's board (64 characters, row 0 first)\n"
    "  --screens LIST    screen sequence, e.g. title,level,board,message,reward\n"
    "  --moves N         moves per game (0 = no limit)\n"
    "  --seconds N       seconds per game (0 = no limit)\n"
    "  --log FILE        event log, one JSON object per line\n"
    "  --host chrome|edge  how the browser hosts the page (default chrome)\n"
    "  --offset DX,DY    the game's content moved within the page\n"
    "  --close-on CUE    close the window on a cue: resize, or click:N (after the N-th click)\n"
    "  --restore-lag MS  after a restore, the page grows back to the window MS ms late\n";

namespace {

// Accepts a base-10 integer only when strtoll consumes the whole string and the value lies in [lo,
// hi]; on failure `out` is left untouched.
bool ParseInt(const std::string& s, long long lo, long long hi, long long* out)
{
    // Needed because strtoll on an empty string returns 0 with `end` at the start, which is also
    // the end of an empty string, so the later check would pass.
    if (s.empty()) return false;
    // strtoll sets errno only on overflow, so a stale value from an earlier call would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    // "12x" fails because `end` stops at the 'x'; with hi 20000, "20001" parses but fails the
    // range test.
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size() || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// Splits at the first `sep` and checks both halves against the same range: "10,20" gives 10 and
// 20, while "10,20,30" fails because "20,30" is not a whole number.
bool ParsePair(const std::string& s, char sep, long long lo, long long hi, long long* a, long long* b)
{
    const size_t at = s.find(sep);
    if (at == std::string::npos) return false;
    // Short-circuit order means `a` may already be written when `b` fails; callers only use the
    // values after a true result.
    return ParseInt(s.substr(0, at), lo, hi, a) && ParseInt(s.substr(at + 1), lo, hi, b);
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, StandinOptions* out, std::string* error)
{
    // The log is where a refusal is reported, so it is taken even when another argument is bad.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--log" && !args[i + 1].empty()) out->logFile = args[i + 1];
    // All later changes go to this copy, so an early return leaves `out` with only the log file
    // from the first pass.
    StandinOptions o = *out;
    bool classGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone last argument is either an option without its value or an unknown word, and the
        // parser cannot tell which, so the message names both.
        if (i + 1 >= args.size()) {
            *error = "missing value or unknown option: " + a;
            return false;
        }
        // Consuming the value here means a value that looks like an option is still taken as a
        // value: "--title --seed" sets the title to "--seed".
        const std::string& v = args[++i];
        long long n = 0, m = 0;
        if (a == "--class") {
            // The comma expression stores the message and then returns false.
            if (v.empty() || v.size() > 200) return *error = "bad class name", false;
            o.windowClass = v;
            classGiven = true;
        } else if (a == "--title") {
            if (v.empty() || v.size() > 200) return *error = "bad title", false;
            o.title = v;
        } else if (a == "--pos") {
            if (!ParsePair(v, ',', -20000, 20000, &n, &m)) return *error = "bad position: " + v, false;
            o.hasPosition = true;
            o.x = static_cast<int>(n);
            o.y = static_cast<int>(m);
        } else if (a == "--page") {
            // Both sides are parsed against the smaller of the two minimums, then each is checked
            // against its own minimum.
            if (!ParsePair(v, 'x', kMinPageWidth < kMinPageHeight ? kMinPageWidth : kMinPageHeight, kMaxPageSide, &n, &m) ||
                n < kMinPageWidth || m < kMinPageHeight)
                return *error = "bad page size: " + v, false;
            o.pageWidth = static_cast<int>(n);
            o.pageHeight = static_cast<int>(m);
        } else if (a == "--seed") {
            // lo is 0, so the cast to unsigned never sees a negative value.
            if (!ParseInt(v, 0, 9000000000000000000LL, &n)) return *error = "bad seed: " + v, false;
            o.game.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--board") {
            o.boardFile = v;
        } else if (a == "--screens") {
            // Splits on every comma; an empty piece, as in "title,,board" or a trailing comma,
            // matches no screen name and is refused as unknown screen "".
            std::vector<Screen> seq;
            size_t start = 0;
            for (;;) {
                const size_t comma = v.find(',', start);
                const std::string name = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                Screen s;
                if (!ParseScreenName(name, &s)) return *error = "unknown screen: " + name, false;
                seq.push_back(s);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            // Replaces the whole sequence, so a repeated --screens keeps only the last list; the
            // same screen may appear more than once.
            o.game.sequence = seq;
        } else if (a == "--moves") {
            if (!ParseInt(v, 0, 1000000, &n)) return *error = "bad move limit: " + v, false;
            o.game.moveLimit = static_cast<int>(n);
        } else if (a == "--seconds") {
            if (!ParseInt(v, 0, 86400, &n)) return *error = "bad time limit: " + v, false;
            o.game.timeLimitSeconds = static_cast<int>(n);
        } else if (a == "--host") {
            if (v == "chrome") o.host = Host::Chrome;
            else if (v == "edge") o.host = Host::Edge;
            else return *error = "unknown host: " + v, false;
        } else if (a == "--offset") {
            if (!ParsePair(v, ',', -kMaxPageSide, kMaxPageSide, &n, &m)) return *error = "bad offset: " + v, false;
            o.game.contentOffset = Point{static_cast<int>(n), static_cast<int>(m)};
        } else if (a == "--close-on") {
            // The two cues are independent fields, so repeating --close-on can set both.
            if (v == "resize") {
                o.closeOnResize = true;
            } else if (v.rfind("click:", 0) == 0 && ParseInt(v.substr(6), 1, 1000000, &n)) {
                o.closeAfterClicks = static_cast<int>(n);
            } else {
                return *error = "bad close cue: " + v, false;
            }
        } else if (a == "--restore-lag") {
            if (!ParseInt(v, 0, 60000, &n)) return *error = "bad restore lag: " + v, false;
            o.restoreLagMs = static_cast<int>(n);
        } else if (a == "--log") {
            // The first pass skipped an empty name silently; here it is a refusal.
            if (v.empty()) return *error = "empty log file name", false;
            o.logFile = v;
        } else {
            *error = "unknown option: " + a;
            return false;
        }
    }
    // An Edge window has its own frame class unless one is asked for.
    if (o.host == Host::Edge && !classGiven) o.windowClass = "ApplicationFrameWindow";
    *out = o;
    return true;
}

}  // namespace standin
