// What the INS control/display unit shows, page by page: the two displays with their
// hemisphere indicators, the FROM/TO window, the marks and the lamps.
#include <cmath>

#include "frame/convert.h"
#include "frame/lamps.h"
#include "navigation/ins.h"
#include "navigation/ins_cdu.h"
#include "navigation/ins_geometry.h"
#include "navigation/ins_internal.h"

namespace {

// Turns the navigation computer's INS_ state and a few host values into digits, hemisphere
// letters, marks and lamps, working everything out again on each call and writing nothing back.
// The public functions check for a dark unit first and the test pattern second, so darkness wins
// over the test. After that the two displays go through left_of_page and right_of_page, which
// choose by page and by hold and hand the numbers to the digit helpers. While a position is typed,
// only the half being typed comes from INS_ENTRY. Marks and digits are worked out separately, so a
// change to a page's layout must be made in both.
constexpr std::int32_t BLANK = INS_GLYPH_BLANK;
constexpr std::int32_t EIGHT = 8;
constexpr std::int32_t BLINK_PERIOD = 8;  // host ticks: 4 blank, 4 shown

// A value the computer holds as an exact tenth can come out of the unit conversions a hair
// below it: W 122 19.0, held as 237 41.0 east, reads back as 122.31666...6 degrees and would
// truncate to 18.9 minutes. Truncation allows 1e-5 of the last digit, far below anything
// the display could otherwise show.
constexpr double LAST_DIGIT_TOLERANCE = 1e-5;

// trunc(value x steps_per_unit) for a value of 0 or more.
std::int32_t truncated(double value, double steps_per_unit) {
    // The tolerance is added after scaling, so it is a fraction of the last digit shown whatever
    // the scale. For 122.31666...6 degrees at 600 steps the product lies a hair under 73390 and is
    // lifted over it, giving 122 degrees and 190 tenths.
    return host_int(value * steps_per_unit + LAST_DIGIT_TOLERANCE);
}

// place is a power of ten: digit_of(4321, 10) is 432 % 10, or 2. Digits above the chosen place
// drop out.
std::int32_t digit_of(std::int32_t number, std::int32_t place) { return number / place % 10; }

double limited(double value, double highest) { return host_clamp(value, 0.0, highest); }

// `count` digits of a whole number of 0 or more, right-aligned into out[0..count-1]; the
// leading places the number does not reach are blank, the units always shown.
void blanked_digits(std::int32_t number, int count, std::int32_t* out) {
    // Fills from the right while place grows tenfold. With four cells, 42 gives blank, blank, 4,
    // 2, and 0 gives three blanks and a 0.
    std::int32_t place = 1;
    for (int i = count - 1; i >= 0; --i, place *= 10)
        out[i] = (i == count - 1 || number >= place) ? digit_of(number, place) : BLANK;
}

// `count` digits with leading zeros.
void padded_digits(std::int32_t number, int count, std::int32_t* out) {
    std::int32_t place = 1;
    for (int i = count - 1; i >= 0; --i, place *= 10) out[i] = digit_of(number, place);
}

// Whole degrees and minutes with tenths: the minutes' three digits into out[0..2].
void minutes_digits(std::int32_t minute_tenths, std::int32_t* out) { padded_digits(minute_tenths, 3, out); }

// DD MM.m of a latitude in degrees.
void latitude_digits(double degrees, std::int32_t* out) {
    // Truncating once to tenths of a minute and then splitting by 600 keeps the minutes below
    // 60.0. For example 55.508333 degrees becomes 33305 tenths, which is 55 degrees and 305, shown
    // as 55 30.5.
    std::int32_t tenths = truncated(std::fabs(degrees), 600.0);  // tenths of arc-minutes
    padded_digits(tenths / 600, 2, out);
    minutes_digits(tenths % 600, out + 2);
}

// DDD MM.m of a longitude in degrees, east of the zero meridian or west of it: a longitude
// held from 0 to 360 east reads west beyond 180.
void longitude_digits(double degrees, std::int32_t* out) {
    double o = std::fabs(degrees);
    // Whole turns must go before the fold at 180, or the subtraction below could turn negative.
    // After both steps o lies in 0 to 180: 237.68333 becomes 122.31667, shown as 122 19.0. The
    // side is lost here and comes from east_west.
    if (o > 360.0) o = std::fmod(o, 360.0);
    if (o > 180.0) o = 360.0 - o;
    std::int32_t tenths = truncated(o, 600.0);
    padded_digits(tenths / 600, 3, out);
    minutes_digits(tenths % 600, out + 3);
}

// Blank, then DDD.d of a track or heading, into out[0..4].
void angle_digits(double degrees, std::int32_t* out) {
    out[0] = BLANK;
    // The remainder by 3600 catches an angle so close to 360 that the truncation tolerance carries
    // it to 3600 tenths; it then shows 000.0 rather than 360.0.
    padded_digits(truncated(ins_geometry::normalise_360(degrees), 10.0) % 3600, 4, out + 1);
}

// A small angle rounded to whole degrees with its side: tens (blank below 10), units, L or R.
void side_angle_digits(double degrees, std::int32_t* out) {
    // The half is added before the test against 10, so the tens digit appears exactly when the
    // rounded angle needs it: 9.4 becomes 9.9 and shows 9, while 9.5 becomes 10.0 and shows 10.
    double rounded = std::fabs(degrees) + 0.5;
    // The cap of 1e9 keeps the conversion within 32 bits.
    std::int32_t r = truncated(limited(rounded, 1e9), 1.0);
    out[0] = rounded < 10.0 ? BLANK : digit_of(r, 10);
    out[1] = digit_of(r, 1);
    // A positive angle reads L and a negative one R; exactly zero has no side and puts a 0 in the
    // letter's place.
    out[2] = degrees > 0.0 ? INS_GLYPH_L : (degrees < 0.0 ? INS_GLYPH_R : 0);
}

std::int32_t north_south(double latitude, double threshold) {
    // The threshold is in the unit of the latitude passed in: the POS page passes host units, the
    // WPT page degrees.
    if (latitude > threshold) return INS_LETTER_FIRST;
    return latitude < -threshold ? INS_LETTER_SECOND : INS_LETTER_NONE;
}

std::int32_t east_west(double longitude_degrees) {
    // Takes both signed longitudes and those held from 0 to 360, so -122 and 238 both read west.
    // West is decided first; the next test then leaves the letter out close to the zero meridian
    // and just short of 180.
    if (longitude_degrees < -1e-05 || longitude_degrees > 180.00001) return INS_LETTER_SECOND;
    if (longitude_degrees <= 1e-05 || longitude_degrees >= 179.99999) return INS_LETTER_NONE;
    return INS_LETTER_FIRST;
}

bool held() { return INS_HOLD == 1; }

bool blinking_off(const InsDisplayInputs& in) { return tick_phase(in.ticks, BLINK_PERIOD) < 4; }

// ---- the present position and the waypoint shown -------------------------------------------------

double present_lat_units() {
    // A latitude typed but not yet inserted comes before everything else. In navigation state 0
    // waypoint 0 stands in for the computed position.
    if (INS_POS_ENTRY_PENDING == 2) return INS_ENTERED_LAT;
    if (INS_NAV_STATE == 0) return INS_WPT_LAT[0];
    return ins_present_lat(held() ? INS_POSITION_HELD : INS_POSITION_NORMAL);
}

double present_lon_units() {
    // Here the pending value is 1, where the latitude uses 2, so only one half of the position is
    // replaced at a time and the other goes on showing its usual source.
    if (INS_POS_ENTRY_PENDING == 1) return INS_ENTERED_LON;
    if (INS_NAV_STATE == 0) return INS_WPT_LON[0];
    return ins_present_lon(held() ? INS_POSITION_HELD : INS_POSITION_NORMAL);
}

std::int32_t shown_waypoint() {
    // A selection outside the table falls back to waypoint 0, since the result is used directly as
    // an index.
    return INS_WPT_SELECTED >= 0 && INS_WPT_SELECTED < INS_WAYPOINTS ? INS_WPT_SELECTED : 0;
}

double waypoint_lat_degrees() {
    // In hold the WPT page shows the initial held position instead of a stored waypoint, while the
    // POS page shows INS_POSITION_HELD.
    double units = held() ? ins_present_lat(INS_POSITION_HELD_INITIAL) : INS_WPT_LAT[shown_waypoint()];
    return units / INS_LAT_UNITS_PER_DEGREE;
}

double waypoint_lon_degrees() {
    double units = held() ? ins_present_lon(INS_POSITION_HELD_INITIAL) : INS_WPT_LON[shown_waypoint()];
    return units / INS_LON_UNITS_PER_DEGREE;
}

// ---- the pages ----------------------------------------------------------------------------------

bool wind_known() {
    // Both displays of the WIND page ask this, so direction and speed drop to 0 together when the
    // wind cannot be given.
    return INS_TAS >= 115.0 && INS_TAS <= 606.0 && INS_GS >= 75.0 && INS_NAV_STATE != 0;
}

void all_blank(std::int32_t* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = BLANK;
}

InsLeftDisplay left_of_page(std::int32_t page) {
    InsLeftDisplay d{};
    all_blank(d.digit, 5);
    d.north_south = INS_LETTER_NONE;
    switch (page) {
        case INS_PAGE_POS: {
            double lat = present_lat_units();
            latitude_digits(lat / INS_LAT_UNITS_PER_DEGREE, d.digit);
            d.north_south = north_south(lat, 0.001);
            break;
        }
        case INS_PAGE_WPT: {
            double lat = waypoint_lat_degrees();
            latitude_digits(lat, d.digit);
            d.north_south = north_south(lat, 1e-06);
            break;
        }
        case INS_PAGE_TK_GS:
            // In hold the digits stay blank and only the letter can appear; the right display then
            // shows the size of INS_ACCEL.
            if (held())
                d.north_south = INS_ACCEL < 0.5 ? INS_LETTER_FIRST : INS_LETTER_NONE;
            else
                angle_digits(INS_TRACK, d.digit);
            break;
        case INS_PAGE_HDG_DA: angle_digits(INS_HEADING, d.digit); break;
        case INS_PAGE_DIS_TIME: blanked_digits(truncated(limited(INS_DIST, 9999.0), 1.0), 4, d.digit + 1); break;
        case INS_PAGE_WIND:
            if (held()) {
                // The sign of the headwind is carried by the letter, because the right display
                // shows only its size.
                d.north_south = INS_HEADWIND >= 0.0 ? INS_LETTER_FIRST : INS_LETTER_SECOND;
            } else {
                double direction = wind_known() ? INS_WIND_DIR + 0.5 : 0.0;
                blanked_digits(truncated(limited(direction, 999.0), 1.0), 3, d.digit + 2);
            }
            break;
        case INS_PAGE_XTK_TKE: {
            // Adding 0.05 rounds to the nearest tenth. A cross-track of 12.34 gives 123 tenths,
            // shown as blank, 1, 2, 3, L; the cap of 999.9 keeps the whole part within three
            // cells.
            std::int32_t tenths = truncated(limited(std::fabs(INS_XTK) + 0.05, 999.9), 10.0);
            blanked_digits(tenths / 10, 3, d.digit);
            d.digit[3] = digit_of(tenths, 1);
            d.digit[4] = INS_XTK > 0.0 ? INS_GLYPH_L : (INS_XTK < 0.0 ? INS_GLYPH_R : 0);
            break;
        }
        case INS_PAGE_DSTRK_STS:
            if (held()) {
                d.digit[0] = 1;
                d.digit[3] = 1;
                d.digit[4] = 7;
            } else {
                angle_digits(INS_DSRTK, d.digit);
            }
            break;
        default: break;
    }
    return d;
}

InsRightDisplay right_of_page(std::int32_t page, const InsDisplayInputs& in) {
    InsRightDisplay d{};
    all_blank(d.digit, 6);
    d.east_west = INS_LETTER_NONE;
    switch (page) {
        case INS_PAGE_POS: {
            double lon = present_lon_units() / INS_LON_UNITS_PER_DEGREE;
            longitude_digits(lon, d.digit);
            d.east_west = east_west(lon);
            break;
        }
        case INS_PAGE_WPT: {
            double lon = waypoint_lon_degrees();
            longitude_digits(lon, d.digit);
            d.east_west = east_west(lon);
            break;
        }
        case INS_PAGE_TK_GS:
            // The limit on ground speed keeps the conversion within 32 bits and turns a negative
            // value into 0.
            padded_digits(truncated(held() ? std::fabs(INS_ACCEL) : limited(INS_GS, 2e9), 1.0), 3, d.digit + 3);
            break;
        case INS_PAGE_HDG_DA: side_angle_digits(INS_DRIFT_ANGLE, d.digit + 3); break;
        case INS_PAGE_DIS_TIME: {
            // Time to go in minutes and tenths, limited to 999.9 (100000 when not moving).
            std::int32_t tenths = truncated(limited(INS_TTG, 999.9), 10.0);
            // A time of 85.5 gives 0855, read as 085.5 with the point mark between R5 and R6.
            padded_digits(tenths, 4, d.digit + 2);
            break;
        }
        case INS_PAGE_WIND: {
            // The wind speed is rounded by the added half, whereas the held headwind is truncated.
            double speed = held() ? std::fabs(INS_HEADWIND) : (wind_known() ? in.wind_speed_kt + 0.5 : 0.0);
            blanked_digits(truncated(limited(speed, 999.0), 1.0), 3, d.digit + 3);
            break;
        }
        case INS_PAGE_XTK_TKE: side_angle_digits(INS_TKE, d.digit + 3); break;
        case INS_PAGE_DSTRK_STS:
            // An armed reversion takes over the whole display with 000001, hiding the status
            // digits below.
            if (INS_REVERT_ARMED != 0) {
                padded_digits(1, 6, d.digit);
                break;
            }
            d.digit[0] = INS_NAV_STATE != 0 ? 1 : 0;
            // Without a malfunction both code cells stay blank. INS_TEST at -1 swaps in the action
            // code with both its digits; otherwise a leading 0 and one digit of the malfunction
            // code are shown.
            if (INS_MALF_CODE > 0) {
                bool action = INS_TEST == -1;
                std::int32_t code = action ? INS_ACTION_CODE : INS_MALF_CODE;
                d.digit[1] = action ? digit_of(code, 10) : 0;
                d.digit[2] = digit_of(code, 1);
            }
            // The clamp keeps the status to the single digit its cell can hold.
            d.digit[4] = host_int(host_clamp(INS_ALIGN_STATUS, 0.0, 9.0));
            d.digit[5] = INS_NAV_STATE == 2 ? 4 : 5;
            break;
        default: break;
    }
    return d;
}

bool typing_latitude() { return INS_ENTRY_POS < INS_ENTRY_LON_FIRST; }

// Typed right-aligned, like a calculator; places not yet reached show 0.
std::int32_t typed(std::int32_t cell, std::int32_t first) {
    // Cells below first count as not reached, which keeps the hemisphere cells, and the latitude
    // cells during a longitude entry, out of the digits.
    return cell >= first && cell < INS_ENTRY_CELLS ? INS_ENTRY[cell] : 0;
}

std::int32_t selector_page() {
    return INS_SELECTOR >= INS_PAGE_POS && INS_SELECTOR <= INS_PAGE_DSTRK_STS ? INS_SELECTOR : INS_PAGE_POS;
}

std::int32_t page_shown() {
    return INS_PAGE >= INS_PAGE_POS && INS_PAGE <= INS_PAGE_ENTRY ? INS_PAGE : selector_page();
}

}  // namespace

