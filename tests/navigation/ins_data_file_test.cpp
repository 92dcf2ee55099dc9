// kivdata.ins: layout, round trip, damaged files and an interrupted save.
#include "navigation/ins_data_file.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ins_fixture.h"

namespace {

bool fail_rename = false;

}  // namespace

// The save's final step goes through the C library's rename; a test can make it fail.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (fail_rename) return -1;
    using Rename = int (*)(const char*, const char*);
    static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

std::string read_file(const char* name) {
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const char* name, const std::string& text) { std::ofstream(name) << text; }

class InsDataFileTest : public ::testing::Test {
   protected:
    TemporaryWorkingDirectory directory;

    void SetUp() override {
        ASSERT_TRUE(directory.ok());
        reset_ins_state();
        fail_rename = false;
    }
    void TearDown() override { fail_rename = false; }

    static void clear_waypoints() {
        for (int i = 0; i < INS_WAYPOINTS; ++i) INS_WPT_LAT[i] = INS_WPT_LON[i] = 0.0;
    }
    static int defined_waypoints() {
        int n = 0;
        for (int i = 0; i < INS_WAYPOINTS; ++i) n += ins_waypoint_defined(i) ? 1 : 0;
        return n;
    }
};

TEST_F(InsDataFileTest, FreshStartWritesPageOneLegZeroToOneAndTwentyZeros) {
    ins_data_file_save();
    std::string expected = "1 0 1\n";
    for (int i = 0; i < 20; ++i) expected += "0.000000\n";
    EXPECT_EQ(read_file("kivdata.ins"), expected);
    EXPECT_FALSE(std::filesystem::exists("kivdata.ins.tmp"));
}

TEST_F(InsDataFileTest, SaveThenLoadReturnsLegPageAndWaypointsToSixDecimals) {
    const double lat[INS_WAYPOINTS] = {47.45, 47.458333, -33.946111, 0.0, 51.4775, 89.999999, -89.5, 12.0, 0.5, -0.25};
    const double lon[INS_WAYPOINTS] = {-122.3,     237.683333, 151.177222, 0.0, -0.461389,
                                       359.999999, 180.0,      -179.9,     0.0, 1e-6};
    for (int i = 0; i < INS_WAYPOINTS; ++i) {
        INS_WPT_LAT[i] = lat[i] * LAT_UNITS;
        INS_WPT_LON[i] = lon[i] * LON_UNITS;
    }
    INS_WPT_SELECTED = 7;
    INS_LEG_FROM = 4;
    INS_LEG_TO = 9;
    ins_data_file_save();
    EXPECT_EQ(read_file("kivdata.ins").substr(0, 28), "7 4 9\n47.450000\n-122.300000\n");

    reset_ins_state();
    ins_data_file_load();
    EXPECT_EQ(INS_WPT_SELECTED, 7);
    EXPECT_EQ(INS_LEG_FROM, 4);
    EXPECT_EQ(INS_LEG_TO, 9);
    for (int i = 0; i < INS_WAYPOINTS; ++i) {
        EXPECT_NEAR(INS_WPT_LAT[i] / LAT_UNITS, lat[i], 5e-7) << i;
        EXPECT_NEAR(INS_WPT_LON[i] / LON_UNITS, lon[i], 5e-7) << i;
    }
}

TEST_F(InsDataFileTest, WaypointEnteredAtZeroZeroReadsBackUndefined) {
    ins_store_waypoint_lat(2, 0.0);
    ins_store_waypoint_lon(2, 0.0);
    ASSERT_TRUE(ins_waypoint_defined(2));
    ins_data_file_save();
    clear_waypoints();
    ins_data_file_load();
    EXPECT_FALSE(ins_waypoint_defined(2));
}

TEST_F(InsDataFileTest, ShortFileDefinesOnlyTheWaypointsItHolds) {
    write_file("kivdata.ins", "3 1 2\n10.5\n20.25\n  -30.0   40.0\n50.0\n");
    ins_data_file_load();
    EXPECT_EQ(INS_WPT_SELECTED, 3);
    EXPECT_EQ(INS_LEG_FROM, 1);
    EXPECT_EQ(INS_LEG_TO, 2);
    EXPECT_EQ(INS_WPT_LAT[0], 10.5 * LAT_UNITS);
    EXPECT_EQ(INS_WPT_LON[1], 40.0 * LON_UNITS);
    EXPECT_EQ(INS_WPT_LAT[2], 50.0 * LAT_UNITS);  // half a waypoint is taken as far as it goes
    EXPECT_EQ(INS_WPT_LON[2], 0.0);
    EXPECT_EQ(defined_waypoints(), 3);
}

