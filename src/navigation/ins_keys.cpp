// What the keys of the INS control/display unit do: the data selector, the keypad with its
// entries of positions, waypoints and legs, HOLD, INSERT, CLEAR, WPT CHG, the thumbwheel,
// AUTO/MAN and TEST.
#include "frame/reset.h"
#include "navigation/ins.h"
#include "navigation/ins_cdu.h"
#include "platform/sound.h"

std::int32_t INS_SELECTOR;
std::int32_t INS_PAGE;
// Cells 0 and 6 hold the hemisphere keys of latitude and longitude. Old digits stay in the other
// cells when an entry opens, because a read goes no further than INS_ENTRY_POS.
std::int32_t INS_ENTRY[INS_ENTRY_CELLS];
// The next cell to be typed; it also tells which half of the position is open.
std::int32_t INS_ENTRY_POS;

void ins_cdu_reset() {
    INS_SELECTOR = INS_PAGE_POS;
    INS_PAGE = INS_PAGE_POS;
    for (std::int32_t& cell : INS_ENTRY) cell = 0;
    INS_ENTRY_POS = INS_ENTRY_LAT_FIRST;
}

const bool INS_CDU_LOADED = reset_at_load(ins_cdu_reset);

namespace {

// Tenths of arc-minutes to host units.
constexpr double LAT_UNITS_PER_TENTH = 185.21759259166666;
constexpr double LON_UNITS_PER_TENTH = 1303125166.6666667;
// 360 degrees of 60 minutes of 10 tenths: 360 * 60 * 10 = 216000.
constexpr std::int32_t FULL_CIRCLE_TENTHS = 216000;

constexpr std::int32_t LAT_CELLS = INS_ENTRY_LAT_END - INS_ENTRY_LAT_FIRST;  // DD MM.m
constexpr std::int32_t LON_CELLS = INS_ENTRY_LON_END - INS_ENTRY_LON_FIRST;  // DDD MM.m

bool entry_page() { return INS_PAGE == INS_PAGE_ENTRY; }

void back_to_selector_page() { INS_PAGE = INS_SELECTOR; }

// Relies on INS_ENTRY_LAT_END lying below INS_ENTRY_LON_FIRST, so that a full latitude is still
// read as one.
bool typing_latitude() { return INS_ENTRY_POS < INS_ENTRY_LON_FIRST; }

// A typed half of a position, checked and converted.
struct TypedHalf {
    bool valid;
    bool latitude;
    double units;  // host units
};

// The digits typed into cells first..first+n-1, right-aligned into `cells` places with zeros
// filling the left: the weights run from the left place down to tenths of minutes.
TypedHalf read_typed_half() {
    bool latitude = typing_latitude();
    std::int32_t first = latitude ? INS_ENTRY_LAT_FIRST : INS_ENTRY_LON_FIRST;
    std::int32_t cells = latitude ? LAT_CELLS : LON_CELLS;
    std::int32_t n = INS_ENTRY_POS - first;
    if (n < 0) n = 0;
    if (n > cells) n = cells;
    std::int32_t place[6] = {};
    // Latitude digits 4, 5, 3 land in places 2 to 4 and weigh 4 * 100 + 5 * 10 + 3 = 453 tenths,
    // which is 45.3 minutes.
    for (std::int32_t i = 0; i < n; ++i) place[cells - n + i] = INS_ENTRY[first + i];

    TypedHalf half{true, latitude, 0.0};
    // The third digit from the right is the tens of minutes, so above 5 the minutes would reach
    // 60. With fewer than three digits there is none to check.
    std::int32_t tens_of_minutes = n >= 3 ? INS_ENTRY[first + n - 3] : 0;
    if (tens_of_minutes > 5) half.valid = false;
    // Only a full entry has two digits of degrees. A leading 9 is refused, which leaves 89 59.9 as
    // the highest latitude.
    if (latitude && n == cells && INS_ENTRY[first] == 9) half.valid = false;
    // The same check for longitude: 179 59.9 is the highest, and 180 is refused.
    if (!latitude && n == cells &&
        (INS_ENTRY[first] > 1 || (INS_ENTRY[first] == 1 && INS_ENTRY[first + 1] > 7)))
        half.valid = false;

    const std::int32_t lat_weights[] = {6000, 600, 100, 10, 1};
    const std::int32_t lon_weights[] = {60000, 6000, 600, 100, 10, 1};
    const std::int32_t* weights = latitude ? lat_weights : lon_weights;
    std::int32_t tenths = 0;
    for (std::int32_t i = 0; i < cells; ++i) tenths += place[i] * weights[i];
    if (latitude) {
        if (INS_ENTRY[0] == INS_ENTRY_SOUTH) tenths = -tenths;
        half.units = tenths * LAT_UNITS_PER_TENTH;
    } else {
        // West longitudes are held east-positive, from 0 to 360.
        if (INS_ENTRY[6] == INS_ENTRY_WEST) tenths = FULL_CIRCLE_TENTHS - tenths;
        // W 010 30.0 is 6300 tenths and becomes 216000 - 6300 = 209700, or 349.5 degrees east.
        half.units = tenths * LON_UNITS_PER_TENTH;
    }
    return half;
}

// Stores only the half that was typed; the waypoint's other coordinate keeps its value. A refused
// half leaves the entry page and its digits standing.
void insert_waypoint_entry() {
    TypedHalf half = read_typed_half();
    if (!half.valid) return;
    if (half.latitude)
        ins_store_waypoint_lat(INS_WPT_SELECTED, half.units);
    else
        ins_store_waypoint_lon(INS_WPT_SELECTED, half.units);
    back_to_selector_page();
}

void insert_position_entry() {
    TypedHalf half = read_typed_half();
    if (half.valid) {
        if (half.latitude) {
            INS_ENTERED_LAT = half.units;
            // Bit 1 of the mask waits for the latitude and bit 2 for the longitude.
            INS_POS_ENTRY_PENDING &= ~1;
        } else {
            INS_ENTERED_LON = half.units;
            INS_POS_ENTRY_PENDING &= ~2;
        }
        back_to_selector_page();
    }
    // The halves may come in either order. From 3, a latitude leaves 2, and the longitude then
    // leaves 0, which hands the pair over. Repeating one half does not stand in for the other.
    if (INS_POS_ENTRY_PENDING == 0) ins_insert_present_position();
}

bool hemisphere_key(std::int32_t digit) {
    return digit == INS_ENTRY_NORTH || digit == INS_ENTRY_SOUTH || digit == INS_ENTRY_WEST || digit == INS_ENTRY_EAST;
}

// An entry opens on the POS page in STBY or under HOLD, and on the WPT page without HOLD
// for any waypoint but the present-position slot.
bool entry_may_open() {
    if (INS_PAGE == INS_PAGE_POS) return INS_MSU_MODE == INS_MODE_STBY || INS_HOLD == 1;
    return INS_PAGE == INS_PAGE_WPT && INS_HOLD == 0 && INS_WPT_SELECTED != 0;
}

void open_entry(std::int32_t hemisphere) {
    INS_PAGE = INS_PAGE_ENTRY;
    if (hemisphere == INS_ENTRY_NORTH || hemisphere == INS_ENTRY_SOUTH) {
        INS_ENTRY[0] = hemisphere;
        INS_ENTRY_POS = INS_ENTRY_LAT_FIRST;
    } else {
        INS_ENTRY[6] = hemisphere;
        INS_ENTRY_POS = INS_ENTRY_LON_FIRST;
    }
    // The mask is filled only for the first half; refilling it for the second would lose the
    // record that the first was inserted.
    if (INS_POS_ENTRY_PENDING == 0 && INS_SELECTOR == INS_PAGE_POS) INS_POS_ENTRY_PENDING = 3;
}

}  // namespace

