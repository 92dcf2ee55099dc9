// kivdata.ins: layout, round trip, damaged files, an interrupted save, and a save that keeps
// what the user did to the file: its protection, its permissions, a link to it elsewhere.
#include "navigation/ins_data_file.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ins_fixture.h"

namespace {

// The save's last steps, in the order they reached the C library.
std::vector<std::string> disk_steps;
bool fail_rename = false;
bool fail_fsync = false;
void (*before_rename)() = nullptr;  // runs once, as the next rename begins

}  // namespace

// The save's final steps go through the C library; a test can watch them and make them fail.
extern "C" int rename(const char* from, const char* to) noexcept {
    using Rename = int (*)(const char*, const char*);
    static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (void (*hook)() = before_rename) {
        before_rename = nullptr;
        hook();
    }
    disk_steps.push_back(std::string("rename ") + from + " " + to);
    if (fail_rename) return -1;
    return real(from, to);
}

extern "C" int fsync(int descriptor) {
    using Fsync = int (*)(int);
    static Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    disk_steps.push_back("fsync");
    if (fail_fsync) return -1;
    return real(descriptor);
}

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& name) {
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& name, const std::string& text) { std::ofstream(name) << text; }

// The names in `folder`, sorted: what a save left behind there.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct stat status_of(const fs::path& name) {
    struct stat status {};
    stat(name.c_str(), &status);
    return status;
}

unsigned permissions_of(const fs::path& name) { return status_of(name).st_mode & 07777; }

class InsDataFileTest : public ::testing::Test {
   protected:
    TemporaryWorkingDirectory directory;

    void SetUp() override {
        ASSERT_TRUE(directory.ok());
        reset_ins_state();
        disk_steps.clear();
        fail_rename = fail_fsync = false;
        before_rename = nullptr;
    }
    void TearDown() override {
        fail_rename = fail_fsync = false;
        before_rename = nullptr;
        // The folder may have been write-protected; as an ordinary user it could not be removed.
        fs::permissions(directory.path(), fs::perms::owner_all);
    }

    static void clear_waypoints() {
        for (int i = 0; i < INS_WAYPOINTS; ++i) INS_WPT_LAT[i] = INS_WPT_LON[i] = 0.0;
    }
    static int defined_waypoints() {
        int n = 0;
        for (int i = 0; i < INS_WAYPOINTS; ++i) n += ins_waypoint_defined(i) ? 1 : 0;
        return n;
    }
    // The file a save writes with waypoint 1 at `latitude_deg` and the rest undefined.
    static std::string saved_with_waypoint_1_at(double latitude_deg) {
        char line[32];
        std::snprintf(line, sizeof line, "%f\n", latitude_deg);
        std::string text = "1 0 1\n0.000000\n0.000000\n" + std::string(line);
        for (int i = 0; i < 17; ++i) text += "0.000000\n";
        return text;
    }
};

