// The mouse: hit test of nested regions and overlapping areas, key-event areas sent by the
// host, repeat while held, move and release where the area's bits ask for them.
#include "host/mouse.h"

#include "host_support.h"

namespace {

using host::hit_test;

MouseRect parent(int x, int y, int w, int h) { return {MOUSE_PARENT, x, y, w, h, CURSOR_NONE, 0, 0, nullptr, nullptr}; }
MouseRect child(int x, int y, int w, int h, std::uint32_t event = 0) {
    return {MOUSE_CHILD, x, y, w, h, CURSOR_HAND, MOUSE_LEFT_PRESS, event, nullptr, nullptr};
}
MouseRect tooltip(const Tooltip* t) { return {MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, nullptr, t}; }
MouseRect end_parent() { return {MOUSE_END_PARENT, 0, 0, 0, 0, CURSOR_NONE, 0, 0, nullptr, nullptr}; }
MouseRect end() { return {MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, nullptr, nullptr}; }

const Tooltip outer_tip = {"outer", 0, nullptr};
const Tooltip inner_tip = {"inner", 0, nullptr};

// Whole gauge with a tooltip; two overlapping areas; a nested region at (100, 50) holding an
// area at (10, 10) inside it and a region nested once more.
const MouseRect nested[] = {
    parent(0, 0, 0, 0),  tooltip(&outer_tip), child(0, 0, 20, 20, 0x10001), child(10, 10, 20, 20, 0x10002),
    parent(100, 50, 60, 60), tooltip(&inner_tip), child(10, 10, 10, 10, 0x10003),
    parent(30, 30, 20, 20), child(0, 0, 5, 5, 0x10004), end_parent(), end_parent(), end_parent(), end(),
};

// The clock's outer region is offset: its areas are relative to (1, 13).
const MouseRect clock_like[] = {parent(1, 13, 270, 257), tooltip(&outer_tip), child(1, 213, 39, 57, 0x10079),
                                child(202, 13, 51, 48, 0x1007D), end_parent(), end()};

TEST(HitTest, FindsTheFirstContainingAreaInStoredOrder) {
    struct Case {
        int x, y;
        std::uint32_t event;  // 0: no area
        int origin_x, origin_y;
        const char* tip;
    } cases[] = {
        {5, 5, 0x10001, 0, 0, "outer"},
        {15, 15, 0x10001, 0, 0, "outer"},  // overlap: the first area wins
        {25, 25, 0x10002, 10, 10, "outer"},
        {112, 62, 0x10003, 110, 60, "inner"},  // child box relative to its region
        {131, 81, 0x10004, 130, 80, "inner"},  // nested twice
        {105, 55, 0, 0, 0, "inner"},           // inside the region, in no area
        {12, 62, 0, 0, 0, "outer"},            // the nested area's box taken from the gauge corner is not an area
        {300, 300, 0, 0, 0, "outer"},
    };
    for (const Case& c : cases) {
        host::MouseHit hit = hit_test(nested, c.x, c.y);
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        ASSERT_EQ(hit.area != nullptr ? hit.area->key_event : 0u, c.event);
        if (hit.area != nullptr) {
            EXPECT_EQ(hit.origin_x, c.origin_x);
            EXPECT_EQ(hit.origin_y, c.origin_y);
        }
        ASSERT_NE(hit.tooltip, nullptr);
        EXPECT_STREQ(hit.tooltip->text, c.tip);
    }
}

TEST(HitTest, OffsetOuterRegionMovesItsAreasAndBoundsThem) {
    EXPECT_EQ(hit_test(clock_like, 2 + 5, 13 + 213 + 5).area->key_event, 0x10079u);
    EXPECT_EQ(hit_test(clock_like, 1 + 202, 13 + 13).area->key_event, 0x1007Du);
    EXPECT_EQ(hit_test(clock_like, 5, 213 + 5).area, nullptr);  // the stored box without the region offset
    EXPECT_EQ(hit_test(clock_like, 0, 0).tooltip, nullptr);     // outside the outer region
}

TEST(HitTest, MalformedListsEndSafely) {
    const MouseRect no_end[] = {parent(0, 0, 0, 0), child(0, 0, 5, 5, 0x10001), end_parent(), end_parent(),
                                {99, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr}};
    EXPECT_EQ(hit_test(no_end, 1, 1).area->key_event, 0x10001u);
    EXPECT_EQ(hit_test(nullptr, 1, 1).area, nullptr);
    EXPECT_EQ(host::list_mouse_areas(no_end).size(), 2u);
}

class ProbeDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        host::SimulatorOptions options = host_test::options_in(dir, PROBE_LIBRARY);
        options.repeat_frames = 3;
        std::string error;
        ASSERT_TRUE(sim.start(options, host_test::panel_from(host_test::one_window("gauge00=probe_gauges!PROBE, 0, 0\n")),
                              error))
            << error;
    }
    std::vector<host::KeyEventRecord> since(std::size_t mark) const {
        return {sim.key_events().begin() + static_cast<std::ptrdiff_t>(mark), sim.key_events().end()};
    }
    TemporaryFolder dir{"host_test"};
    host::Simulator sim;
    std::string error;
};