TEST_F(InsDataFileTest, MissingFileChangesNothing) {
    INS_LEG_TO = 4;
    ins_data_file_load();
    EXPECT_EQ(INS_LEG_TO, 4);
    EXPECT_EQ(defined_waypoints(), 0);
}

TEST_F(InsDataFileTest, BadFirstLineIsRejectedWhole) {
    const char* lines[] = {"12 0 1", "1 0 10", "-1 2 3", "5 6 99999999999", "abc"};
    for (const char* line : lines) {
        reset_ins_state();
        INS_WPT_SELECTED = 4;
        INS_LEG_FROM = 5;
        INS_LEG_TO = 6;
        write_file("kivdata.ins", std::string(line) + "\n1.0\n2.0\n");
        ins_data_file_load();
        EXPECT_EQ(INS_WPT_SELECTED, 4) << line;
        EXPECT_EQ(INS_LEG_FROM, 5) << line;
        EXPECT_EQ(INS_LEG_TO, 6) << line;
    }
    // A line cut short keeps the fields it lacks.
    reset_ins_state();
    write_file("kivdata.ins", "7 3\n");
    ins_data_file_load();
    EXPECT_EQ(INS_WPT_SELECTED, 7);
    EXPECT_EQ(INS_LEG_FROM, 3);
    EXPECT_EQ(INS_LEG_TO, 1);
    reset_ins_state();
    write_file("kivdata.ins", "2 x 3\n");
    ins_data_file_load();
    EXPECT_EQ(INS_WPT_SELECTED, 2);
    EXPECT_EQ(INS_LEG_FROM, 0);
    EXPECT_EQ(INS_LEG_TO, 1);
}

TEST_F(InsDataFileTest, WaypointsAfterAValidBadLineStillLoad) {
    write_file("kivdata.ins", "12 0 1\n1.0\n2.0\n");
    ins_data_file_load();
    EXPECT_EQ(INS_WPT_SELECTED, 1);
    EXPECT_EQ(INS_WPT_LAT[0], 1.0 * LAT_UNITS);
    EXPECT_EQ(INS_WPT_LON[0], 2.0 * LON_UNITS);
}

TEST_F(InsDataFileTest, NonFiniteNumberEndsTheWaypointsLikeAnUnreadableOne) {
    const char* bad[] = {"nan", "inf", "-INFINITY", "1e400", "1e300"};  // the last overflows in host units
    for (const char* number : bad) {
        reset_ins_state();
        write_file("kivdata.ins", std::string("1 0 1\n1.0\n2.0\n3.0\n") + number + "\n5.0\n6.0\n");
        ins_data_file_load();
        EXPECT_EQ(INS_WPT_LAT[1], 3.0 * LAT_UNITS) << number;
        EXPECT_EQ(INS_WPT_LON[1], 0.0) << number;
        EXPECT_EQ(INS_WPT_LAT[2], 0.0) << number;
        for (int i = 0; i < INS_WAYPOINTS; ++i) EXPECT_TRUE(std::isfinite(INS_WPT_LON[i])) << number;
    }
}

TEST_F(InsDataFileTest, SaveThatDiesBeforeTheRenameLeavesThePreviousFile) {
    INS_WPT_LAT[1] = 10.0 * LAT_UNITS;
    ins_data_file_save();
    std::string previous = read_file("kivdata.ins");

    // A process that died mid-write left a partial temporary file; the load ignores it.
    write_file("kivdata.ins.tmp", "2 0 1\n55.0");
    reset_ins_state();
    ins_data_file_load();
    EXPECT_EQ(INS_WPT_LAT[1], 10.0 * LAT_UNITS);

    // A rename that fails leaves the previous file whole and no temporary behind.
    INS_WPT_LAT[1] = 20.0 * LAT_UNITS;
    fail_rename = true;
    ins_data_file_save();
    fail_rename = false;
    EXPECT_EQ(read_file("kivdata.ins"), previous);
    EXPECT_FALSE(std::filesystem::exists("kivdata.ins.tmp"));

    // A temporary that cannot be created at all: the previous file is left alone.
    std::filesystem::create_directory("kivdata.ins.tmp");
    ins_data_file_save();
    EXPECT_EQ(read_file("kivdata.ins"), previous);
    std::filesystem::remove("kivdata.ins.tmp");

    ins_data_file_save();
    EXPECT_NE(read_file("kivdata.ins"), previous);
    reset_ins_state();
    ins_data_file_load();
    EXPECT_EQ(INS_WPT_LAT[1], 20.0 * LAT_UNITS);
}

}  // namespace
