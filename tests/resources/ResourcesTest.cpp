// The program's resource script, compiled into this runner: every bitmap and icon with its size,
// the three dialog templates as written and as created, the menus, the options combo's items and
// the manifest.
#include "resources/ResourceIds.h"

#include "framework/Dialog.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

HINSTANCE Module() { return GetModuleHandleA(nullptr); }

// The bytes of a resource of this runner; empty when it is missing.
std::string ResourceBytes(LPCSTR name, LPCSTR type)
{
    // A missing resource gives an empty string, which callers treat as absent.
    HRSRC info = FindResourceA(Module(), name, type);
    if (!info) return {};
    HGLOBAL loaded = LoadResource(Module(), info);
    const auto* data = static_cast<const char*>(LockResource(loaded));
    // The copy takes exactly SizeofResource bytes, so embedded zero bytes are kept.
    return data ? std::string(data, SizeofResource(Module(), info)) : std::string();
}

// ---------------------------------------------------------------------------------------------
// Bitmaps and icons

struct BitmapCase {
    int id;
    int width, height;
};

// The 24 button bitmaps are six buttons in four looks (normal, hover, pressed, disabled), each 100
// by 33 pixels.
const BitmapCase kBitmaps[] = {
    {IDB_SKIN, 227, 328},
    {IDB_MARKER_GEM, 23, 23},
    {IDB_MARKER_FRAME, 20, 20},
    {IDB_COLLAPSE_NORMAL, 100, 33}, {IDB_COLLAPSE_HOVER, 100, 33},
    {IDB_COLLAPSE_PRESSED, 100, 33}, {IDB_COLLAPSE_DISABLED, 100, 33},
    {IDB_EXPAND_NORMAL, 100, 33}, {IDB_EXPAND_HOVER, 100, 33},
    {IDB_EXPAND_PRESSED, 100, 33}, {IDB_EXPAND_DISABLED, 100, 33},
    {IDB_PLAYHINT_NORMAL, 100, 33}, {IDB_PLAYHINT_HOVER, 100, 33},
    {IDB_PLAYHINT_PRESSED, 100, 33}, {IDB_PLAYHINT_DISABLED, 100, 33},
    {IDB_SHOWHINT_NORMAL, 100, 33}, {IDB_SHOWHINT_HOVER, 100, 33},
    {IDB_SHOWHINT_PRESSED, 100, 33}, {IDB_SHOWHINT_DISABLED, 100, 33},
    {IDB_AUTOPLAY_NORMAL, 100, 33}, {IDB_AUTOPLAY_HOVER, 100, 33},
    {IDB_AUTOPLAY_PRESSED, 100, 33}, {IDB_AUTOPLAY_DISABLED, 100, 33},
    {IDB_STOP_NORMAL, 100, 33}, {IDB_STOP_HOVER, 100, 33},
    {IDB_STOP_PRESSED, 100, 33}, {IDB_STOP_DISABLED, 100, 33},
};

