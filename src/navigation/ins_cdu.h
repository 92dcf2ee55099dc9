// The INS control/display unit (`ins`): the state it keeps of its own, what its two displays
// and its lamps show, and what its keys do to the navigation computer.
#pragma once

#include <cstdint>

// Data selector positions; the entry page is shown while a position or waypoint is typed.
enum InsPage : std::int32_t {
    INS_PAGE_POS = 0,
    INS_PAGE_WPT = 1,
    INS_PAGE_TK_GS = 2,
    INS_PAGE_HDG_DA = 3,
    INS_PAGE_DIS_TIME = 4,
    INS_PAGE_WIND = 5,
    INS_PAGE_XTK_TKE = 6,
    INS_PAGE_DSTRK_STS = 7,
    INS_PAGE_ENTRY = 8
};

constexpr int INS_ENTRY_CELLS = 13;
// INS_ENTRY cells: [0] latitude hemisphere, [1] to [5] its digits (DD MM.m), [6] longitude
// hemisphere, [7] to [12] its digits (DDD MM.m).
constexpr int INS_ENTRY_LAT_FIRST = 1;
constexpr int INS_ENTRY_LAT_END = 6;
constexpr int INS_ENTRY_LON_FIRST = 7;
constexpr int INS_ENTRY_LON_END = 13;
constexpr std::int32_t INS_ENTRY_NORTH = 2;
constexpr std::int32_t INS_ENTRY_SOUTH = 8;
constexpr std::int32_t INS_ENTRY_WEST = 4;
constexpr std::int32_t INS_ENTRY_EAST = 6;

extern std::int32_t INS_SELECTOR;  // InsPage 0..7
extern std::int32_t INS_PAGE;      // INS_SELECTOR, or INS_PAGE_ENTRY
extern std::int32_t INS_ENTRY[INS_ENTRY_CELLS];
extern std::int32_t INS_ENTRY_POS;  // next cell to fill: 1..6 latitude, 7..13 longitude

// Selector and page on POS, no entry open.
void ins_cdu_reset();

// ---- what the unit shows ---------------------------------------------------------------------

// Glyphs of the digit strip besides 0 to 9 (10 is a second zero, 11 a minus sign).
constexpr std::int32_t INS_GLYPH_BLANK = -1;
constexpr std::int32_t INS_GLYPH_L = 12;
constexpr std::int32_t INS_GLYPH_R = 13;

// Hemisphere indicators: 0 none, 1 N (E), 2 S (W), 3 both letters.
constexpr std::int32_t INS_LETTER_NONE = 0;
constexpr std::int32_t INS_LETTER_FIRST = 1;
constexpr std::int32_t INS_LETTER_SECOND = 2;
constexpr std::int32_t INS_LETTER_BOTH = 3;

// One display: its digits from the left and its hemisphere indicator.
struct InsLeftDisplay {
    std::int32_t digit[5];
    std::int32_t north_south;
};
struct InsRightDisplay {
    std::int32_t digit[6];
    std::int32_t east_west;
};

// The host values the display reads besides the INS state.
struct InsDisplayInputs {
    double ticks;        // host token 1
    double ins_power;    // host token 753
    double wind_speed_kt;  // host token 343
};

bool ins_display_dark(const InsDisplayInputs& in);
bool ins_test_pattern();
InsLeftDisplay ins_left_display(const InsDisplayInputs& in);
InsRightDisplay ins_right_display(const InsDisplayInputs& in);
// The FROM/TO window: two digits, blank -1.
struct InsLegWindow {
    std::int32_t from;
    std::int32_t to;
};
InsLegWindow ins_leg_window(const InsDisplayInputs& in);

enum InsMark {
    INS_MARK_DEGREE_L2,
    INS_MARK_DEGREE_R3,
    INS_MARK_DEGREE_L5,
    INS_MARK_DEGREE_R6,
    INS_MARK_POINT_L3,  // between L3 and L4
    INS_MARK_POINT_L4,  // between L4 and L5
    INS_MARK_POINT_R5,  // between R5 and R6
    INS_MARKS
};
bool ins_mark_shown(InsMark mark, const InsDisplayInputs& in);

enum InsLamp { INS_LAMP_INSERT, INS_LAMP_WPT_CHG, INS_LAMP_ALERT, INS_LAMP_BAT, INS_LAMP_WARN, INS_LAMP_HOLD,
               INS_LAMP_REMOTE, INS_LAMPS };
bool ins_lamp_lit(InsLamp lamp, const InsDisplayInputs& in);

// ---- what the keys do ------------------------------------------------------------------------

// Data selector to page p: any entry dropped.
void ins_select_page(std::int32_t page);
void ins_key_hold();
void ins_key_insert();
void ins_key_clear();
void ins_key_waypoint_change();
void ins_key_digit(std::int32_t digit);
void ins_thumbwheel(std::int32_t step);
void ins_waypoint_switching(bool automatic);
void ins_test_button(bool pressed);
// Every key but the data selector and AUTO/MAN does nothing while the INS is OFF or in ATT.
bool ins_keys_live();
