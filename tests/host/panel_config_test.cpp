// Reading panel.cfg: windows, titles, gauge lines with their optional fields, and a clear
// error naming the line for every malformed one.
#include <set>

#include "host_support.h"

namespace {

// The panel text is parsed from memory, with the titles ahead of the windows they name, so a title
// has to be kept until its section turns up. The [Views] section at the end must be accepted
// without adding a window, which the count of two checks.
TEST(PanelConfig, ReadsWindowsTitlesAndGaugeLines) {
    host::PanelConfig panel = host_test::panel_from(
        "// comment\n[Window Titles]\nWindow00=Main\nWindow01=Radio\n\n[Window00]\nsize_mm=1024,768\nposition=7\n"
        "visible=1\nident=MAIN\nfile=background.bmp\ngauge00=flightdeck!FLOOD_SW, 10, 20\n"
        "gauge01=flightdeck!N2E1, 1, 2, 150, 120, 3, rest\ngauge02=flightdeck!GPWS, 5, 6, , , 2\n"
        "[Window01]\nvisible=0\n[Views]\nVIEW_FORWARD_DIR=0,0,0\n");
    ASSERT_EQ(panel.windows.size(), 2u);
    const host::PanelWindow& main = panel.windows[0];
    EXPECT_EQ(main.title, "Main");
    EXPECT_EQ(main.width_mm, 1024);
    EXPECT_EQ(main.position, 7);
    EXPECT_TRUE(main.visible);
    EXPECT_EQ(main.ident, "MAIN");
    ASSERT_EQ(main.gauges.size(), 3u);
    EXPECT_EQ(main.gauges[0].gauge, "FLOOD_SW");
    // A gauge line that stops after x and y leaves its size at 0.
    EXPECT_EQ(main.gauges[0].w, 0);
    EXPECT_EQ(main.gauges[1].w, 150);
    EXPECT_EQ(main.gauges[1].h, 120);
    // Everything after the height is one string, commas included: "150, 120, 3, rest" gives w 150,
    // h 120 and parameters "3, rest".
    EXPECT_EQ(main.gauges[1].parameters, "3, rest");
    // Empty width and height fields still hold their places, so the 2 after them is read as
    // parameters and not as a width.
    EXPECT_EQ(main.gauges[2].parameters, "2");
    EXPECT_EQ(main.gauges[2].line, 14);
    EXPECT_EQ(panel.windows[1].title, "Radio");
    EXPECT_FALSE(panel.windows[1].visible);
}

TEST(PanelConfig, MalformedLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[Window00\n", "cfg:1: section header without ']'"},
        {"visible=1\n", "cfg:1: key outside a section"},
        {"[Window00]\njust words\n", "cfg:2: expected key=value"},
        {"[Window00]\ngauge00=FLOOD_SW, 1, 2\n", "cfg:2: expected module!GAUGE"},
        {"[Window00]\ngauge00=m!G, 1\n", "cfg:2: a gauge needs x and y"},
        {"[Window00]\ngauge00=m!G, 1, 2, wide\n", "cfg:2: width must be a whole number"},
        {"[Window00]\nvisible=yes\n", "cfg:2: visible needs 0 or 1"},
        {"[Window00]\nsize_mm=10\n", "cfg:2: size_mm needs two whole numbers"},
        {"[Window00]\n[window0]\n", "cfg:2: window 0 defined twice"},
        {"[Window Titles]\nMain=x\n", "cfg:2: expected WindowNN=title"},
    };
    // Each text gets a fresh panel and error, so nothing carries over between cases. The expected
    // string is only a part of the message: "cfg:2:" matches the end of the "panel.cfg" passed in
    // plus the line number.
    for (const Case& c : cases) {
        host::PanelConfig panel;
        std::string error;
        EXPECT_FALSE(host::parse_panel_config(c.text, "panel.cfg", panel, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    host::PanelConfig panel;
    std::string error;
    EXPECT_FALSE(host::read_panel_config("/nonexistent/panel.cfg", panel, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

// Each variant places its own engine, thrust-reverser and water-injection gauges, so every
// gauge is placed by one panel or the other.
TEST(PanelConfig, ShippedPanelsParseAndPlaceEveryGaugeTheModuleHas) {
    host::ModuleLibrary module;
    std::string error;
    ASSERT_TRUE(module.load(MODULE_LIBRARY, error)) << error;
    // The union of both variants' gauges; a gauge placed on both panels, or several times on one,
    // counts once.
    std::set<std::string> placed;
    for (const char* variant : {"turbofan", "turbojet"}) {
        host::PanelConfig panel;
        ASSERT_TRUE(host::read_panel_config(std::string(SOURCE_ROOT) + "/aircraft/" + variant + "/panel/panel.cfg", panel, error))
            << error;
        for (const host::PanelWindow& window : panel.windows)
            for (const host::PanelGaugeLine& line : window.gauges) placed.insert(line.gauge);
    }
    // The comparison is by exact name and goes from the module to the panels.
    for (GaugeHeader* gauge : module.gauges()) EXPECT_TRUE(placed.count(gauge->name)) << gauge->name;
}

TEST(ModuleLoading, RefusesWhatIsNotTheModule) {
    host::ModuleLibrary module;
    std::string error;
    EXPECT_FALSE(module.load("/nonexistent/libflightdeck.so", error));
    EXPECT_NE(error.find("no such module file"), std::string::npos);
    TemporaryFolder dir{"host_test"};
    EXPECT_FALSE(module.load(dir.write("fake.so", "not a library"), error));
    EXPECT_NE(error.find("cannot be loaded"), std::string::npos);
    // This one gets past the file and loading checks and is refused for the version in its
    // Linkage.
    EXPECT_FALSE(module.load(MISMATCHED_LIBRARY, error));
    EXPECT_NE(error.find(std::string(MISMATCHED_LIBRARY) + ": Linkage host version is 0x800, expected 0x900"),
              std::string::npos)
        << error;
    // The same object has now failed three times; it must hold no module and still be able to load
    // a good one.
    EXPECT_FALSE(module.loaded());
    ASSERT_TRUE(module.load(MODULE_LIBRARY, error)) << error;
    EXPECT_EQ(module.name(), "flightdeck");
    // Lookup ignores case: panel lines write this gauge as FLOOD_SW.
    EXPECT_NE(module.find_gauge("flood_sw"), nullptr);
}

}  // namespace