TEST(ResourceBitmaps, EveryBitmapLoadsAt24BitsWithItsSize)
{
    ASSERT_EQ(std::size(kBitmaps), 27u);  // skin, two markers, 24 button looks
    for (const BitmapCase& c : kBitmaps) {
        // The plain load the program uses...
        HBITMAP plain = LoadBitmapA(Module(), MAKEINTRESOURCEA(c.id));
        ASSERT_NE(plain, nullptr) << "bitmap " << c.id;
        BITMAP bm{};
        // The plain load gives a bitmap in the screen's format, so only its size is compared, not
        // its depth.
        GetObjectA(plain, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, c.width) << "bitmap " << c.id;
        EXPECT_EQ(bm.bmHeight, c.height) << "bitmap " << c.id;
        DeleteObject(plain);
        // ...and a DIB section, which keeps the resource's own depth.
        auto dib = static_cast<HBITMAP>(
            LoadImageA(Module(), MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(dib, nullptr) << "bitmap " << c.id;
        DIBSECTION ds{};
        GetObjectA(dib, sizeof ds, &ds);
        EXPECT_EQ(ds.dsBmih.biBitCount, 24) << "bitmap " << c.id;
        DeleteObject(dib);
    }
}

// The sizes in an icon group, read from the group resource itself.
std::vector<int> IconGroupSizes(int id)
{
    // A group icon directory is three WORDs (reserved, type, count, the count at offset 4),
    // followed by 14-byte entries whose first byte is the image width.
    std::string group = ResourceBytes(MAKEINTRESOURCEA(id), RT_GROUP_ICON);
    std::vector<int> sizes;
    if (group.size() < 6) return sizes;
    WORD count = 0;
    std::memcpy(&count, group.data() + 4, 2);
    // The bound stops at the last whole entry, so a count larger than the data gives fewer sizes;
    // e.g. the third width sits at 6 + 14 * 2 = 34 and needs 48 bytes present.
    for (WORD i = 0; i < count && 6 + 14u * (i + 1) <= group.size(); ++i)
        sizes.push_back(static_cast<unsigned char>(group[6 + 14 * i]));
    return sizes;
}

TEST(ResourceIcons, EveryIconHoldsItsSizesAndLoadsAtEach)
{
    const struct {
        int id;
        std::vector<int> sizes;
    } cases[] = {
        {IDI_PROGRAM, {16, 32, 48}},
        {IDI_TEST_SOUND, {16, 32}},
        {IDI_BROWSE, {16, 32}},
    };
    for (const auto& c : cases) {
        // The group must list exactly these sizes in this order; then each size must load as an
        // icon whose colour bitmap has that size.
        EXPECT_EQ(IconGroupSizes(c.id), c.sizes) << "icon " << c.id;
        for (int size : c.sizes) {
            auto icon = static_cast<HICON>(
                LoadImageA(Module(), MAKEINTRESOURCEA(c.id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
            ASSERT_NE(icon, nullptr) << "icon " << c.id << " at " << size;
            ICONINFO info{};
            // GetIconInfo hands back new colour and mask bitmaps, which are deleted below together
            // with the icon.
            ASSERT_TRUE(GetIconInfo(icon, &info));
            BITMAP bm{};
            GetObjectA(info.hbmColor, sizeof bm, &bm);
            EXPECT_EQ(bm.bmWidth, size) << "icon " << c.id;
            EXPECT_EQ(bm.bmHeight, size) << "icon " << c.id;
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Dialog templates, read back from the compiled DIALOGEX resources

struct TemplateItem {
    DWORD style = 0, exStyle = 0;
    int id = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string cls;   // a predefined class by its name ("Button", "Static", ...)
    std::string text;  // "#128" for a resource ordinal
};

// The parts of a DIALOGEX header the tests compare; menu stays 0 unless the template names its
// menu by ordinal.
struct Template {
    DWORD style = 0, exStyle = 0;
    short cx = 0, cy = 0;
    int menu = 0;
    std::string caption, face;
    WORD points = 0;
    std::vector<TemplateItem> items;
};

// Reads a DIALOGEX template as little-endian 16-bit units, counting from the start of the
// resource; every read advances the position, even past the end where reads give 0, and Read
// reports such an overrun.
class TemplateReader {
public:
    explicit TemplateReader(std::string bytes) : m_bytes(std::move(bytes)) {}

    bool Read(Template& t)
    {
        WORD version = Word(), signature = Word();
        // Version 1 with signature 0xFFFF marks an extended template; a plain template or an empty
        // resource is refused.
        if (version != 1 || signature != 0xFFFF) return false;
        Dword();  // help id
        t.exStyle = Dword();
        t.style = Dword();
        // The item count comes before the geometry; x and y are read only to step over them.
        WORD count = Word();
        Word(), Word();  // x, y
        t.cx = static_cast<short>(Word());
        t.cy = static_cast<short>(Word());
        std::string menu = SzOrOrd();
        // A menu given by ordinal comes back as "#<n>" and is parsed; a named menu or none leaves
        // 0.
        t.menu = menu.size() > 1 && menu[0] == '#' ? std::stoi(menu.substr(1)) : 0;
        SzOrOrd();  // window class
        t.caption = Sz();
        // The font block is present only with DS_SETFONT; without it the first item follows the
        // caption directly.
        if (t.style & DS_SETFONT) {
            t.points = Word();
            Word();      // weight
            Word();      // italic and charset
            t.face = Sz();
        }
        for (WORD i = 0; i < count; ++i) {
            // Each item starts on a DWORD boundary counted from the resource start, e.g. a
            // position of 37 moves to 40.
            Align();
            TemplateItem item;
            Dword();  // help id
            item.exStyle = Dword();
            item.style = Dword();
            item.x = static_cast<short>(Word());
            item.y = static_cast<short>(Word());
            item.cx = static_cast<short>(Word());
            item.cy = static_cast<short>(Word());
            // In the extended item the id is a full DWORD, so -1 ids read back as -1 after the
            // cast.
            item.id = static_cast<int>(Dword());
            item.cls = SzOrOrd();
            static const char* const kClasses[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
            // Predefined classes are stored as ordinals 0x80 to 0x85, which map in order to
            // kClasses, e.g. 0x82 gives "Static"; other ordinals stay "#n" and named classes such
            // as the trackbar stay as written.
            if (item.cls.size() > 1 && item.cls[0] == '#') {
                int ordinal = std::stoi(item.cls.substr(1));
                if (ordinal >= 0x80 && ordinal <= 0x85) item.cls = kClasses[ordinal - 0x80];
            }
            item.text = SzOrOrd();
            // The creation data is skipped as raw bytes; the next item's Align takes care of any
            // padding after it.
            WORD extra = Word();
            m_pos += extra;
            t.items.push_back(item);
        }
        // A read past the end left the position beyond the size, so this catches a truncated
        // template.
        return m_pos <= m_bytes.size();
    }

private:
    // Out of range it gives 0 but still advances by 2, which ends Sz loops and lets Read see the
    // overrun.
    WORD Word()
    {
        WORD w = 0;
        if (m_pos + 2 <= m_bytes.size())
            w = static_cast<WORD>(static_cast<unsigned char>(m_bytes[m_pos]) |
                                  static_cast<unsigned char>(m_bytes[m_pos + 1]) << 8);
        m_pos += 2;
        return w;
    }
    DWORD Dword()
    {
        DWORD lo = Word();
        // The low word is stored first.
        return lo | (DWORD{Word()} << 16);
    }
    // Rounds the position up to a multiple of 4.
    void Align() { m_pos = (m_pos + 3) & ~size_t{3}; }
    std::string Sz()
    {
        std::string s;
        // Narrows each UTF-16 unit to a char and stops at the terminating 0 or at the end of the
        // data.
        for (WORD c = Word(); c != 0 && m_pos <= m_bytes.size(); c = Word()) s += static_cast<char>(c);
        return s;
    }
    // 0xFFFF followed by a WORD is an ordinal, returned as "#" plus its decimal value; otherwise
    // the position rewinds and the field reads as a string, which a lone 0 makes empty.
    std::string SzOrOrd()
    {
        size_t start = m_pos;
        WORD first = Word();
        if (first == 0xFFFF) return "#" + std::to_string(Word());
        m_pos = start;
        return Sz();
    }

    std::string m_bytes;
    size_t m_pos = 0;
};

// A template that fails to read adds a failure but still returns what was read, so the comparisons
// that follow report each difference.
Template ReadTemplate(int id)
{
    Template t;
    TemplateReader reader(ResourceBytes(MAKEINTRESOURCEA(id), RT_DIALOG));
    EXPECT_TRUE(reader.Read(t)) << "template " << id;
    return t;
}

// One control as the template must give it. `kind` is compared with the low four bits of the
// style for buttons and the low five for statics; `flags` must all be set, `absent` all clear.
struct ExpectedItem {
    int id;
    const char* cls;
    const char* text;
    short x, y, cx, cy;
    DWORD kind, flags, absent;
};

// The id unnamed statics and group boxes carry; such rows are checked in the template but skipped
// when created controls are looked up.
constexpr int kStatic = -1;
// Skips the kind comparison for controls without button or static type bits, such as the combo,
// the edit and the trackbar.
constexpr DWORD kAnyKind = 0xFFFFFFFF;

// Compares the header, the font (MS Sans Serif at 8 points for every template), then each control
// in template order.
void ExpectTemplate(int id, const Template& t, DWORD style, DWORD exStyle, short cx, short cy, int menu,
                    const char* caption, const std::vector<ExpectedItem>& expected)
{
    SCOPED_TRACE("template " + std::to_string(id));
    EXPECT_EQ(t.style, style);
    EXPECT_EQ(t.exStyle, exStyle);
    EXPECT_EQ(t.cx, cx);
    EXPECT_EQ(t.cy, cy);
    EXPECT_EQ(t.menu, menu);
    EXPECT_EQ(t.caption, caption);
    EXPECT_EQ(t.face, "MS Sans Serif");
    EXPECT_EQ(t.points, 8);
    // ASSERT stops before indexing when the counts differ, so a missing or extra control fails
    // once rather than as a run of mismatches.
    ASSERT_EQ(t.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const ExpectedItem& e = expected[i];
        const TemplateItem& item = t.items[i];
        SCOPED_TRACE("control " + std::to_string(i) + " id " + std::to_string(e.id));
        EXPECT_EQ(item.id, e.id);
        EXPECT_EQ(lstrcmpiA(item.cls.c_str(), e.cls), 0) << item.cls;  // class names ignore case
        EXPECT_EQ(item.text, e.text);
        EXPECT_EQ(item.x, e.x);
        EXPECT_EQ(item.y, e.y);
        EXPECT_EQ(item.cx, e.cx);
        EXPECT_EQ(item.cy, e.cy);
        EXPECT_EQ(item.style & WS_CHILD, DWORD{WS_CHILD});
        DWORD kindMask = lstrcmpiA(item.cls.c_str(), "Static") == 0 ? 0x1F : 0x0F;
        if (e.kind != kAnyKind) {
            EXPECT_EQ(item.style & kindMask, e.kind);
        }
        // flags may mix WS_ bits with class style bits such as SS_NOPREFIX or CBS_DROPDOWNLIST;
        // absent catches bits that must stay clear, e.g. WS_VISIBLE on hidden controls or CBS_SORT
        // on the combo.
        EXPECT_EQ(item.style & e.flags, e.flags);
        EXPECT_EQ(item.style & e.absent, 0u);
    }
}

// The last two controls lack WS_VISIBLE and are checked for being hidden.
const std::vector<ExpectedItem> kMainItems = {
    {IDC_AUTOPLAY, "Button", "AutoPlay", 76, 147, 70, 22, BS_PUSHBUTTON, WS_VISIBLE | WS_TABSTOP, 0},
    {IDC_SHOWHINT, "Button", "Show Hint", 5, 147, 70, 22, BS_DEFPUSHBUTTON, WS_VISIBLE | WS_TABSTOP, 0},
    {IDC_PLAYHINT, "Button", "Play Hint", 5, 168, 70, 22, BS_PUSHBUTTON, WS_VISIBLE | WS_TABSTOP, 0},
    {IDC_COLLAPSE, "Button", "Collapse", 76, 168, 70, 22, BS_PUSHBUTTON, WS_VISIBLE | WS_TABSTOP, 0},
    {IDC_DISPLAY, "Static", "", 5, 7, 141, 109, SS_LEFT, WS_VISIBLE | WS_GROUP, 0},
    {IDC_SPARE_TEXT, "Static", "", 82, 145, 37, 8, SS_LEFT, 0, WS_VISIBLE},
    {IDC_TEST_BUTTON, "Button", "TEST", 50, 188, 50, 14, BS_PUSHBUTTON, 0, WS_VISIBLE},
};

// The first static's text "#128" is an icon ordinal shown by its SS_ICON style; the two link
// statics are hidden and bordered.
const std::vector<ExpectedItem> kAboutItems = {
    {kStatic, "Static", "#128", 11, 17, 20, 20, SS_ICON, WS_VISIBLE, 0},
    {kStatic, "Static", "Sparvolen 3 Kelto 1.9 - Tavi version", 40, 10, 119, 8, SS_LEFT, WS_VISIBLE | SS_NOPREFIX, 0},
    {kStatic, "Static", "Copyright (C) 2025 Vantrik.\nAll rights reserved.", 40, 25, 181, 25, SS_LEFT, WS_VISIBLE, 0},
    {IDOK, "Button", "OK", 180, 7, 50, 14, BS_DEFPUSHBUTTON, WS_VISIBLE, 0},
    {kStatic, "Static", "Contact", 9, 51, 88, 8, SS_CENTER, WS_VISIBLE, 0},
    {kStatic, "Static", "Website", 137, 51, 88, 8, SS_CENTER, WS_VISIBLE, 0},
    {IDC_WEB_LINK, "Static", "", 141, 61, 89, 11, SS_LEFT, WS_BORDER, WS_VISIBLE},
    {IDC_CONTACT_LINK, "Static", "", 7, 61, 110, 11, SS_LEFT, WS_BORDER, WS_VISIBLE},
    {IDC_LEGAL_WARNING, "Static", "", 7, 74, 223, 24, SS_CENTER, WS_VISIBLE | SS_SUNKEN, 0},
    {IDC_TRADEMARKS, "Static", "", 7, 99, 223, 37, SS_CENTER, WS_VISIBLE | SS_SUNKEN, 0},
};

constexpr DWORD kCheck = BS_AUTOCHECKBOX;
// The combo must not sort, so its items keep the order in which the initialisation data adds them;
// the two sound buttons carry BS_ICON.
const std::vector<ExpectedItem> kOptionsItems = {
    {kStatic, "Button", "General", 7, 7, 83, 43, BS_GROUPBOX, WS_VISIBLE, 0},
    {IDC_ALWAYS_ON_TOP, "Button", "Always on top", 13, 16, 66, 10, kCheck, WS_VISIBLE | WS_TABSTOP, 0},
    {IDC_ALWAYS_HINT, "Button", "Always hint", 13, 27, 66, 10, kCheck, WS_VISIBLE | WS_TABSTOP, 0},
    {IDC_MINIMIZE_TO_TRAY, "Button", "Minimize to tray", 13, 38, 71, 8, kCheck, WS_VISIBLE | WS_TABSTOP, 0},
    {kStatic, "Button", "Auto play", 93, 7, 112, 43, BS_GROUPBOX, WS_VISIBLE, 0},
    {IDC_ALWAYS_PLAY_AGAIN, "Button", "Always play again", 99, 18, 79, 10, kCheck, WS_VISIBLE | WS_TABSTOP, 0},
    {kStatic, "Static", "Play Time", 100, 33, 33, 10, SS_LEFT, WS_VISIBLE, 0},
    {IDC_PLAY_TIME, "ComboBox", "", 139, 31, 57, 60, kAnyKind,
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, CBS_SORT},
    {kStatic, "Button", "Sound", 7, 52, 198, 39, BS_GROUPBOX, WS_VISIBLE, 0},
    {IDC_PLAY_SOUND_ON_START, "Button", "Play sound on startup", 18, 61, 88, 10, kCheck, WS_VISIBLE | WS_TABSTOP, 0},
    {IDC_SOUND_FILE, "Edit", "", 17, 74, 138, 12, kAnyKind, WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0},
    {IDC_TEST_SOUND, "Button", "Test", 162, 74, 15, 13, BS_PUSHBUTTON, WS_VISIBLE | BS_ICON, 0},
    {IDC_BROWSE_SOUND, "Button", "Browse", 182, 74, 15, 13, BS_PUSHBUTTON, WS_VISIBLE | BS_ICON, 0},
    {IDC_SPEED_GROUP, "Button", "Play Speed", 7, 95, 198, 28, BS_GROUPBOX, WS_VISIBLE, 0},
    {IDC_PLAY_SPEED, "msctls_trackbar32", "", 37, 104, 140, 14, kAnyKind,
     WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS | TBS_BOTH, 0},
    {kStatic, "Static", "fast", 21, 108, 14, 8, SS_LEFT, WS_VISIBLE, 0},
    {kStatic, "Static", "slow", 177, 108, 14, 8, SS_LEFT, WS_VISIBLE, 0},
    {kStatic, "Button", "Badge options", 7, 127, 198, 63, BS_GROUPBOX, WS_VISIBLE, 0},
    {IDC_PLAY_FOR_HYPERCUBES, "Button", "Play for hypercubes", 18, 143, 86, 10, kCheck, WS_VISIBLE | WS_TABSTOP, 0},
    {IDC_PLAY_FOR_STAR_GEMS, "Button", "Play for star gems", 18, 159, 128, 10, kCheck, WS_VISIBLE | WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 23, 210, 50, 14, BS_DEFPUSHBUTTON, WS_VISIBLE, 0},
    {IDC_DEFAULTS, "Button", "Default", 83, 210, 50, 14, BS_PUSHBUTTON, WS_VISIBLE, 0},
    {IDCANCEL, "Button", "Cancel", 143, 210, 50, 14, BS_PUSHBUTTON, WS_VISIBLE, 0},
};

TEST(ResourceDialogTemplates, MainDialog)
{
    // 151 by 202 units at base units 6 and 13 give 227 by 328 pixels, the size of IDB_SKIN:
    // MulDiv(151, 6, 4) rounds 226.5 to 227 and MulDiv(202, 13, 8) rounds 328.25 to 328.
    ExpectTemplate(IDD_MAIN, ReadTemplate(IDD_MAIN),
                   WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
                   WS_EX_APPWINDOW, 151, 202, IDR_MAINMENU, "Sparvolen 3 Kelto 1.9 - Tavi version", kMainItems);
}

TEST(ResourceDialogTemplates, AboutBox)
{
    ExpectTemplate(IDD_ABOUTBOX, ReadTemplate(IDD_ABOUTBOX),
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 237, 140, 0,
                   "About Sparvolen 3 Kelto", kAboutItems);
}

TEST(ResourceDialogTemplates, OptionsDialog)
{
    ExpectTemplate(IDD_OPTIONS, ReadTemplate(IDD_OPTIONS), WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0,
                   214, 231, 0, "Program options", kOptionsItems);
}

// ---------------------------------------------------------------------------------------------
// Dialogs created from their templates

INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE for WM_INITDIALOG lets the dialog manager set the focus; FALSE leaves every other
    // message to the default dialog handling.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Owns a modeless dialog with no owner and destroys it at scope end; copying is deleted so the
// handle is destroyed only once, and hwnd() is null when creation failed.
class CreatedDialog {
public:
    explicit CreatedDialog(int id)
        : m_hwnd(CreateDialogParamA(Module(), MAKEINTRESOURCEA(id), nullptr, QuietDialogProc, 0))
    {}
    ~CreatedDialog()
    {
        if (m_hwnd) DestroyWindow(m_hwnd);
    }
    CreatedDialog(const CreatedDialog&) = delete;
    CreatedDialog& operator=(const CreatedDialog&) = delete;
    HWND hwnd() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

RECT ChildRect(HWND dialog, HWND child)
{
    RECT r{};
    GetWindowRect(child, &r);
    // GetWindowRect gives screen coordinates; mapping the RECT as two POINTs turns both corners
    // into the dialog's client coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string ClassOf(HWND hwnd)
{
    char name[64] = {};
    // A class name longer than the buffer comes back cut short and then fails the comparison.
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// Every control with an id of its own exists with its class, its visibility and the rectangle
// that the dialog units of its template give: the dialog manager maps the origin and the size
// each on its own (so the right edge is not always the mapped x + width); a drop-down combo is
// only as high as its edit.
int DialogX(int units) { return MulDiv(units, 6, 4); }
// MulDiv rounds to the nearest pixel, e.g. DialogY(7) = 91/8 = 11.375 gives 11 and DialogX(5) =
// 30/4 = 7.5 gives 8.
int DialogY(int units) { return MulDiv(units, 13, 8); }

void ExpectControlsWhereTheTemplatePutsThem(HWND dialog, const std::vector<ExpectedItem>& expected)
{
    // Mapping 4 by 8 units gives the base units in pixels; DialogX and DialogY assume 6 and 13, so
    // the checks stop here when the font maps otherwise.
    RECT units{0, 0, 4, 8};
    MapDialogRect(dialog, &units);
    ASSERT_EQ(units.right, 6) << "base units of \"MS Sans Serif\" 8";
    ASSERT_EQ(units.bottom, 13);
    for (const ExpectedItem& e : expected) {
        // Unnamed controls all share one id, so GetDlgItem cannot tell them apart; they are
        // checked only in the template.
        if (e.id == kStatic) continue;
        SCOPED_TRACE("control " + std::to_string(e.id));
        HWND child = GetDlgItem(dialog, e.id);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(lstrcmpiA(ClassOf(child).c_str(), e.cls), 0) << ClassOf(child);
        // Visibility must match the template's WS_VISIBLE, so controls such as the link statics
        // stay hidden after creation.
        EXPECT_EQ((GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0, (e.flags & WS_VISIBLE) != 0);
        RECT got = ChildRect(dialog, child);
        EXPECT_EQ(got.left, DialogX(e.x));
        EXPECT_EQ(got.top, DialogY(e.y));
        // The width is compared as the mapped width: IDC_DISPLAY gives right 8 + 212 = 220, while
        // mapping x + cx = 146 directly would give 219.
        EXPECT_EQ(got.right - got.left, DialogX(e.cx));
        // Only the combo's height (60 units in its template) goes unchecked.
        if (lstrcmpiA(e.cls, "ComboBox") != 0) {
            EXPECT_EQ(got.bottom - got.top, DialogY(e.cy));
        }
    }
}

class ResourceDialogs : public ::testing::Test {
protected:
    // ICC_BAR_CLASSES registers the trackbar class, which the options dialog's msctls_trackbar32
    // control needs before it can be created.
    static void SetUpTestSuite()
    {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&init);
    }
};

TEST_F(ResourceDialogs, MainDialogHasTheSkinsClientSizeAt96Dpi)
{
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(dpi, 96) << "the pixel figures below hold at 96 DPI";

    CreatedDialog dialog(IDD_MAIN);
    HWND hwnd = dialog.hwnd();
    ASSERT_NE(hwnd, nullptr);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right - client.left, 227);
    EXPECT_EQ(client.bottom - client.top, 328);

    // The board display sits on the skin's framed display area.
    RECT display = ChildRect(hwnd, GetDlgItem(hwnd, IDC_DISPLAY));
    // At 5, 7 with size 141 by 109 units: left 8, top 11, width 212, height 177, so right 220 and
    // bottom 11 + 177 = 188.
    EXPECT_EQ(display.left, 8);
    EXPECT_EQ(display.top, 11);
    EXPECT_EQ(display.right, 220);
    EXPECT_EQ(display.bottom, 188);

    ExpectControlsWhereTheTemplatePutsThem(hwnd, kMainItems);
    // DM_GETDEFID puts the default id in the low word; IDC_SHOWHINT is the only BS_DEFPUSHBUTTON
    // in the template.
    EXPECT_EQ(LOWORD(SendMessageA(hwnd, DM_GETDEFID, 0, 0)), IDC_SHOWHINT);
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);

    char caption[64] = {};
    GetWindowTextA(hwnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Sparvolen 3 Kelto 1.9 - Tavi version");

    HMENU bar = GetMenu(hwnd);
    ASSERT_NE(bar, nullptr);
    // Help is popup 2, and its item 5 is the bug report command, after two separators.
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    char text[64] = {};
    GetMenuStringA(bar, 2, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Help");
    EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 2), 5), UINT{ID_BUG_REPORT});
}

TEST_F(ResourceDialogs, AboutBoxCreatesWithEveryControl)
{
    CreatedDialog dialog(IDD_ABOUTBOX);
    ASSERT_NE(dialog.hwnd(), nullptr);
    ExpectControlsWhereTheTemplatePutsThem(dialog.hwnd(), kAboutItems);
    // The icon static shows the program's icon.
    HWND icon = GetWindow(dialog.hwnd(), GW_CHILD);
    ASSERT_NE(icon, nullptr);
    // The icon static comes first in the template, so it is the first child; a nonzero handle
    // shows the "#128" ordinal loaded as an icon.
    EXPECT_NE(SendMessageA(icon, STM_GETICON, 0, 0), 0);
}

TEST_F(ResourceDialogs, OptionsDialogCreatesWithEveryControl)
{
    CreatedDialog dialog(IDD_OPTIONS);
    ASSERT_NE(dialog.hwnd(), nullptr);
    ExpectControlsWhereTheTemplatePutsThem(dialog.hwnd(), kOptionsItems);
    // The template has no WS_SYSMENU, so the created dialog gets no system menu or close box.
    EXPECT_FALSE(GetWindowLongA(dialog.hwnd(), GWL_STYLE) & WS_SYSMENU);
}

// ---------------------------------------------------------------------------------------------
// The options combo's items, carried as dialog initialisation data

struct InitRecord {
    WORD control;
    WORD message;
    std::string data;
};

// Reads the records; false when a record runs past the end or the closing WORD 0 is missing.
bool ParseDialogInitData(const std::string& bytes, std::vector<InitRecord>& records)
{
    size_t pos = 0;
    auto word = [&](WORD& w) {
        if (pos + 2 > bytes.size()) return false;
        std::memcpy(&w, bytes.data() + pos, 2);
        pos += 2;
        return true;
    };
    for (;;) {
        WORD control = 0, message = 0, low = 0, high = 0;
        if (!word(control)) return false;
        // A control id of 0 ends the list; without it the next read fails and the data is refused.
        if (control == 0) break;
        if (!word(message) || !word(low) || !word(high)) return false;
        // The length is a DWORD stored as two WORDs, low first; it is compared with what remains
        // as a subtraction, since pos never passes the size, so it cannot overflow.
        size_t length = low | (size_t{high} << 16);
        if (length > bytes.size() - pos) return false;
        records.push_back({control, message, bytes.substr(pos, length)});
        pos += length;
    }
    // The resource compiler may round the resource up with zero bytes.
    for (; pos < bytes.size(); ++pos)
        if (bytes[pos] != 0) return false;
    return true;
}

TEST(ResourceDialogInit, OptionsComboItemsInIndexOrder)
{
    // RT_DLGINIT_DATA names the resource type by number, and the data is looked up under the
    // dialog's own id.
    std::string bytes = ResourceBytes(MAKEINTRESOURCEA(IDD_OPTIONS), MAKEINTRESOURCEA(RT_DLGINIT_DATA));
    ASSERT_FALSE(bytes.empty());
    std::vector<InitRecord> records;
    ASSERT_TRUE(ParseDialogInitData(bytes, records));
    const char* const expected[] = {"1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"};
    ASSERT_EQ(records.size(), std::size(expected));
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].control, IDC_PLAY_TIME);
        EXPECT_EQ(records[i].message, CB_ADDSTRING);
        // Each record carries its terminating zero, so c_str() below hands CB_ADDSTRING a complete
        // string.
        EXPECT_EQ(records[i].data, std::string(expected[i]) + '\0') << "item " << i;
    }

    // Sent to the dialog's combo as they stand, they fill it in that order.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    CreatedDialog dialog(IDD_OPTIONS);
    ASSERT_NE(dialog.hwnd(), nullptr);
    // Each record's message is sent to its control with the record's data as lParam.
    for (const InitRecord& r : records)
        SendDlgItemMessageA(dialog.hwnd(), r.control, r.message, 0, reinterpret_cast<LPARAM>(r.data.c_str()));
    HWND combo = GetDlgItem(dialog.hwnd(), IDC_PLAY_TIME);
    // Without CBS_SORT, CB_ADDSTRING appends, so index i holds expected[i].
    ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 7);
    for (int i = 0; i < 7; ++i) {
        char text[32] = {};
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, expected[i]);
    }
}

namespace {

// The options dialog as the class library runs it: the initialisation data fills the combo
// before the data exchange, which sees all seven items.
class OptionsAsRun : public CDialog {
public:
    OptionsAsRun() : CDialog(IDD_OPTIONS) {}
    // Stays -1 until the first exchange; if none has run, the loop in OnInitDialog reads no items.
    int itemsAtExchange = -1;
    std::vector<std::string> items;

protected:
    void DoDataExchange(CDataExchange*) override
    {
        // Only the first exchange is recorded, so a later one cannot change the count seen during
        // initialisation.
        if (itemsAtExchange < 0)
            itemsAtExchange = static_cast<int>(SendDlgItemMessageA(m_hWnd, IDC_PLAY_TIME, CB_GETCOUNT, 0, 0));
    }
    BOOL OnInitDialog() override
    {
        // The base runs first, so everything it does, any exchange included, is done before the
        // items are read.
        CDialog::OnInitDialog();
        for (int i = 0; i < itemsAtExchange; ++i) {
            char text[32] = {};
            SendDlgItemMessageA(m_hWnd, IDC_PLAY_TIME, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        // Ending the dialog inside its own initialisation makes DoModal return IDOK at once, with
        // no user.
        EndDialog(IDOK);
        return TRUE;
    }
};

}  // namespace

TEST(ResourceDialogInit, TheClassLibraryRunsTheOptionsComboItemsBeforeTheExchange)
{
    OptionsAsRun dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.itemsAtExchange, 7);
    EXPECT_EQ(dialog.items, (std::vector<std::string>{"1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour",
                                                      "Never Stop"}));
}

TEST(ResourceDialogInit, ParserRefusesTruncatedData)
{
    std::vector<InitRecord> records;
    // The first record declares more data than follows, and the second is whole but lacks the
    // closing WORD 0; the third adds that WORD and parses to one record: 8 header bytes + 3 data +
    // 2 = 13.
    EXPECT_FALSE(ParseDialogInitData(std::string("\x11\x04\x43\x01\x09\x00\x00\x00" "abc", 11), records));
    EXPECT_FALSE(ParseDialogInitData(std::string("\x11\x04\x43\x01\x03\x00\x00\x00" "ab\0", 11), records));
    // The second failed parse had already added its record, so the list is cleared before the
    // count is checked.
    records.clear();
    EXPECT_TRUE(ParseDialogInitData(std::string("\x11\x04\x43\x01\x03\x00\x00\x00" "ab\0\0\0", 13), records));
    EXPECT_EQ(records.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Menus

struct MenuEntry {
    UINT id;           // 0 for a separator
    const char* text;  // null for a separator
};

// Goes position by position: no item may open a submenu, separators need MFT_SEPARATOR, and each
// command must be enabled and unchecked, with its id and its text, & included.
void ExpectMenuItems(HMENU menu, const std::vector<MenuEntry>& expected)
{
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        char text[64] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_SUBMENU;
        info.dwTypeData = text;
        // cch is the buffer size in chars; longer texts are cut to fit.
        info.cch = sizeof text;
        ASSERT_TRUE(GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info));
        EXPECT_EQ(info.hSubMenu, nullptr);
        if (!expected[i].text) {
            EXPECT_TRUE(info.fType & MFT_SEPARATOR);
        } else {
            EXPECT_FALSE(info.fType & MFT_SEPARATOR);
            EXPECT_EQ(info.fState & (MFS_GRAYED | MFS_CHECKED), 0u);
            EXPECT_EQ(info.wID, expected[i].id);
            EXPECT_STREQ(text, expected[i].text);
        }
    }
}

TEST(ResourceMenus, MenuBarHoldsItsPopupsAndCommandsInOrder)
{
    HMENU menu = LoadMenuA(Module(), MAKEINTRESOURCEA(IDR_MAINMENU));
    ASSERT_NE(menu, nullptr);
    // The bar's three popups with their commands; {0, nullptr} rows are separators.
    const struct {
        const char* popup;
        std::vector<MenuEntry> items;
    } popups[] = {
        {"Options", {{ID_PROGRAM_OPTIONS, "Program options"}, {0, nullptr}, {ID_REQUEST_FEATURE, "Request a feature"}}},
        {"Rooms", {{ID_ROOM_PAGE, "Tavi"}}},
        {"Help",
         {{ID_ABOUT, "About Sparvolen 3 Kelto"}, {0, nullptr}, {ID_WEBSITE, "Website"},
          {ID_INSTRUCTIONS, "Instructions"}, {0, nullptr}, {ID_BUG_REPORT, "&Submit a bug report"}}},
    };
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(popups[i].popup);
        char text[64] = {};
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, popups[i].popup);
        HMENU sub = GetSubMenu(menu, i);
        ASSERT_NE(sub, nullptr);
        ExpectMenuItems(sub, popups[i].items);
    }
    DestroyMenu(menu);
}

TEST(ResourceMenus, TrayMenuHoldsRestoreOptionsExit)
{
    HMENU menu = LoadMenuA(Module(), MAKEINTRESOURCEA(IDR_TRAYMENU));
    ASSERT_NE(menu, nullptr);
    // The tray menu resource is a bar holding one popup, whose items are the tray commands.
    ASSERT_EQ(GetMenuItemCount(menu), 1);
    char text[64] = {};
    GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "POPUP");
    HMENU sub = GetSubMenu(menu, 0);
    ASSERT_NE(sub, nullptr);
    ExpectMenuItems(sub, {{ID_TRAY_RESTORE, "Restore"}, {0, nullptr}, {ID_TRAY_OPTIONS, "Options"}, {0, nullptr},
                          {ID_APP_EXIT, "Exit"}});
    DestroyMenu(menu);
}

// ---------------------------------------------------------------------------------------------
// The manifest

TEST(ResourceManifest, DeclaresWhatTheProgramNeeds)
{
    // Resource id 1 of type RT_MANIFEST is the manifest the loader reads for an executable.
    std::string manifest = ResourceBytes(MAKEINTRESOURCEA(1), RT_MANIFEST);
    ASSERT_FALSE(manifest.empty());
    const char* const required[] = {
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
        "<requestedExecutionLevel level=\"requireAdministrator\" uiAccess=\"false\"/>",
        ">true</dpiAware>",
        "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10
    };
    std::string flat;
    for (char c : manifest) {  // one line, single blanks: the checks need not know the layout
        char d = (c == '\n' || c == '\r') ? ' ' : c;
        // Line breaks become blanks and runs of blanks collapse to one, e.g. "a\r\n  b" becomes "a
        // b"; tabs are kept.
        if (!(d == ' ' && !flat.empty() && flat.back() == ' ')) flat += d;
    }
    for (const char* r : required) {
        EXPECT_NE(flat.find(r), std::string::npos) << r;
    }
    // An x86-64 program whose manifest names another processor does not start on Windows.
    EXPECT_EQ(flat.find("processorArchitecture=\"x86\""), std::string::npos);
    size_t amd64 = 0;
    // Searching again from one past each hit counts every occurrence; exactly two must be found.
    for (size_t at = flat.find("processorArchitecture=\"amd64\""); at != std::string::npos;
         at = flat.find("processorArchitecture=\"amd64\"", at + 1))
        ++amd64;
    EXPECT_EQ(amd64, 2u);
}

// The manifest's dependency takes effect: the common controls come from the side-by-side store
// (version 6), not from the system folder (version 5).
TEST(ResourceManifest, BindsCommonControlsSix)
{
    // Loads comctl32 through the import, so the handle below is for the copy the manifest bound.
    InitCommonControls();
    HMODULE comctl = GetModuleHandleA("comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(comctl, path, sizeof path);
    // Lower-casing makes the folder search ignore case.
    CharLowerA(path);
    EXPECT_NE(std::strstr(path, "\\winsxs\\"), nullptr) << path;
}

}  // namespace