bool ins_display_dark(const InsDisplayInputs& in) {
    // OFF and ATT darken the unit whatever the power; in the other modes it stays alive on the
    // battery while at least one tick is left.
    return INS_MSU_MODE == INS_MODE_OFF || INS_MSU_MODE == INS_MODE_ATT ||
           (in.ins_power == 0.0 && INS_BATTERY_TICKS < 1);
}

bool ins_test_pattern() { return INS_TEST == 1; }

InsLeftDisplay ins_left_display(const InsDisplayInputs& in) {
    InsLeftDisplay d{};
    if (ins_display_dark(in)) {
        // Blanks must be written explicitly, because the zeroed structure would show as a row of 0
        // digits.
        all_blank(d.digit, 5);
        return d;
    }
    if (ins_test_pattern()) {
        for (std::int32_t& digit : d.digit) digit = EIGHT;
        d.north_south = INS_LETTER_BOTH;
        return d;
    }
    // Passes the selector's page, not the page shown: the entry page has no layout of its own in
    // left_of_page and would come out blank.
    if (page_shown() != INS_PAGE_ENTRY || !typing_latitude()) return left_of_page(selector_page());
    // The window ends at the last cell filled. After two digits INS_ENTRY_POS is 3, so k runs over
    // cells -2 to 2 and shows 0, 0, 0 and the two digits; at 6 it covers cells 1 to 5.
    for (int k = 0; k < 5; ++k) d.digit[k] = typed(INS_ENTRY_POS - 5 + k, INS_ENTRY_LAT_FIRST);
    d.north_south = INS_ENTRY[0] == INS_ENTRY_SOUTH ? INS_LETTER_SECOND : INS_LETTER_FIRST;
    return d;
}

