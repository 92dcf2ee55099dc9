// The radio world: its records, what the receivers hear from it, the flat ground of its
// airports and the autopilot's glideslope.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "host/aircraft.h"
#include "host/key_events.h"
#include "host/radio_world.h"
#include "host/tokens.h"
#include "support/temporary_folder.h"

namespace {

// Checks the host's radio world from its text records up to a flown approach. Record lines are
// split into words, parsed by read_world_record and stored by add_world_record; test_world does
// this for a small fixed world that at() hands to an aircraft. The receiver tests then set
// frequencies, courses or a position, call step_radios and look at the outcome mostly through
// numbered tokens, so a token read before step_radios would not reflect the new tuning. Calls of
// at() build a fresh world, so no test depends on what another did.
std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A world of one localizer with its glideslope and markers, one VOR/DME and one NDB, all on
// the 47th parallel: the runway points east (course 090), its threshold at 8.65 E.
std::shared_ptr<const host::RadioWorld> test_world() {
    // The world is filled through a non-const pointer and becomes read-only when it is returned as
    // a pointer to const.
    auto world = std::make_shared<host::RadioWorld>();
    const char* lines[] = {
        "AIRPORT FLD 47.0 8.67 500 2.5",
        "LOC ITS 109.30 47.0 8.70 500 25 090 DME",
        "GS ITS 47.0 8.654 500 3.0",
        "MARKER OUTER 47.0 8.55 500",
        "VOR VVV 113.90 47.0 8.40 500 130 DME",
        "VOR NOD 112.00 47.0 8.40 500 130",
        "NDB NN 345 47.0 8.71 500 25",
    };
    // The order of the lines matters: the GS record is refused unless a LOC with the same ident,
    // here ITS, has been added before it.
    for (const char* line : lines) {
        host::WorldRecord record;
        std::string error;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(host::read_world_record(words_of(line), "test", record, error)) << error;
        EXPECT_TRUE(host::add_world_record(*world, record, error)) << error;
    }
    return world;
}

// Builds an aircraft at a position, with update_derived called last so that it works from the
// fields set above it. Nothing is tuned and step_radios is not called here; the tests do both
// before they read a receiver.
host::Aircraft at(double lat, double lon, double altitude_ft, double heading = 90.0) {
    host::Aircraft a;
    a.world = test_world();
    a.lat_deg = lat;
    a.lon_deg = lon;
    a.altitude_ft = altitude_ft;
    a.heading_deg = heading;
    host::update_derived(a);
    return a;
}

// The token has to be one that find_token knows, since its result is dereferenced without a check.
// The 0 is the index passed to the token's reader.
double read(const host::Aircraft& a, int token) { return host::find_token(token)->read(a, 0); }

// Refused records must give the exact message, headed by the origin string passed to the parser,
// here "here". Accepted ones must return true; their error text is not looked at.
TEST(RadioWorldRecords, ReadTheFormatAndNameWhatIsWrong) {
    const struct {
        const char* line;
        const char* error;  // null: read
    } cases[] = {
        {"VOR ABC 113.90 47.0 8.0 1000 130", nullptr},
        {"VOR ABC 113.90 47.0 8.0 1000 130 DME", nullptr},
        {"NDB AB 345.5 47.0 352.0 1000 25", nullptr},  // east of 180 as 0..360
        {"MARKER MIDDLE 47 8 500", nullptr},
        {"NDB AB 345 47.0 8.0 1000 25 DME", "here: expected NDB IDENT KHZ LAT LON ELEV_FT RANGE_NM"},
        {"VOR ABC 113.90 47.0 8.0 1000", "here: expected VOR IDENT MHZ LAT LON ELEV_FT RANGE_NM [DME]"},
        {"TACAN X 1 2 3 4 5", "here: unknown record TACAN (VOR, NDB, LOC, GS, MARKER or AIRPORT)"},
        {"VOR ABC 11x.9 47.0 8.0 1000 130", "here: not a number: 11x.9"},
        {"VOR ABC 113.90 91 8.0 1000 130", "here: latitude beyond 90 degrees: 91"},
        {"VOR ABC 113.90 47 8.0 1000 0", "here: the range must be above 0 nm: 0"},
        {"VOR ABC 113.90 47 8.0 nan 10", "here: not a number: nan"},
        {"LOC ILS 109.3 47 8 500 25 400", "here: a course lies between 0 and 360 degrees: 400"},
        {"GS ILS 47 8 500 12", "here: a glideslope angle lies between 0 and 10 degrees: 12"},
        {"MARKER FAR 47 8 500", "here: a marker is OUTER, MIDDLE or INNER: FAR"},
        {"AIRPORT XX 47 8 500 -1", "here: the radius must be above 0 nm: -1"},
    };
    // Records and error strings are new for each case, so a message left by one line cannot
    // satisfy the next.
    for (const auto& c : cases) {
        host::WorldRecord record;
        std::string error;
        bool read = host::read_world_record(words_of(c.line), "here", record, error);
        EXPECT_EQ(read, c.error == nullptr) << c.line;
        if (c.error != nullptr) {
            EXPECT_EQ(error, c.error) << c.line;
        }
    }
}

// Parsing looks at one line alone and accepts the glideslope; only adding it to a world finds the
// localizer missing. The message still starts with "w.nav:4", although that was given to the
// parser and not to add_world_record, so the record has to carry its origin along.
TEST(RadioWorldRecords, AGlideslopeNeedsItsLocalizerFirst) {
    host::RadioWorld world;
    host::WorldRecord record;
    std::string error;
    ASSERT_TRUE(host::read_world_record(words_of("GS IXX 47 8 500 3"), "w.nav:4", record, error));
    EXPECT_FALSE(host::add_world_record(world, record, error));
    EXPECT_EQ(error, "w.nav:4: no localizer IXX before this glideslope");
}

TEST(RadioWorldFile, NamesTheFileAndLineOfABadRecord) {
    TemporaryFolder folder;
    std::string path = (folder.path() / "bad.nav").string();
    std::string missing = (folder.path() / "missing.nav").string();
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before read_world_file opens it. The comment after the VOR must be stripped, or its words
    // would count as extra fields.
    std::ofstream(path) << "# a comment\n\nVOR A 113.9 47 8 500 100   # with a comment\nNDB B 345 47 8\n";
    host::RadioWorld world;
    std::string error;
    EXPECT_FALSE(host::read_world_file(world, path, error));
    EXPECT_EQ(error, path + ":4: expected NDB IDENT KHZ LAT LON ELEV_FT RANGE_NM");
    EXPECT_EQ(world.stations.size(), 1u);
    // A file that cannot be opened is reported by its path alone, without a line number.
    EXPECT_FALSE(host::read_world_file(world, missing, error));
    EXPECT_EQ(error, missing + ": cannot read the radio world");
}

TEST(RadioWorldFile, TheShippedWorldReads) {
    host::RadioWorld world;
    std::string error;
    // SOURCE_ROOT comes from the build, so the test finds the file whatever folder it is run from.
    EXPECT_TRUE(host::read_world_file(world, std::string(SOURCE_ROOT) + "/aircraft/navdata/world.nav", error)) << error;
    EXPECT_EQ(world.airports.size(), 1u);
}

// A VOR's needle, TO/FROM and RMI bearing, course 1 at 090, the aircraft heading 090.
TEST(Receivers, VorNeedleToFromAndBearing) {
    // The bearings follow from the geometry: 0.1 degrees of longitude at 47 N is about 4.1 nm and
    // 0.02 degrees of latitude is 1.2 nm, an angle of about 16 degrees. From 47.02, 8.30 the
    // station therefore bears 106, or 16 relative to heading 090; from 47.02, 8.50 it bears 254,
    // or 164 relative.
    const struct {
        double lat, lon;
        double needle;  // sign of token 40
        double to_from;
        double bearing;  // token 39, relative to the heading
    } cases[] = {
        {47.0, 8.30, 0, 1, 0},       // west of the VOR flying toward it on course
        {47.02, 8.30, 1, 1, 16},     // north of the inbound course: the course lies right
        {46.98, 8.30, -1, 1, 344},   // south of it
        {47.0, 8.50, 0, -1, 180},    // past the station, outbound
        {47.02, 8.50, 1, -1, 164},   // north of the outbound course: it lies right
    };
    for (const auto& c : cases) {
        host::Aircraft a = at(c.lat, c.lon, 5000);
        a.nav1_mhz = 113.90;
        a.course1_deg = 90;
        host::step_radios(a);
        double needle = read(a, 40);
        // The needle is reduced to its sign with a dead band of one unit either way, so a tiny
        // offset on the course still counts as centred.
        EXPECT_EQ(needle > 1 ? 1 : (needle < -1 ? -1 : 0), c.needle) << c.lat << " " << c.lon << ": " << needle;
        EXPECT_EQ(read(a, 853), c.to_from) << c.lat << " " << c.lon;
        // The difference is wrapped to -180..180, so a reading of 359.8 against an expected 0 is
        // off by 0.2 and not by 359.8.
        EXPECT_NEAR(std::remainder(read(a, 39) - c.bearing, 360.0), 0, 1) << c.lat << " " << c.lon;
        EXPECT_EQ(read(a, 43), 0);
    }
}

TEST(Receivers, FullScaleAndNoSignal) {
    host::Aircraft a = at(47.3, 8.40, 5000);  // 18 nm north of the VOR, course 090: far off
    a.nav1_mhz = 113.90;
    a.course1_deg = 0;
    host::step_radios(a);
    EXPECT_EQ(read(a, 40), 0.0) << "on the 000 radial, outbound";
    a.course1_deg = 90;
    host::step_radios(a);
    // 127 is the end of the scale: far from the course the needle stops there instead of growing.
    // The sign is left to the previous test.
    EXPECT_EQ(std::fabs(read(a, 40)), 127.0);

    // The same aircraft is retuned after a good reception, so the checks below also show that the
    // old needle and flag do not linger. Without a signal token 43 turns to 1, the needle and
    // TO/FROM to 0, the distances to -1 and the bearing pointers to 90.
    a.nav1_mhz = 108.00;  // nothing on it
    a.nav2_mhz = 112.00;  // a VOR without DME
    a.adf1_khz = 200.0;
    host::step_radios(a);
    EXPECT_EQ(read(a, 43), 1.0);
    EXPECT_EQ(read(a, 40), 0.0);
    EXPECT_EQ(read(a, 853), 0.0);
    EXPECT_EQ(read(a, 31), -1.0);
    EXPECT_EQ(read(a, 35), -1.0);
    EXPECT_EQ(read(a, 39), 90.0);
    EXPECT_EQ(read(a, 550), 90.0);

    host::Aircraft far = at(50.0, 8.40, 5000);  // 180 nm: out of the VOR's 130 nm
    far.nav1_mhz = 113.90;
    host::step_radios(far);
    EXPECT_EQ(read(far, 43), 1.0);
}

// Localizer and glideslope on the approach to the runway: deviations, their signs, the
// sector outside which nothing is heard.
TEST(Receivers, LocalizerAndGlideslope) {
    // A 3 degree slope climbs about 318 ft per nm. The aircraft at 8.50 E is about 6.3 nm from the
    // glideslope antenna at 8.654 E, so on_glideslope comes to about 2507 ft, with the antenna's
    // 500 ft elevation included.
    const double gs_ft_per_nm = 1852.0 / 0.3048 * std::tan(3.0 * M_PI / 180.0);
    const double nm_to_gs = (8.654 - 8.50) * 60 * std::cos(47 * M_PI / 180);
    const double on_glideslope = 500 + nm_to_gs * gs_ft_per_nm;
    // The signs are those of tokens 40 and 41. At 6.3 nm, 150 ft of height is about 0.22 degrees
    // of slope, which has to be enough to move the needle out of the dead band used below.
    const struct {
        double lat, altitude;
        int localizer_sign, glideslope_sign;
        bool localizer, glideslope;
    } cases[] = {
        {47.0, on_glideslope, 0, 0, true, true},
        {47.01, on_glideslope, 1, 0, true, true},     // north: left of the course, fly right
        {46.99, on_glideslope, -1, 0, true, true},
        {47.0, on_glideslope - 150, 0, -1, true, true},  // below: negative
        {47.0, on_glideslope + 150, 0, 1, true, true},
        {47.2, 5000, 0, 0, false, false},  // 36 degrees off the course: no localizer
    };
    for (const auto& c : cases) {
        host::Aircraft a = at(c.lat, 8.50, c.altitude);
        a.nav1_mhz = 109.30;
        host::step_radios(a);
        // The course is a great circle, the 47th parallel is not: a few needle units apart.
        auto sign = [](double v) { return v > 6 ? 1 : (v < -6 ? -1 : 0); };
        // The two flags run in opposite senses: token 43 is 0 while the localizer is received,
        // token 44 is 1 while the glideslope is.
        EXPECT_EQ(read(a, 43), c.localizer ? 0.0 : 1.0) << c.lat;
        EXPECT_EQ(read(a, 44), c.glideslope ? 1.0 : 0.0) << c.lat;
        EXPECT_EQ(sign(read(a, 40)), c.localizer_sign) << c.lat << " " << read(a, 40);
        EXPECT_EQ(sign(read(a, 41)), c.glideslope_sign) << c.altitude << " " << read(a, 41);
        EXPECT_EQ(read(a, 853), 0.0) << "a localizer shows no TO/FROM";
    }
    // 8.66 E lies beyond the glideslope antenna at 8.654 but still short of the localizer at 8.70,
    // so only the glideslope flag is tested here.
    host::Aircraft behind = at(47.0, 8.66, 600);  // past the glideslope antenna
    behind.nav1_mhz = 109.30;
    host::step_radios(behind);
    EXPECT_EQ(read(behind, 44), 0.0);
}

TEST(Receivers, DmeIsTheSlantRangeAndCountsDown) {
    // Directly overhead the horizontal distance is zero, so the slant range is the height alone:
    // 6076.12 ft above the station's 500 ft, or 1 nm. A ground distance would read 0.
    host::Aircraft a = at(47.0, 8.40, 500 + 6076.12);  // one nm above the VOR/DME
    a.nav2_mhz = 113.90;
    host::step_radios(a);
    EXPECT_NEAR(read(a, 35), 1.0, 1e-3);
    a.nav1_mhz = 109.30;
    // Starts above any distance in the test, so that the first position passes the comparison and
    // sets the value to beat.
    double before = 1e9;
    for (double lon : {8.30, 8.45, 8.60}) {
        a.lon_deg = lon;
        host::step_radios(a);
        EXPECT_LT(read(a, 31), before) << lon;
        before = read(a, 31);
    }
    // The last position is 0.1 degrees, about 4.09 nm, short of the localizer and still 1 nm above
    // it, so the expected slant range is about 4.21 nm.
    EXPECT_NEAR(before, std::hypot((8.70 - 8.60) * 60 * std::cos(47 * M_PI / 180), 1.0), 0.01);
}

// The beacon bears 090 and the heading is 045, which leaves 45. The tolerance covers the slight
// difference between the great-circle bearing and the parallel. The second receiver is read from
// its field instead of a token.
TEST(Receivers, AdfBearingsRelativeToTheHeading) {
    host::Aircraft a = at(47.0, 8.50, 3000, 45);  // the beacon due east, heading 045
    a.adf1_khz = 345;
    a.adf2_khz = 345;
    host::step_radios(a);
    EXPECT_NEAR(read(a, 550), 45.0, 0.3);
    EXPECT_NEAR(a.adf2_radial, 45.0, 0.3);
}

TEST(Receivers, MarkerOnlyInItsConeAbove) {
    // The marker stands at 8.55 E, 500 ft. At 1500 ft, 1000 ft above it, an offset of 0.003
    // degrees (about 750 ft) is inside the cone and 0.01 degrees (about 2490 ft) is outside. At
    // 3000 ft the cone is wider: 0.005 degrees (about 1240 ft) is inside, 0.01 just outside. At
    // 400 ft the aircraft is below the marker and hears nothing.
    const struct {
        double lon, altitude;
        double marker;
    } cases[] = {{8.55, 1500, 1}, {8.553, 1500, 1}, {8.56, 1500, 0}, {8.55, 400, 0}, {8.545, 3000, 1}, {8.54, 3000, 0}};
    for (const auto& c : cases) {
        host::Aircraft a = at(47.0, c.lon, c.altitude);
        host::step_radios(a);
        EXPECT_EQ(read(a, 354), c.marker) << c.lon << " " << c.altitude;
    }
}

// The airport's 500 ft hold within its 2.5 nm radius. Further out the ground blends into the
// hills: at 3.75 nm it is the mean of the two, and at 5.1 nm it is the plain terrain again. A null
// world gives the terrain alone, even at the airport's position.
TEST(Ground, FlatAroundTheAirportAndHillsBeyond) {
    const host::TerrainState kHills{};
    std::shared_ptr<const host::RadioWorld> world = test_world();
    const double flat = 500 * 0.3048;
    // One nautical mile of latitude in degrees. The points go north from the airport, so no
    // correction for longitude is needed.
    const double mile = 1.0 / 60.0;
    EXPECT_DOUBLE_EQ(host::ground_elevation_m(kHills, world.get(), 47.0, 8.67), flat);
    EXPECT_DOUBLE_EQ(host::ground_elevation_m(kHills, world.get(), 47.0 + 2.4 * mile, 8.67), flat);
    double halfway = host::ground_elevation_m(kHills, world.get(), 47.0 + 3.75 * mile, 8.67);
    double hills = host::terrain_elevation_m(kHills, 47.0 + 3.75 * mile, 8.67);
    EXPECT_NEAR(halfway, (flat + hills) / 2, 1e-6);
    EXPECT_DOUBLE_EQ(host::ground_elevation_m(kHills, world.get(), 47.0 + 5.1 * mile, 8.67),
                     host::terrain_elevation_m(kHills, 47.0 + 5.1 * mile, 8.67));
    EXPECT_DOUBLE_EQ(host::ground_elevation_m(kHills, nullptr, 47.0, 8.67), host::terrain_elevation_m(kHills, 47.0, 8.67));
}

// Approach hold captures the glideslope as the needle nears the middle and descends on it
// to the runway.
TEST(Receivers, ApproachHoldFliesTheGlideslope) {
    host::Aircraft a = at(47.0, 8.40, 2500);  // level below the glide path, 12 nm out
    a.ias_kt = 150;
    a.nav1_mhz = 109.30;
    // The key events come before the autopilot fields are written, so the targets set below are
    // the ones the flight starts with.
    for (std::uint32_t event : {0x10100u, 0x10106u, 0x1010Eu}) host::apply_key_event(a, event, 0);
    a.autopilot.heading_bug = 90;
    // Vertical speed hold at 0 fpm with a target of 2500 ft keeps the aircraft level, so the
    // descent has to come from the capture. The slope passes through 2500 ft about 6.3 nm before
    // the antenna.
    a.autopilot.vs_hold = true;
    a.autopilot.vs_target_fpm = 0;
    a.autopilot.altitude_target_ft = 2500;
    double largest_deviation = 0;
    bool captured = false;
    int frames_captured = 0;
    // At 18 frames a second this allows ten minutes, so a flight that never lands ends the loop
    // and fails the on_ground check instead of hanging.
    for (int frame = 0; frame < 18 * 600 && !a.on_ground; ++frame) {
        host::step(a, 1.0 / 18.0);
        if (a.autopilot.glideslope_captured && !captured) {
            captured = true;
            EXPECT_LT(std::fabs(a.glideslope_deviation), 40.0);
        }
        if (captured) ++frames_captured;
        // Deviation is measured from 30 seconds after the capture, once the aircraft has had time
        // to settle, and only above 800 ft: close to the antenna a few feet of height are already
        // a large angle.
        if (frames_captured > 18 * 30 && a.altitude_ft > 800) {
            largest_deviation = std::max(largest_deviation, std::fabs(a.glideslope_deviation));
        }
        if (!captured) {
            EXPECT_NEAR(a.altitude_ft, 2500, 5) << "level until the capture";
        }
    }
    // Needed beside the next check: without a capture largest_deviation would stay 0 and pass its
    // limit.
    EXPECT_TRUE(captured);
    EXPECT_LT(largest_deviation, 30.0) << "held on the glide path";
    EXPECT_TRUE(a.on_ground);
    EXPECT_NEAR(a.lon_deg, 8.654, 0.01) << "down at the glideslope's touchdown zone";
}

}  // namespace