// The handlers below do not ask this themselves.
bool ins_keys_live() { return INS_MSU_MODE != INS_MODE_OFF && INS_MSU_MODE != INS_MODE_ATT; }

void ins_select_page(std::int32_t page) {
    if (page < INS_PAGE_POS || page > INS_PAGE_DSTRK_STS) return;
    INS_SELECTOR = page;
    INS_PAGE = page;
    // The undo armed by key 1 lasts only while the selector stays on this page; leaving it also
    // drops a half-finished position pair unless the new page is POS.
    if (page != INS_PAGE_DSTRK_STS) INS_REVERT_ARMED = 0;
    if (page != INS_PAGE_POS) INS_POS_ENTRY_PENDING = 0;
    play_once(SOUND_BIG_SWITCH_CLICK);
}

// HOLD is ignored during an entry, so the condition that let the entry open cannot change under
// it.
void ins_key_hold() {
    if (!entry_page()) ins_toggle_hold();
}

// The order sets the priority: an armed undo comes before a leg change, and a leg change before an
// open entry.
void ins_key_insert() {
    if (INS_REVERT_ARMED != 0 && INS_NAV_STATE == 2) {
        ins_undo_updates();
    } else if (INS_LEG_CHANGE >= 1) {
        ins_complete_leg_change();
    } else if (entry_page() && INS_SELECTOR == INS_PAGE_WPT) {
        insert_waypoint_entry();
    } else if (entry_page() && INS_SELECTOR == INS_PAGE_POS) {
        insert_position_entry();
    }
}