InsRightDisplay ins_right_display(const InsDisplayInputs& in) {
    InsRightDisplay d{};
    if (ins_display_dark(in)) {
        all_blank(d.digit, 6);
        return d;
    }
    if (ins_test_pattern()) {
        for (std::int32_t& digit : d.digit) digit = EIGHT;
        d.east_west = INS_LETTER_BOTH;
        return d;
    }
    if (page_shown() != INS_PAGE_ENTRY || typing_latitude()) return right_of_page(selector_page(), in);
    for (int k = 0; k < 6; ++k) d.digit[k] = typed(INS_ENTRY_POS - 6 + k, INS_ENTRY_LON_FIRST);
    d.east_west = INS_ENTRY[6] == INS_ENTRY_WEST ? INS_LETTER_SECOND : INS_LETTER_FIRST;
    return d;
}

InsLegWindow ins_leg_window(const InsDisplayInputs& in) {
    if (ins_display_dark(in)) return {BLANK, BLANK};
    if (ins_test_pattern()) return {EIGHT, EIGHT};
    // A leg change in progress shows its new pair steadily, ahead of the selector and the blinking
    // below.
    if (INS_LEG_CHANGE != 0) return {INS_NEW_FROM, INS_NEW_TO};
    bool off = blinking_off(in);
    if (INS_SELECTOR == INS_PAGE_WPT) {
        // The selected waypoint blinks when it belongs to the active leg, a sign that changing it
        // affects the leg being flown.
        bool on_leg = INS_WPT_SELECTED == INS_LEG_FROM || INS_WPT_SELECTED == INS_LEG_TO;
        return {on_leg && off ? BLANK : INS_WPT_SELECTED, BLANK};
    }
    InsPosition from = ins_waypoint(INS_LEG_FROM);
    InsPosition to = ins_waypoint(INS_LEG_TO);
    // A coordinate of exactly 0 on either axis counts as not filled in, and makes the whole pair
    // blink.
    bool incomplete = from.lat == 0.0 || from.lon == 0.0 || to.lat == 0.0 || to.lon == 0.0;
    if (incomplete && off) return {BLANK, BLANK};
    return {INS_LEG_FROM, INS_LEG_TO};
}

