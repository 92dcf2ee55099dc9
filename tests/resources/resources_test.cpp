// The module's resources: every bitmap an element names has a row in the table and an
// image of the row's size; every sound file of the list exists and loads.
#include <gtest/gtest.h>
#include <cairo.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "emulated/emulated.h"
#include "frame/gauges.h"
#include "platform/sound.h"
#include "resources/bitmaps.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBin = FLIGHTDECK_BIN_DIR;

// One use of a bitmap by an element of a gauge's tree. The element pointer refers into the
// module's own trees and is kept so that the row test can ask for the element's kind.
struct Named {
    std::string gauge;
    std::int32_t id;
    const GaugeElement* element;
};

// Adds the element's own bitmaps first, then goes down into its children. The result comes back
// through a reference because gtest's ASSERT macros need a function returning void. A failed
// ASSERT leaves only the current call, so a tree that loops back on itself stops at depth 64
// instead of exhausting the stack.
void collect(const char* gauge, const GaugeElement* element, std::vector<Named>& named, int depth) {
    ASSERT_LT(depth, 64) << gauge << ": element tree too deep";
    // An icon names a run of consecutive ids: bitmap 10 with an icon_count of 3 gives 10, 11 and
    // 12. Other kinds name just their one bitmap.
    int images = element->kind == ELEMENT_ICON ? element->icon_count : 1;
    for (int k = 0; k < images; ++k) named.push_back({gauge, element->bitmap + k, element});
    if (element->children == nullptr) return;
    for (GaugeElement* const* child = element->children; *child != nullptr; ++child) {
        collect(gauge, *child, named, depth + 1);
    }
}

std::vector<Named> bitmaps_named_by_linkage() {
    std::vector<Named> named;
    // The gauge list ends at a null entry or at its capacity. The bound is tested first, so a full
    // list is not read past its end.
    for (int i = 0; i < LINKAGE_MAX_GAUGES && Linkage.gauges[i] != nullptr; ++i) {
        collect(Linkage.gauges[i]->name, Linkage.gauges[i]->root, named, 0);
    }
    return named;
}

TEST(BitmapTable, EveryBitmapAnElementNamesHasARow) {
    std::vector<Named> named = bitmaps_named_by_linkage();
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(named.empty());
    for (const Named& use : named) {
        const BitmapInfo* row = find_bitmap(use.id);
        ASSERT_NE(row, nullptr) << use.gauge << " names bitmap " << use.id << ", which the table lacks";
        // A strip or disc is seen through its window, which the table must give.
        bool windowed = use.element->kind == ELEMENT_MOVING_IMAGE || use.element->kind == ELEMENT_SPRITE;
        if (windowed) {
            EXPECT_GT(row->window_width, 0) << use.id;
            EXPECT_GT(row->window_height, 0) << use.id;
        }
    }
}

TEST(BitmapTable, RowsAreWellFormed) {
    std::set<std::int32_t> ids;
    for (int i = 0; i < BITMAP_COUNT; ++i) {
        const BitmapInfo& row = BITMAPS[i];
        EXPECT_TRUE(ids.insert(row.id).second) << "bitmap " << row.id << " has two rows";
        EXPECT_GE(row.id, 1);
        EXPECT_LE(row.id, 29952);
        EXPECT_GT(row.width, 0) << row.id;
        EXPECT_GT(row.height, 0) << row.id;
        // Only the upper limit is held here, so a row without a window may give 0; the test above
        // asks for a positive window where an element needs one.
        EXPECT_LE(row.window_width, row.width) << row.id;
        EXPECT_LE(row.window_height, row.height) << row.id;
        EXPECT_NE(row.description, nullptr) << row.id;
        if (row.kind == BITMAP_LIT_OVERLAY) {
            EXPECT_NE(find_bitmap(row.base), nullptr) << row.id;
        }
    }
    // Ids start at 1, so 0 must find no row.
    EXPECT_EQ(find_bitmap(0), nullptr);
}

TEST(BitmapImages, EveryRowHasAnImageOfItsSize) {
    fs::path folder = kBin / BITMAP_FOLDER;
    // The marker file tells a finished artwork build from a missing one; without it the test is
    // skipped, not failed.
    if (!fs::exists(folder / ".made")) GTEST_SKIP() << "the artwork was not built into " << folder;
    for (int i = 0; i < BITMAP_COUNT; ++i) {
        const BitmapInfo& row = BITMAPS[i];
        fs::path file = folder / (std::to_string(row.id) + ".png");
        cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
        EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << file;
        // The size is read only from an image that loaded. A bad file is reported once and the
        // loop goes on to the remaining rows.
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
            EXPECT_EQ(cairo_image_surface_get_width(image), row.width) << file;
            EXPECT_EQ(cairo_image_surface_get_height(image), row.height) << file;
        }
        cairo_surface_destroy(image);
    }
}

// The module opens ".\Sound\<name>" in the working folder: a temporary folder whose Sound
// is the build's.
class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kBin / "Sound" / ".made")) GTEST_SKIP() << "the sounds were not built into " << kBin / "Sound";
        // Must come before the link is made: the link's name is relative and lands in the current
        // folder.
        work.emplace("sound_files");
        ASSERT_TRUE(work->ok());
        fs::create_directory_symlink(kBin / "Sound", "Sound");
        emulated::reset();
        emulated::set_active_window(emulated::create_window("FS2KMAIN"));
        sound_start();
    }
    void TearDown() override {
        // A skipped SetUp leaves this empty, and then there is no device or emulation to take
        // down.
        if (!work) return;
        sound_stop_device();
        emulated::uninstall();
        work.reset();
    }
    std::optional<TemporaryWorkingDirectory> work;
};

TEST_F(SoundFiles, EveryFileOfTheListExistsAndLoads) {
    for (int id = 0; id < SOUND_COUNT; ++id) {
        std::string name = SOUND_FILES[id];
        // Keeps what follows the last backslash, so ".\Sound\M7_50.WAV" becomes "M7_50.WAV". The
        // load below still gets the module's path unchanged.
        name = name.substr(name.rfind('\\') + 1);
        EXPECT_TRUE(fs::is_regular_file(work->path() / "Sound" / name)) << name;
        SoundHandle sound = sound_load(SOUND_FILES[id]);
        EXPECT_NE(sound.buffer, 0u) << name << " does not load";
        sound_release(sound);
    }
}

TEST_F(SoundFiles, TheFolderHoldsNoFileTheListLacks) {
    std::set<std::string> listed;
    for (const char* path : SOUND_FILES) listed.insert(std::string(path).substr(std::string(path).rfind('\\') + 1));
    // One fewer than the 38 entries of the list, because Arvex_altwarn.wav stands in it twice and
    // a set keeps it once.
    EXPECT_EQ(listed.size(), 37u);
    for (const fs::directory_entry& entry : fs::directory_iterator(work->path() / "Sound")) {
        std::string name = entry.path().filename().string();
        if (name == ".made") continue;
        EXPECT_EQ(listed.count(name), 1u) << name;
    }
}

}  // namespace