TEST_F(InsDataFileTest, FreshStartWritesPageOneLegZeroToOneAndTwentyZeros) {
    ins_data_file_save();
    std::string expected = "1 0 1\n";
    for (int i = 0; i < 20; ++i) expected += "0.000000\n";
    EXPECT_EQ(read_file("kivdata.ins"), expected);
    EXPECT_EQ(names_in("."), std::vector<std::string>{"kivdata.ins"});
    write_file("any.new", "");
    EXPECT_EQ(permissions_of("kivdata.ins"), permissions_of("any.new"));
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

TEST_F(InsDataFileTest, SaveThatFailsBeforeTheRenameLeavesThePreviousFile) {
    INS_WPT_LAT[1] = 10.0 * LAT_UNITS;
    ins_data_file_save();
    const std::string previous = read_file("kivdata.ins");
    ASSERT_EQ(previous, saved_with_waypoint_1_at(10.0));

    // A process that died mid-write left a partial temporary file; the load ignores it, and
    // the next save neither takes it over nor removes it.
    write_file("kivdata.ins.tmp", "2 0 1\n55.0");
    reset_ins_state();
    ins_data_file_load();
    EXPECT_EQ(INS_WPT_LAT[1], 10.0 * LAT_UNITS);

    // The data reaches the disk before the new file replaces the old one; when either step
    // fails the previous file stays whole and the new one is removed.
    INS_WPT_LAT[1] = 20.0 * LAT_UNITS;
    for (bool* failing : {&fail_fsync, &fail_rename}) {
        *failing = true;
        ins_data_file_save();
        *failing = false;
        EXPECT_EQ(read_file("kivdata.ins"), previous);
        EXPECT_EQ(names_in("."), (std::vector<std::string>{"kivdata.ins", "kivdata.ins.tmp"}));
    }
    EXPECT_EQ(read_file("kivdata.ins.tmp"), "2 0 1\n55.0");

    disk_steps.clear();
    ins_data_file_save();
    ASSERT_EQ(disk_steps.size(), 2u);
    EXPECT_EQ(disk_steps[0], "fsync");
    EXPECT_EQ(disk_steps[1].substr(disk_steps[1].size() - 12), " kivdata.ins");
    EXPECT_EQ(read_file("kivdata.ins"), saved_with_waypoint_1_at(20.0));
}

// Another writer in the same folder saves while this one is between its write and its rename.
void save_as_second_writer() {
    double first_writers = INS_WPT_LAT[1];
    INS_WPT_LAT[1] = 30.0 * LAT_UNITS;
    ins_data_file_save();
    INS_WPT_LAT[1] = first_writers;
}

TEST_F(InsDataFileTest, TwoWritersInOneFolderEachMoveTheirOwnWholeFile) {
    INS_WPT_LAT[1] = 10.0 * LAT_UNITS;
    before_rename = save_as_second_writer;
    ins_data_file_save();

    // The first writer's fsync, the second writer's fsync and rename, then the first's rename,
    // each from a temporary of its own.
    ASSERT_EQ(disk_steps.size(), 4u);
    EXPECT_EQ(disk_steps[1], "fsync");
    EXPECT_NE(disk_steps[2], disk_steps[3]);
    // The first writer's rename came last: its file, whole, is the one that stays.
    EXPECT_EQ(read_file("kivdata.ins"), saved_with_waypoint_1_at(10.0));
    EXPECT_EQ(names_in("."), std::vector<std::string>{"kivdata.ins"});
}

TEST_F(InsDataFileTest, WriteProtectedFileIsLeftAsItIs) {
    // Protected by its permissions alone: the super-user, who may write anything, leaves it too.
    const std::string protected_plan = "3 2 3\n47.45\n8.55\n";
    for (unsigned permissions : {0444u, 0400u}) {
        write_file("kivdata.ins", protected_plan);
        fs::permissions("kivdata.ins", static_cast<fs::perms>(permissions));
        ino_t inode = status_of("kivdata.ins").st_ino;
        ins_data_file_save();
        EXPECT_EQ(read_file("kivdata.ins"), protected_plan) << std::oct << permissions;
        EXPECT_EQ(status_of("kivdata.ins").st_ino, inode) << std::oct << permissions;
        EXPECT_EQ(permissions_of("kivdata.ins"), permissions);
        EXPECT_EQ(names_in("."), std::vector<std::string>{"kivdata.ins"});
        fs::remove("kivdata.ins");
    }
}

TEST_F(InsDataFileTest, SaveKeepsTheFilesPermissions) {
    for (unsigned permissions : {0600u, 0664u}) {  // 0664 is more than a new file gets
        write_file("kivdata.ins", "old\n");
        fs::permissions("kivdata.ins", static_cast<fs::perms>(permissions));
        ins_data_file_save();
        EXPECT_EQ(permissions_of("kivdata.ins"), permissions) << std::oct << permissions;
        EXPECT_EQ(read_file("kivdata.ins"), saved_with_waypoint_1_at(0.0)) << std::oct << permissions;
    }
}

TEST_F(InsDataFileTest, FolderThatTakesNoNewFileGetsTheFileRewrittenInPlace) {
    INS_WPT_LAT[1] = 10.0 * LAT_UNITS;
    write_file("kivdata.ins", "old\n");
    ino_t inode = status_of("kivdata.ins").st_ino;
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
    ins_data_file_save();
    EXPECT_EQ(read_file("kivdata.ins"), saved_with_waypoint_1_at(10.0));
    EXPECT_EQ(status_of("kivdata.ins").st_ino, inode);
    EXPECT_EQ(disk_steps, std::vector<std::string>{"fsync"});  // written through, nothing renamed
    EXPECT_EQ(names_in("."), std::vector<std::string>{"kivdata.ins"});

    // With no file to rewrite such a folder gets none.
    fs::permissions(".", fs::perms::owner_all);
    fs::remove("kivdata.ins");
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
    ins_data_file_save();
    EXPECT_TRUE(names_in(".").empty());
}

TEST_F(InsDataFileTest, SymbolicLinkIsWrittenThroughToItsTarget) {
    fs::create_directory("plans");
    struct Case {
        const char* description;
        std::vector<std::pair<std::string, std::string>> links;  // link name, target as written
        const char* plan;                                       // the file the chain ends at
        bool plan_exists;
        std::vector<std::string> plans_folder;  // after the save: no temporary left there
    };
    const Case cases[] = {
        {"relative link", {{"kivdata.ins", "plans/oslo.ins"}}, "plans/oslo.ins", true, {"oslo.ins"}},
        {"absolute link", {{"kivdata.ins", (directory.path() / "plans/oslo.ins").string()}}, "plans/oslo.ins", true, {"oslo.ins"}},
        {"chain of links", {{"kivdata.ins", "plans/current"}, {"plans/current", "oslo.ins"}}, "plans/oslo.ins", true, {"current", "oslo.ins"}},
        {"dangling link", {{"kivdata.ins", "plans/new.ins"}}, "plans/new.ins", false, {"new.ins"}},
    };
    for (const Case& c : cases) {
        for (const fs::path& name : {fs::path("kivdata.ins"), fs::path("plans/current"), fs::path("plans/oslo.ins"),
                                     fs::path("plans/new.ins")})
            fs::remove(name);
        if (c.plan_exists) write_file(c.plan, "old\n");
        for (const auto& [link, target] : c.links) fs::create_symlink(target, link);

        ins_data_file_save();
        for (const auto& [link, target] : c.links) {
            EXPECT_TRUE(fs::is_symlink(link)) << c.description << ": " << link;
            EXPECT_EQ(fs::read_symlink(link), target) << c.description;
        }
        EXPECT_EQ(read_file(c.plan), saved_with_waypoint_1_at(0.0)) << c.description;
        EXPECT_EQ(names_in("."), (std::vector<std::string>{"kivdata.ins", "plans"})) << c.description;
        EXPECT_EQ(names_in("plans"), c.plans_folder) << c.description;
    }

    // The protection that counts is the target's.
    write_file("plans/new.ins", "kept\n");
    fs::permissions("plans/new.ins", fs::perms::owner_read);
    ins_data_file_save();
    EXPECT_EQ(read_file("plans/new.ins"), "kept\n");
}

TEST_F(InsDataFileTest, NoPlainFileIsEverReplaced) {
    // A pipe (as a device) takes the lines where it lies, as a plain write gives them.
    ASSERT_EQ(mkfifo("plan.pipe", 0644), 0);
    fs::create_symlink("plan.pipe", "kivdata.ins");
    int reader = open("plan.pipe", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ins_data_file_save();
    char received[1024] = {};
    ssize_t length = read(reader, received, sizeof received - 1);
    close(reader);
    EXPECT_EQ(std::string(received, length > 0 ? static_cast<std::size_t>(length) : 0),
              saved_with_waypoint_1_at(0.0));
    EXPECT_TRUE(fs::is_fifo("plan.pipe"));
    EXPECT_EQ(names_in("."), (std::vector<std::string>{"kivdata.ins", "plan.pipe"}));

    // A folder under the file's name cannot be written and stays as it was.
    fs::remove("kivdata.ins");
    fs::create_directory("kivdata.ins");
    ins_data_file_save();
    EXPECT_TRUE(names_in("kivdata.ins").empty());
    EXPECT_EQ(names_in("."), (std::vector<std::string>{"kivdata.ins", "plan.pipe"}));
}

TEST_F(InsDataFileTest, LoopOfLinksIsNeitherFollowedNorReplaced) {
    fs::create_symlink("kivdata.loop", "kivdata.ins");
    fs::create_symlink("kivdata.ins", "kivdata.loop");
    ins_data_file_save();
    ins_data_file_load();
    EXPECT_TRUE(fs::is_symlink("kivdata.ins"));
    EXPECT_EQ(names_in("."), (std::vector<std::string>{"kivdata.ins", "kivdata.loop"}));
}

}  // namespace