TEST_F(ProbeDispatch, PressRepeatsWhileHeldAndReleasesWhereAsked) {
    std::size_t mark = sim.key_events().size();
    ASSERT_TRUE(sim.press("PROBE", 3, 4, error)) << error;
    sim.run_frames(7);  // repeats at 3 and 6 frames after the press
    sim.release();
    std::vector<host::KeyEventRecord> events = since(mark);
    std::vector<std::uint32_t> bits, positions;
    for (const auto& e : events) {
        if (e.event == 0x1F200) bits.push_back(e.value);
        if (e.event == 0x1F201) positions.push_back(e.value);
    }
    EXPECT_EQ(bits, (std::vector<std::uint32_t>{MOUSE_LEFT_PRESS, MOUSE_REPEAT, MOUSE_REPEAT, MOUSE_LEFT_RELEASE}));
    EXPECT_EQ(positions, (std::vector<std::uint32_t>(4, 3004u)));  // area-relative position
}

TEST_F(ProbeDispatch, KeyEventAreaIsSentByTheHostAndNestedAreasGetTheirOwnPosition) {
    std::size_t mark = sim.key_events().size();
    ASSERT_TRUE(sim.press("PROBE", 12, 12, error));  // second, overlapping area: only the key event
    sim.release();
    auto events = since(mark);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, 0x10106u);
    EXPECT_EQ(events[0].source, "host");
    EXPECT_TRUE(sim.aircraft().autopilot.heading_hold);

    mark = sim.key_events().size();
    ASSERT_TRUE(sim.press("PROBE", 47, 48, error));  // nested region at (40, 40), area at (5, 5)
    ASSERT_TRUE(sim.move(52, 50, error));
    sim.run_frames(6);  // no repeat bit: nothing more
    sim.release();      // no release bit: nothing
    events = since(mark);
    std::vector<std::uint32_t> bits, positions;
    for (const auto& e : events) {
        if (e.event == 0x1F400) bits.push_back(e.value);
        if (e.event == 0x1F401) positions.push_back(e.value);
    }
    EXPECT_EQ(bits, (std::vector<std::uint32_t>{MOUSE_LEFT_PRESS, MOUSE_MOVE}));
    EXPECT_EQ(positions, (std::vector<std::uint32_t>{2003u, 7005u}));
}

TEST_F(ProbeDispatch, ClicksOutsideEveryAreaAndMovesWithoutAButtonDoNothing) {
    std::size_t mark = sim.key_events().size();
    EXPECT_TRUE(sim.press("PROBE", 90, 90, error));
    sim.release();
    EXPECT_EQ(since(mark).size(), 0u);
    EXPECT_FALSE(sim.move(1, 1, error));
    EXPECT_FALSE(sim.press("NOPE", 1, 1, error));
    EXPECT_NE(error.find("NOPE"), std::string::npos);
}

TEST_F(ProbeDispatch, TooltipUsesTheArgumentCallbacks) {
    sim.aircraft().ias_kt = 150.4;
    std::string text;
    ASSERT_TRUE(sim.tooltip_at("PROBE", 1, 1, text, error));
    EXPECT_EQ(text, "Probe (300 knots, 100%)");
}

}  // namespace