bool ins_mark_shown(InsMark mark, const InsDisplayInputs& in) {
    if (ins_display_dark(in)) return false;
    if (ins_test_pattern()) return true;
    std::int32_t page = page_shown();
    bool position = page == INS_PAGE_POS || page == INS_PAGE_WPT || page == INS_PAGE_ENTRY;
    // In hold the track and wind pages show other things than angles, so their degree and point
    // marks must go out with them.
    bool unheld = !held();
    switch (mark) {
        case INS_MARK_DEGREE_L2:
        case INS_MARK_DEGREE_R3: return position;
        case INS_MARK_POINT_L4:
            // Angles fill L2 to L5 with tenths last, which puts the point before L5. Wind
            // direction is in whole degrees, so it has the L5 degree mark but no point.
            return position || page == INS_PAGE_HDG_DA ||
                   ((page == INS_PAGE_TK_GS || page == INS_PAGE_DSTRK_STS) && unheld);
        case INS_MARK_POINT_R5: return position || page == INS_PAGE_DIS_TIME;
        case INS_MARK_POINT_L3: return page == INS_PAGE_XTK_TKE;
        case INS_MARK_DEGREE_L5:
            return page == INS_PAGE_HDG_DA ||
                   ((page == INS_PAGE_TK_GS || page == INS_PAGE_WIND || page == INS_PAGE_DSTRK_STS) && unheld);
        case INS_MARK_DEGREE_R6: return page == INS_PAGE_HDG_DA || page == INS_PAGE_XTK_TKE;
        default: return false;
    }
}

