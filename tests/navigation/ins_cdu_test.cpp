// The INS control/display unit: the pages as the computer holds them, the keypad's entries
// and refusals, leg changes, HOLD, TEST and the dark display.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ins_cdu_fixture.h"

namespace {

// Steps of the keypad and display in the computer's own units. There are 600 tenths of an
// arc-minute to a degree, so 47 degrees 27.5 minutes is 47 * 600 + 275 = 28475 steps, and a full
// circle of longitude is 216000.
constexpr double LAT_UNITS_PER_TENTH = 185.21759259166666;
constexpr double LON_UNITS_PER_TENTH = 1303125166.6666667;

// A row plants values straight into the computer's variables through its state function, then
// names the page to select and everything that page must show. The strings keep their blanks,
// since each character stands for one digit position.
struct PageCase {
    const char* name;
    InsPage page;
    std::function<void()> state;
    const char* left;
    const char* right;
    char north_south, east_west;
    const char* marks;
};

class InsCduPages : public InsCduTest, public ::testing::WithParamInterface<PageCase> {};

// The state function runs after navigate_at so that its values win, and no tick follows, so the
// computer cannot recalculate them before the frame is read.
TEST_P(InsCduPages, ShowWhatTheComputerHolds) {
    const PageCase& c = GetParam();
    navigate_at(47.0, 8.0);
    // Reaches the display only on the wind page, as the 35 of the row Wind; below 115 knots of
    // airspeed that page shows zeros instead.
    host.token(343) = 35.2;
    c.state();
    select(c.page);
    CduShown shown = frame();
    EXPECT_EQ(shown.left, c.left);
    EXPECT_EQ(shown.right, c.right);
    EXPECT_EQ(shown.north_south, c.north_south);
    EXPECT_EQ(shown.east_west, c.east_west);
    EXPECT_EQ(shown.marks, c.marks);
}

// The pages differ in how they cut a value to digits. Distance and time are cut off: 1234.5 shows
// 1234 and 45.25 shows 0452. Drift and cross-track are rounded: -12.6 shows 13R and -123.46 shows
// 1235R. Signs turn into letters, and a time too long for four digits stops at 9999. Alignment
// status has one digit, so 10.0 shows as 9.
const PageCase PAGE_CASES[] = {
    {"PresentPositionWest", INS_PAGE_POS, [] { INS_REF_LAT = 47.5 * LAT_UNITS; INS_REF_LON = -122.5 * LON_UNITS; },
     "47300", "122300", 'N', 'W', "d2 d3 p4 p5 "},
    {"WaypointSouthEast", INS_PAGE_WPT,
     [] { INS_WPT_SELECTED = 3; INS_WPT_LAT[3] = -33.9 * LAT_UNITS; INS_WPT_LON[3] = 151.2 * LON_UNITS; },
     "33540", "151120", 'S', 'E', "d2 d3 p4 p5 "},
    {"TrackAndGroundSpeed", INS_PAGE_TK_GS, [] { INS_TRACK = 123.4; INS_GS = 456.7; }, " 1234", "   456", ' ', ' ',
     "d5 p4 "},
    {"AccelerationUnderHold", INS_PAGE_TK_GS, [] { INS_HOLD = 1; INS_ACCEL = -12.3; }, "     ", "   012", 'N', ' ', ""},
    {"HeadingAndDriftLeft", INS_PAGE_HDG_DA, [] { INS_HEADING = 118.0; INS_DRIFT_ANGLE = 5.4; }, " 1180", "    5L", ' ',
     ' ', "d5 d6 p4 "},
    {"DriftRightBeyondTen", INS_PAGE_HDG_DA, [] { INS_HEADING = 7.0; INS_DRIFT_ANGLE = -12.6; }, " 0070", "   13R", ' ',
     ' ', "d5 d6 p4 "},
    {"DistanceAndTime", INS_PAGE_DIS_TIME, [] { INS_DIST = 1234.5; INS_TTG = 45.25; }, " 1234", "  0452", ' ', ' ',
     "p5 "},
    {"TimeToGoLimited", INS_PAGE_DIS_TIME, [] { INS_DIST = 5.5; INS_TTG = 100000.0; }, "    5", "  9999", ' ', ' ',
     "p5 "},
    {"Wind", INS_PAGE_WIND, [] { INS_TAS = 450.0; INS_GS = 480.0; INS_WIND_DIR = 270.4; }, "  270", "    35", ' ', ' ',
     "d5 "},
    {"WindUnknownBelow115Knots", INS_PAGE_WIND, [] { INS_TAS = 100.0; INS_GS = 480.0; INS_WIND_DIR = 270.4; }, "    0",
     "     0", ' ', ' ', "d5 "},
    {"TailwindUnderHold", INS_PAGE_WIND, [] { INS_HOLD = 1; INS_HEADWIND = -42.8; }, "     ", "    42", 'S', ' ', ""},
    {"CrossTrackLeft", INS_PAGE_XTK_TKE, [] { INS_XTK = 12.34; INS_TKE = -3.2; }, " 123L", "    3R", ' ', ' ',
     "d6 p3 "},
    {"CrossTrackRightBeyondHundred", INS_PAGE_XTK_TKE, [] { INS_XTK = -123.46; INS_TKE = 0.0; }, "1235R", "    00",
     ' ', ' ', "d6 p3 "},
    {"DesiredTrackAndStatus", INS_PAGE_DSTRK_STS, [] { INS_DSRTK = 87.6; INS_ALIGN_STATUS = 0.2; }, " 0876", "1   04",
     ' ', ' ', "d5 p4 "},
    {"MalfunctionCode", INS_PAGE_DSTRK_STS,
     [] { INS_NAV_STATE = 0; INS_DSRTK = 0.0; INS_ALIGN_STATUS = 10.0; INS_MALF_CODE = 4; INS_ACTION_CODE = 45; }, " 0000", "004 95",
     ' ', ' ', "d5 p4 "},
    {"ActionCode", INS_PAGE_DSTRK_STS,
     [] { INS_DSRTK = 0.0; INS_ALIGN_STATUS = 7.3; INS_MALF_CODE = 4; INS_ACTION_CODE = 45; INS_TEST = -1; }, " 0000", "145 74", ' ',
     ' ', "d5 p4 "},
    {"VersionUnderHold", INS_PAGE_DSTRK_STS, [] { INS_HOLD = 1; }, "1  17", "1   04", ' ', ' ', ""},
    {"UndoArmed", INS_PAGE_DSTRK_STS, [] { INS_DSRTK = 0.0; INS_REVERT_ARMED = 1; }, " 0000", "000001", ' ', ' ', "d5 p4 "},
};

// GoogleTest builds the test's name from this string, so row names must be unique and hold no
// blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Pages, InsCduPages, ::testing::ValuesIn(PAGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Values the computer holds at a tenth, computed a hair below it, show that tenth.
struct TenthCase {
    const char* name;
    InsPage page;
    // Besides planting the value, it returns that value scaled to display steps, so the test can
    // check the premise of the row before it looks at the display.
    std::function<double()> state;  // returns the value as held, times its digit's steps
    double shown_steps;             // the steps the display must show
    const char* left;
    const char* right;
};

class InsCduTenths : public InsCduTest, public ::testing::WithParamInterface<TenthCase> {};

TEST_P(InsCduTenths, ShowTheTenthTheyHold) {
    const TenthCase& c = GetParam();
    navigate_at(47.0, 8.0);
    double held = c.state();
    // Guards the table itself: a row proves something only if plain truncation would show the
    // wrong digit. For example 2.01 * 100 is held as 200.99999999999997 and truncates to 200, yet
    // the display must read 201.
    ASSERT_LT(std::trunc(held), c.shown_steps) << "the case must lie a hair below the tenth";
    select(c.page);
    CduShown shown = frame();
    EXPECT_EQ(shown.left, c.left);
    EXPECT_EQ(shown.right, c.right);
}

const TenthCase TENTH_CASES[] = {
    {"Track", INS_PAGE_TK_GS, [] { INS_GS = 0.0; return (INS_TRACK = 0.7 * 3) * 10; }, 21, " 0021", "   000"},
    {"GroundSpeed", INS_PAGE_TK_GS, [] { INS_TRACK = 0.0; return INS_GS = 2.01 * 100; }, 201, " 0000", "   201"},
    {"Heading", INS_PAGE_HDG_DA, [] { return (INS_HEADING = 8.2 * 3) * 10; }, 246, " 0246", "    00"},
    {"Distance", INS_PAGE_DIS_TIME, [] { INS_TTG = 1.0; return INS_DIST = 0.29 * 100; }, 29, "   29", "  0010"},
    {"TimeToGo", INS_PAGE_DIS_TIME, [] { INS_DIST = 0.0; return (INS_TTG = 8.2 * 3) * 10; }, 246, "    0", "  0246"},
    {"DesiredTrack", INS_PAGE_DSTRK_STS, [] { INS_DSRTK = 4.35 * 100 - 360; return INS_DSRTK * 10; }, 750, " 0750",
     "1   04"},
    {"WaypointWest", INS_PAGE_WPT,
     [] {
         INS_WPT_SELECTED = 4;
         INS_WPT_LAT[4] = 1.0;
         // West longitudes are held as degrees east: 122 degrees 19.0 minutes west is 73390 steps,
         // so 216000 - 73390 = 142610 steps are stored, which is 237 degrees 41.0 minutes east.
         INS_WPT_LON[4] = (216000 - (122 * 600 + 190)) * LON_UNITS_PER_TENTH - 1e-07;
         // Minutes and tenths from the fraction of the degrees alone would read 18.9.
         double west = 360.0 - INS_WPT_LON[4] / LON_UNITS;
         // Repeats the calculation the display must not rely on, so that the premise check sees a
         // result just under 190.
         return (west - std::trunc(west)) * 600.0;
     },
     190, "00000", "122190"},
};

INSTANTIATE_TEST_SUITE_P(Tenths, InsCduTenths, ::testing::ValuesIn(TENTH_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the keypad -------------------------------------------------------------------------------------

struct EntryCase {
    const char* name;
    const char* keys;
    bool accepted;
    // Selects the half under test: the left display with N or S, or the right one with E or W.
    bool latitude;
    int tenths;         // the value stored, tenths of arc-minutes east or north
    const char* shown;  // the typed half as the display shows it after INSERT
    char hemisphere;
};

class InsCduWaypointEntry : public InsCduTest, public ::testing::WithParamInterface<EntryCase> {};

// Types one half of a position for waypoint 3 and checks both the display and the storage. The
// half that was not typed must stay 0.0, as must both halves after a refusal.
TEST_P(InsCduWaypointEntry, AcceptsOrRefusesAndShowsBack) {
    const EntryCase& c = GetParam();
    select(INS_PAGE_WPT);
    // The selection starts at waypoint 1, so two steps of the thumbwheel lead to 3.
    type(">>");  // waypoint 3
    ASSERT_EQ(INS_WPT_SELECTED, 3);
    type(c.keys);
    CduShown shown = frame();
    EXPECT_EQ(c.latitude ? shown.left : shown.right, c.shown);
    EXPECT_EQ(c.latitude ? shown.north_south : shown.east_west, c.hemisphere);
    if (!c.accepted) {
        // Refused: the entry stays shown, with INSERT lit, and nothing is stored.
        EXPECT_EQ(INS_PAGE, INS_PAGE_ENTRY);
        EXPECT_NE(shown.lamps.find("INSERT"), std::string::npos);
        EXPECT_EQ(INS_WPT_LAT[3], 0.0);
        EXPECT_EQ(INS_WPT_LON[3], 0.0);
        return;
    }
    EXPECT_EQ(INS_PAGE, INS_PAGE_WPT);
    if (c.latitude) {
        // The entry adds 1e-07 to a latitude. EXPECT_DOUBLE_EQ tolerates only four units in the
        // last place, far less than this at these magnitudes, so dropping the offset would fail
        // here.
        EXPECT_DOUBLE_EQ(INS_WPT_LAT[3], c.tenths * LAT_UNITS_PER_TENTH + 1e-07);
        EXPECT_EQ(INS_WPT_LON[3], 0.0);
    } else {
        // A longitude is so large in these units, around 1e14, that subtracting 1e-07 is lost in a
        // double's resolution; the term only mirrors the latitude case.
        EXPECT_DOUBLE_EQ(INS_WPT_LON[3], c.tenths * LON_UNITS_PER_TENTH - 1e-07);
        EXPECT_EQ(INS_WPT_LAT[3], 0.0);
    }
}

// Digits fill from the right: the last is tenths, the two before it minutes, the rest degrees. So
// N 5 means half a minute, and 7 5 0 means 75.0 minutes, which is refused rather than carried over
// into a degree. N, S, E and W share the keys 2, 8, 6 and 4, so the first press gives the
// hemisphere and later presses of the same key give digits.
const EntryCase ENTRY_CASES[] = {
    {"North47Degrees27Point5", "N 4 7 2 7 5 I", true, true, 47 * 600 + 275, "47275", 'N'},
    {"West122Degrees19HeldAs237Degrees41East", "W 1 2 2 1 9 0 I", true, false, 237 * 600 + 410, "122190", 'W'},
    {"North5IsHalfAMinute", "N 5 I", true, true, 5, "00005", 'N'},
    {"South", "S 3 3 5 4 0 I", true, true, -(33 * 600 + 540), "33540", 'S'},
    {"East179Degrees59Point9", "E 1 7 9 5 9 9 I", true, false, 179 * 600 + 599, "179599", 'E'},
    {"SeventyFiveMinutesOfLatitudeRefused", "N 7 5 0 I", false, true, 0, "00750", 'N'},
    {"SeventyFiveMinutesOfLongitudeRefused", "E 7 5 0 I", false, false, 0, "000750", 'E'},
    {"East180Refused", "E 1 8 0 0 0 0 I", false, false, 0, "180000", 'E'},
    {"East200Refused", "E 2 0 0 0 0 0 I", false, false, 0, "200000", 'E'},
    {"North90Refused", "N 9 0 0 0 0 I", false, true, 0, "90000", 'N'},
    {"SixthLatitudeDigitIgnored", "N 1 2 3 4 5 6 I", true, true, 12 * 600 + 345, "12345", 'N'},
};

INSTANTIATE_TEST_SUITE_P(Keypad, InsCduWaypointEntry, ::testing::ValuesIn(ENTRY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InsCduTest, TypingShowsTheEntryRightAlignedAndClearDiscardsIt) {
    select(INS_PAGE_WPT);
    type("W 1 2");
    CduShown shown = frame();
    EXPECT_EQ(shown.right, "000012");
    EXPECT_EQ(shown.east_west, 'W');
    EXPECT_EQ(shown.lamps, "INSERT ");
    // The marks remain those of the waypoint page while the entry is open, although INS_PAGE has
    // changed to INS_PAGE_ENTRY.
    EXPECT_EQ(shown.marks, "d2 d3 p4 p5 ");
    type("C");
    EXPECT_EQ(INS_PAGE, INS_PAGE_WPT);
    EXPECT_EQ(frame().lamps, "");
}

// Two separate refusals: waypoint 0 can't be typed on this page at all, and waypoint 2, normally
// open to entry, is closed once H has switched HOLD on.
TEST_F(InsCduTest, WaypointZeroAndHeldWaypointPageTakeNoEntry) {
    select(INS_PAGE_WPT);
    INS_WPT_SELECTED = 0;
    type("N 4");
    EXPECT_EQ(INS_PAGE, INS_PAGE_WPT);
    INS_WPT_SELECTED = 2;
    type("H N 4");
    EXPECT_EQ(INS_PAGE, INS_PAGE_WPT);
    EXPECT_EQ(INS_WPT_LAT[2], 0.0);
}

// HOLD opens the entry in NAV and ALIGN, and STBY needs no HOLD. ATT stays closed even under HOLD.
TEST_F(InsCduTest, PresentPositionOpensOnlyInStandbyOrUnderHold) {
    const struct {
        InsMode mode;
        bool hold;
        bool opens;
    } cases[] = {{INS_MODE_STBY, false, true},  {INS_MODE_ALIGN, false, false}, {INS_MODE_NAV, false, false},
                 {INS_MODE_NAV, true, true},    {INS_MODE_ALIGN, true, true},   {INS_MODE_OFF, false, false},
                 {INS_MODE_ATT, true, false}};
    for (const auto& c : cases) {
        // Both resets are needed in each pass, or an entry opened by the previous row would still
        // be open and its pending count would carry over.
        reset_ins_state();
        ins_cdu_reset();
        INS_MSU_MODE = c.mode;
        INS_HOLD = c.hold ? 1 : 0;
        type("N");
        EXPECT_EQ(INS_PAGE == INS_PAGE_ENTRY, c.opens) << c.mode << " hold " << c.hold;
        // 3 means that both halves are outstanding. The next test follows the value down: 2 once
        // the latitude is in, 0 after the longitude.
        EXPECT_EQ(INS_POS_ENTRY_PENDING, c.opens ? 3 : 0);
    }
}

// N 47 27.5 W 122 19.0 typed in STBY on the aircraft's own position: the halves go in one by
// one, the page shows each as inserted, and both in set the error vector to nothing.
TEST_F(InsCduTest, PresentPositionInStandbyGoesInHalfByHalf) {
    // Builds the position from the same step constants as the keypad entry, so typed and actual
    // position agree to within rounding and the error vector can be compared with zero.
    double lat = (47 * 600 + 275) * LAT_UNITS_PER_TENTH;
    double lon = (216000 - (122 * 600 + 190)) * LON_UNITS_PER_TENTH;
    host.token(71) = lat;
    // The host counts west as negative, while the computer counts east from 0 to 360, so a full
    // circle is taken off here.
    host.token(72) = lon - 360 * LON_UNITS;  // the host's signed longitude
    // Waypoint 0 must lie at the same spot, as the next test shows: a position typed 60 miles away
    // from it raises a code.
    INS_WPT_LAT[0] = lat;
    INS_WPT_LON[0] = lon;
    INS_MSU_MODE = INS_MODE_STBY;
    tick();
    type("N 4 7 2 7 5 I");
    EXPECT_EQ(INS_POS_ENTRY_PENDING, 2);
    CduShown shown = frame();
    EXPECT_EQ(shown.left, "47275");
    // INSERT stays lit because the longitude is still missing.
    EXPECT_EQ(shown.lamps, "INSERT ");
    type("W 1 2 2 1 9 0 I");
    EXPECT_EQ(INS_POS_ENTRY_PENDING, 0);
    EXPECT_EQ(INS_MALF_CODE, 0);
    EXPECT_NEAR(INS_ERROR.north, 0.0, 1e-6);
    EXPECT_NEAR(INS_ERROR.east, 0.0, 1e-6);
    shown = frame();
    EXPECT_EQ(shown.left + shown.north_south + shown.right + shown.east_west, "47275N122190W");
    EXPECT_EQ(shown.lamps, "");
}

TEST_F(InsCduTest, PositionTypedFarFromTheRampRaisesSixFortyOneAndTestShowsThenClearsIt) {
    set_waypoint(0, 47.0, 8.0);
    INS_MSU_MODE = INS_MODE_STBY;
    tick();
    type("N 4 8 0 0 0 I E 0 0 8 0 0 0 I");  // 60 nm north of the ramp
    EXPECT_EQ(INS_MALF_CODE, 6);
    EXPECT_EQ(INS_ACTION_CODE, 41);
    select(INS_PAGE_DSTRK_STS);
    CduShown shown = frame();
    // Positions 1 and 2 of the right display carry the code. The malfunction code comes first; one
    // press of TEST swaps it for the action code 41, and a second press clears both and leaves
    // blanks.
    EXPECT_EQ(shown.right.substr(1, 2), "06");
    EXPECT_NE(shown.lamps.find("WARN"), std::string::npos);
    test_button(MOUSE_LEFT_PRESS);
    test_button(MOUSE_LEFT_RELEASE);
    EXPECT_EQ(frame().right.substr(1, 2), "41");
    test_button(MOUSE_LEFT_PRESS);
    test_button(MOUSE_LEFT_RELEASE);
    EXPECT_EQ(INS_MALF_CODE, 0);
    EXPECT_EQ(INS_TEST, 0);
    shown = frame();
    EXPECT_EQ(shown.right.substr(1, 2), "  ");
    EXPECT_EQ(shown.lamps.find("WARN"), std::string::npos);
}

TEST_F(InsCduTest, TestButtonWithoutACodeShowsThePatternWhileHeld) {
    navigate_at(47.0, 8.0);
    test_button(MOUSE_LEFT_PRESS);
    CduShown shown = frame();
    // Thirteen eights: five digits on the left, six on the right and two in the FROM/TO window.
    EXPECT_EQ(shown.left + shown.right + shown.legs, "8888888888888");
    EXPECT_EQ(shown.north_south, 'B');
    EXPECT_EQ(shown.east_west, 'B');
    EXPECT_EQ(shown.lamps, "INSERT WPTCHG ALRT BAT WARN HOLD REMOTE ");
    EXPECT_EQ(shown.marks, "d2 d3 d5 d6 p3 p4 p5 ");
    test_button(MOUSE_LEFT_RELEASE);
    shown = frame();
    EXPECT_EQ(shown.lamps, "");
    EXPECT_EQ(shown.marks, "d2 d3 p4 p5 ");
}

// A row types keys with leg 0 to 1 active and names the leg, window and change state that must
// result. Without INSERT the active leg stays 0 to 1, whatever the window shows.
struct LegCase {
    const char* name;
    const char* keys;
    int from, to;      // the active leg after the keys
    const char* legs;  // the FROM/TO window
    int leg_change;
};

class InsCduLegChange : public InsCduTest, public ::testing::WithParamInterface<LegCase> {};

TEST_P(InsCduLegChange, EntersTheLegOnInsert) {
    const LegCase& c = GetParam();
    navigate_at(47.0, 8.0);
    // All the waypoints used get nonzero coordinates, because an undefined leg waypoint makes the
    // FROM/TO window blink and would blank the digits compared below.
    for (int i = 1; i <= 6; ++i) set_waypoint(i, 47.0 + i, 8.0 + i);
    set_waypoint(0, 46.0, 7.0);
    INS_ALERT = 1;
    tick();
    select(INS_PAGE_DIS_TIME);
    type(c.keys);
    CduShown shown = frame();
    EXPECT_EQ(INS_LEG_FROM, c.from);
    EXPECT_EQ(INS_LEG_TO, c.to);
    EXPECT_EQ(shown.legs, c.legs);
    EXPECT_EQ(INS_LEG_CHANGE, c.leg_change);
    EXPECT_EQ(shown.lamps.find("WPTCHG") != std::string::npos, c.leg_change != 0);
    // Inserting a leg cancels the waypoint alert set above. Rows still in the middle of a change,
    // or whose leg starts at waypoint 0, skip this check.
    if (c.leg_change == 0 && c.from != 0) {
        EXPECT_EQ(INS_ALERT, std::string(c.keys).find('I') != std::string::npos ? 0 : 1);
    }
}

// The first digit replaces FROM at once in the window, beside the old TO: X 3 shows 31. A third
// digit becomes a new FROM, so X 3 4 5 shows 54. CLEAR brings back 01.
const LegCase LEG_CASES[] = {
    {"ThreeToFour", "X 3 4 I", 3, 4, "34", 0},
    {"ThirdDigitStartsThePairAgain", "X 3 4 5", 0, 1, "54", 2},
    {"FromDigitOnly", "X 3", 0, 1, "31", 2},
    {"ClearAbandons", "X 3 4 C", 0, 1, "01", 0},
    {"ZeroToFiveTakesTheAircraftPosition", "X 0 5 I", 0, 5, "05", 0},
};

INSTANTIATE_TEST_SUITE_P(Keypad, InsCduLegChange, ::testing::ValuesIn(LEG_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A leg from 0 means "from here": INSERT overwrites waypoint 0 with the present position.
TEST_F(InsCduTest, LegFromWaypointZeroPutsTheAircraftThere) {
    navigate_at(47.3, 8.6);
    set_waypoint(5, 48.0, 9.0);
    type("X 0 5 I");
    EXPECT_EQ(INS_WPT_LAT[0], 47.3 * LAT_UNITS);
    EXPECT_EQ(INS_WPT_LON[0], 8.6 * LON_UNITS);
}

TEST_F(InsCduTest, DarkWhenOffOrInAttitudeOrOutOfBatteryAndKeysDead) {
    navigate_at(47.0, 8.0);
    set_waypoint(0, 47.0, 8.0);
    set_waypoint(1, 48.0, 8.0);
    tick();
    for (InsMode mode : {INS_MODE_OFF, INS_MODE_ATT}) {
        INS_MSU_MODE = mode;
        // The code and the leg change give the unit something to light, so blank lamps prove that
        // the mode darkens it.
        INS_MALF_CODE = 6;
        INS_LEG_CHANGE = 1;
        CduShown shown = frame();
        EXPECT_EQ(shown.left + shown.right + shown.legs, "             ") << mode;
        EXPECT_TRUE(element_hidden(knob_layer(2)));
        EXPECT_EQ(shown.lamps, "");
        EXPECT_EQ(shown.marks, "");
        // Taken back before typing, so a nonzero value afterwards could only come from the X key.
        INS_LEG_CHANGE = 0;
        type("X 1 2 > M");  // dead keys, but AUTO/MAN works
        EXPECT_EQ(INS_LEG_CHANGE, 0);
        EXPECT_EQ(INS_WPT_SELECTED, 1);
        EXPECT_EQ(INS_AUTO_SWITCH, 0);
        type("A");
        select(INS_PAGE_WIND);  // so does the data selector
        EXPECT_EQ(INS_SELECTOR, INS_PAGE_WIND);
        // Returns to the position page for the next pass and for the battery check after the loop,
        // which reads the latitude 47000.
        select(INS_PAGE_POS);
    }
    // On its battery the unit stays lit with BAT; with the battery spent it goes dark.
    INS_MSU_MODE = INS_MODE_NAV;
    INS_MALF_CODE = 0;
    host.token(753) = 0.0;
    CduShown shown = frame();
    EXPECT_EQ(shown.lamps, "BAT ");
    EXPECT_EQ(shown.left, "47000");
    INS_BATTERY_TICKS = 0;
    shown = frame();
    EXPECT_EQ(shown.lamps, "");
    EXPECT_EQ(shown.left, "     ");
}

TEST_F(InsCduTest, HoldFreezesThePresentPositionAndShowsItsLamp) {
    navigate_at(47.0, 8.0);
    tick();
    type("H");
    place_aircraft(47.5, 8.0);
    tick();
    CduShown shown = frame();
    EXPECT_EQ(shown.left, "47000");
    EXPECT_EQ(shown.lamps, "HOLD ");
    // No tick follows the second H, yet the new latitude appears immediately: HOLD freezes only
    // the display, while the computer goes on following the aircraft.
    type("H");
    EXPECT_EQ(frame().left, "47300");
}

TEST_F(InsCduTest, UndoOnTheStatusPageGoesBackToTheInitialErrorVector) {
    navigate_at(47.0, 8.0);
    INS_ERROR = {2.0, 1.0};
    select(INS_PAGE_DSTRK_STS);
    type("1");
    EXPECT_EQ(frame().right, "000001");
    type("I");
    // The state falls from 2 to 1. That is also why the second attempt fails: pressing 1 arms the
    // undo only in state 2.
    EXPECT_EQ(INS_NAV_STATE, 1);
    EXPECT_EQ(INS_REVERT_ARMED, 0);
    select(INS_PAGE_WIND);
    select(INS_PAGE_DSTRK_STS);
    type("1");
    EXPECT_EQ(INS_REVERT_ARMED, 0);  // only while navigating on the current error vector
}

// Ticks 2 and 3 fall in the dark half of the blink, 4 to 6 in the lit half. On the waypoint page
// the window shows the selected waypoint alone; on the position page it shows the leg, steady as
// long as both its waypoints are defined.
TEST_F(InsCduTest, FromToWindowBlinksOnTheWaypointPageAndWithAnUndefinedLegWaypoint) {
    navigate_at(47.0, 8.0);
    set_waypoint(0, 46.0, 7.0);
    set_waypoint(1, 48.0, 9.0);
    const struct {
        InsPage page;
        int selected;
        double ticks;
        const char* legs;
    } cases[] = {
        {INS_PAGE_POS, 1, 0, "01"}, {INS_PAGE_POS, 1, 4, "01"}, {INS_PAGE_WPT, 1, 3, " "},
        {INS_PAGE_WPT, 1, 5, "1 "}, {INS_PAGE_WPT, 7, 3, "7 "},
    };
    for (const auto& c : cases) {
        select(c.page);
        INS_WPT_SELECTED = c.selected;
        host.token(1) = c.ticks;
        // Pads the one-character entries of the table to the two digits of the window.
        EXPECT_EQ(frame().legs, std::string(c.legs) + (std::string(c.legs).size() == 1 ? " " : "")) << c.page << c.ticks;
    }
    // Zero in either coordinate is enough to count as undefined, even though the latitude is still
    // 48.
    INS_WPT_LON[1] = 0.0;  // a leg waypoint on the zero meridian blinks both
    select(INS_PAGE_POS);
    host.token(1) = 2;
    EXPECT_EQ(frame().legs, "  ");
    host.token(1) = 6;
    EXPECT_EQ(frame().legs, "01");
}

TEST_F(InsCduTest, AlertLampSteadyThenFlashingAndPanelLighting) {
    navigate_at(47.0, 8.0);
    INS_ALERT = 1;
    EXPECT_EQ(frame().lamps, "ALRT ");
    // Level 2 blinks on the same tick count as the FROM/TO window, dark at 3 and lit at 4, whereas
    // level 1 ignores the count.
    INS_ALERT = 2;
    host.token(1) = 3;
    EXPECT_EQ(frame().lamps, "");
    host.token(1) = 4;
    EXPECT_EQ(frame().lamps, "ALRT ");

    GaugeElement* wheel = knob_layer(21);
    GaugeElement* lit_wheel = child_of(wheel, 0);
    // The layers are read directly here, so a frame must first bring them up to date.
    frame();
    EXPECT_FALSE(element_hidden(wheel));
    EXPECT_TRUE(element_hidden(lit_wheel));
    EXPECT_EQ(evaluate(child_of(gauge_ins.root, 0)), -1);
    host.token(10) = 1;
    select(INS_PAGE_WIND);
    frame();
    // With the panel lighting on, the plain wheel is hidden and its own child, the lit wheel, is
    // shown in its place; the background goes from -1, nothing drawn, to image 0.
    EXPECT_TRUE(element_hidden(wheel));
    EXPECT_FALSE(element_hidden(lit_wheel));
    EXPECT_EQ(evaluate(child_of(gauge_ins.root, 0)), 0);
    EXPECT_EQ(evaluate(knob_layer(0)), INS_PAGE_WIND);
}

TEST_F(InsCduTest, SelectorAndSwitchClicksSound) {
    for (InsPage page : {INS_PAGE_WPT, INS_PAGE_POS}) {
        select(page);
        // Ends the sound before the next click, so that each click has to start it afresh and the
        // counts below come to two.
        host.finish(SOUND_BIG_SWITCH_CLICK);
    }
    for (const char* key : {"M", "A"}) {
        type(key);
        host.finish(SOUND_CLICK);
    }
    EXPECT_EQ(host.sound(SOUND_BIG_SWITCH_CLICK).plays_started, 2);
    EXPECT_EQ(host.sound(SOUND_CLICK).plays_started, 2);
    EXPECT_EQ(INS_AUTO_SWITCH, 1);
    EXPECT_EQ(evaluate(knob_layer(28)), 1);
}

// The wheel has ten positions: from 1 it goes down to 0, wraps to 9, and one step up wraps back to
// 0.
TEST_F(InsCduTest, ThumbwheelWrapsBothWays) {
    type("<");
    EXPECT_EQ(INS_WPT_SELECTED, 0);
    type("<");
    EXPECT_EQ(INS_WPT_SELECTED, 9);
    type(">");
    EXPECT_EQ(INS_WPT_SELECTED, 0);
    EXPECT_EQ(evaluate(knob_layer(21), CHANNEL_Y), 0);
}

}  // namespace