// A press drops a leg change first, and an entry only when no leg change is running. It abandons
// the whole entry, not the last digit.
void ins_key_clear() {
    INS_POS_ENTRY_PENDING = 0;
    if (INS_LEG_CHANGE >= 1)
        INS_LEG_CHANGE = 0;
    else if (entry_page())
        back_to_selector_page();
}

void ins_key_waypoint_change() {
    INS_POS_ENTRY_PENDING = 0;
    back_to_selector_page();
    // 1 waits for the FROM digit and 2 for the TO digit. Pressing the key again in between does
    // not start the pair over.
    if (INS_LEG_CHANGE == 0) INS_LEG_CHANGE = 1;
}

void ins_key_digit(std::int32_t digit) {
    if (digit < 0 || digit > 9) return;
    if (INS_LEG_CHANGE == 1) {
        INS_NEW_FROM = digit;
        INS_LEG_CHANGE = 2;
    } else if (INS_LEG_CHANGE == 2) {
        INS_NEW_TO = digit;
        INS_LEG_CHANGE = 1;  // a third digit starts the pair again
    } else if (digit == 1 && INS_PAGE == INS_PAGE_DSTRK_STS && INS_NAV_STATE == 2) {
        INS_REVERT_ARMED = 1;
    } else if (entry_page() && INS_ENTRY_POS != INS_ENTRY_LAT_END && INS_ENTRY_POS != INS_ENTRY_LON_END) {
        if (INS_ENTRY_POS >= INS_ENTRY_LAT_FIRST && INS_ENTRY_POS < INS_ENTRY_LON_END) {
            INS_ENTRY[INS_ENTRY_POS] = digit;
            ++INS_ENTRY_POS;
        }
    } else if (hemisphere_key(digit) && entry_may_open()) {
        open_entry(digit);
    }
}

void ins_thumbwheel(std::int32_t step) {
    // Only the sign of the step counts, one waypoint a call, and the ends join: 9 goes up to 0 and
    // 0 goes down to 9.
    std::int32_t selected = INS_WPT_SELECTED + (step > 0 ? 1 : -1);
    if (selected > 9) selected = 0;
    if (selected < 0) selected = 9;
    INS_WPT_SELECTED = selected;
}

void ins_waypoint_switching(bool automatic) {
    INS_AUTO_SWITCH = automatic ? 1 : 0;
    play_once(SOUND_CLICK);
}

// Without a malfunction code INS_TEST is 1 while the button is held. With one, presses alternate:
// the first sets -1, its release changes nothing, and the second returns to 0 and acknowledges. A
// code that cannot be acknowledged stays, and the next press starts the cycle again.
void ins_test_button(bool pressed) {
    if (INS_MALF_CODE > 0) {
        if (!pressed) {
            if (INS_TEST == 1) INS_TEST = 0;  // a code raised while the test pattern showed
            return;
        }
        if (INS_TEST == -1) {
            INS_TEST = 0;
            ins_acknowledge_codes();
        } else {
            INS_TEST = -1;
        }
        return;
    }
    INS_TEST = pressed ? 1 : 0;
}