bool ins_lamp_lit(InsLamp lamp, const InsDisplayInputs& in) {
    bool test = ins_test_pattern();
    // Handled ahead of the shared test-pattern rule because this lamp also needs charge: on host
    // power with INS_BATTERY_TICKS at 0, the test lights the other lamps but not this one.
    if (lamp == INS_LAMP_BAT) {
        bool live = INS_MSU_MODE != INS_MODE_OFF && INS_MSU_MODE != INS_MODE_ATT;
        return INS_BATTERY_TICKS >= 1 && live && (in.ins_power == 0.0 || INS_BAT_TEST_LEFT > 0.0 || test);
    }
    if (ins_display_dark(in)) return false;
    if (test) return true;
    switch (lamp) {
        case INS_LAMP_INSERT:
            return INS_LEG_CHANGE != 0 || page_shown() == INS_PAGE_ENTRY || INS_POS_ENTRY_PENDING >= 1;
        case INS_LAMP_WPT_CHG: return INS_LEG_CHANGE != 0;
        // Alert 1 is steady and alert 2 blinks on the same phase as the FROM/TO window.
        case INS_LAMP_ALERT: return INS_ALERT == 1 || (INS_ALERT == 2 && !blinking_off(in));
        case INS_LAMP_WARN: return INS_MALF_CODE != 0 && INS_MALF_CODE != 3;
        case INS_LAMP_HOLD: return held();
        default: return false;  // REMOTE: the test pattern only
    }
}
