// The speed-index knobs of ASI and ZIRK_ASI and the chain SPEED_INDEX1..4.
#include <array>
#include <ostream>

#include "airdata/gauge_probe.h"
#include "support/case_names.h"

namespace {

// main, index 1, 2, 3, 4
using Indices = std::array<std::int32_t, 5>;

// Takes all five values at once, so that a comparison also catches an index that moved when it
// should not have. The order has to match set_indices, which the tables rely on for their before
// and after columns.
Indices indices() { return {SPEED_INDEX_MAIN, SPEED_INDEX1, SPEED_INDEX2, SPEED_INDEX3, SPEED_INDEX4}; }
void set_indices(const Indices& values) {
    SPEED_INDEX_MAIN = values[0];
    SPEED_INDEX1 = values[1];
    SPEED_INDEX2 = values[2];
    SPEED_INDEX3 = values[3];
    SPEED_INDEX4 = values[4];
}

// One click on a knob area. The area is found by its exact x, y, width and height, so a moved or
// resized area on the panel needs its rows changed too.
struct KnobCase {
    const char* what;
    const char* gauge;
    Box area;
    std::int32_t cursor;
    Indices before;
    Indices after;
};
// The gauge name is needed to tell rows apart: "main stops at 40" and "index 1 lowered" occur for
// both gauges.
std::ostream& operator<<(std::ostream& out, const KnobCase& c) { return out << c.gauge << ": " << c.what; }

// Lowering takes 1 off the index turned, down to 40. A lower neighbour only 2 below it moves down
// by 2, and this runs on down the chain: 100, 102, 104, 106 with index 4 lowered becomes 98, 100,
// 102, 105. With 90, 102, 104 and index 3 lowered, index 2 goes to 100 and index 1 stays, having
// room. The limit of 40 holds for the index turned but not for those pushed, and the push happens
// even when the turned index is held. Raising moves a single index and leaves the spacing alone.
const KnobCase KNOB_CASES[] = {
    // ASI main index
    {"main lowered", "ASI", {9, 214, 28, 57}, CURSOR_DOWN, {114, 100, 103, 106, 109}, {113, 100, 103, 106, 109}},
    {"main stops at 40", "ASI", {9, 214, 28, 57}, CURSOR_DOWN, {40, 100, 103, 106, 109}, {40, 100, 103, 106, 109}},
    {"main raised to 400", "ASI", {37, 214, 28, 57}, CURSOR_UP, {399, 100, 103, 106, 109}, {400, 100, 103, 106, 109}},
    {"main stops at 400", "ASI", {37, 214, 28, 57}, CURSOR_UP, {400, 100, 103, 106, 109}, {400, 100, 103, 106, 109}},
    {"main at 300 raised", "ASI", {37, 214, 28, 57}, CURSOR_UP, {300, 100, 103, 106, 109}, {301, 100, 103, 106, 109}},
    // ASI chain: lowering
    {"index 1 lowered", "ASI", {193, 5, 20, 40}, CURSOR_DOWN, {114, 100, 103, 106, 109}, {114, 99, 103, 106, 109}},
    {"index 1 stops at 40", "ASI", {193, 5, 20, 40}, CURSOR_DOWN, {114, 40, 42, 106, 109}, {114, 40, 42, 106, 109}},
    {"index 2 lowered with room",
     "ASI",
     {233, 45, 20, 40},
     CURSOR_DOWN,
     {114, 100, 103, 106, 109},
     {114, 100, 102, 106, 109}},
    {"index 2 at 42 pushes index 1 from 40 to 38",
     "ASI",
     {233, 45, 20, 40},
     CURSOR_DOWN,
     {114, 40, 42, 60, 70},
     {114, 38, 41, 60, 70}},
    {"index 2 held at 40 still pushes index 1",
     "ASI",
     {233, 45, 20, 40},
     CURSOR_DOWN,
     {114, 38, 40, 60, 70},
     {114, 36, 40, 60, 70}},
    {"index 3 pushes 2 and then 1",
     "ASI",
     {233, 202, 20, 35},
     CURSOR_DOWN,
     {114, 100, 102, 104, 109},
     {114, 98, 100, 103, 109}},
    {"index 3 pushes 2 only while 1 has room",
     "ASI",
     {233, 202, 20, 35},
     CURSOR_DOWN,
     {114, 90, 102, 104, 109},
     {114, 90, 100, 103, 109}},
    {"index 4 cascades through the whole chain",
     "ASI",
     {193, 237, 20, 35},
     CURSOR_DOWN,
     {114, 100, 102, 104, 106},
     {114, 98, 100, 102, 105}},
    {"index 4 at 40 held, the chain pushed below 40",
     "ASI",
     {193, 237, 20, 35},
     CURSOR_DOWN,
     {114, 34, 36, 38, 40},
     {114, 32, 34, 36, 40}},
    {"an index pushed below 40 is not raised by its lower knob",
     "ASI",
     {233, 202, 20, 35},
     CURSOR_DOWN,
     {114, 35, 37, 39, 50},
     {114, 33, 35, 39, 50}},
    // ASI chain: raising moves only the index raised
    {"index 1 raised up to index 2",
     "ASI",
     {213, 5, 20, 40},
     CURSOR_UP,
     {114, 102, 103, 106, 109},
     {114, 103, 103, 106, 109}},
    {"index 2 raised", "ASI", {253, 45, 20, 40}, CURSOR_UP, {114, 100, 103, 106, 109}, {114, 100, 104, 106, 109}},
    {"index 3 raised to 400",
     "ASI",
     {253, 202, 20, 35},
     CURSOR_UP,
     {114, 100, 103, 399, 401},
     {114, 100, 103, 400, 401}},
    {"index 3 stops at 400",
     "ASI",
     {253, 202, 20, 35},
     CURSOR_UP,
     {114, 100, 103, 400, 402},
     {114, 100, 103, 400, 402}},
    {"index 4 pushed to 402 stays there when raised",
     "ASI",
     {213, 237, 20, 35},
     CURSOR_UP,
     {114, 100, 103, 400, 402},
     {114, 100, 103, 400, 402}},
    // ZIRK_ASI: the main index has its own limit, the chain the same actions
    {"main at 300 lowered",
     "ZIRK_ASI",
     {232, 257, 30, 49},
     CURSOR_DOWN,
     {300, 100, 103, 106, 109},
     {299, 100, 103, 106, 109}},
    {"main at 300 not raised",
     "ZIRK_ASI",
     {264, 257, 30, 49},
     CURSOR_UP,
     {300, 100, 103, 106, 109},
     {300, 100, 103, 106, 109}},
    {"main raised to 250",
     "ZIRK_ASI",
     {264, 257, 30, 49},
     CURSOR_UP,
     {249, 100, 103, 106, 109},
     {250, 100, 103, 106, 109}},
    {"main stops at 250",
     "ZIRK_ASI",
     {264, 257, 30, 49},
     CURSOR_UP,
     {250, 100, 103, 106, 109},
     {250, 100, 103, 106, 109}},
    {"main stops at 40",
     "ZIRK_ASI",
     {232, 257, 30, 49},
     CURSOR_DOWN,
     {40, 100, 103, 106, 109},
     {40, 100, 103, 106, 109}},
    {"index 1 lowered", "ZIRK_ASI", {208, 5, 25, 40}, CURSOR_DOWN, {114, 100, 103, 106, 109}, {114, 99, 103, 106, 109}},
    {"index 1 raised", "ZIRK_ASI", {233, 5, 25, 40}, CURSOR_UP, {114, 100, 103, 106, 109}, {114, 101, 103, 106, 109}},
    {"index 2 at 42 pushes index 1 to 38",
     "ZIRK_ASI",
     {248, 45, 25, 40},
     CURSOR_DOWN,
     {114, 40, 42, 60, 70},
     {114, 38, 41, 60, 70}},
    {"index 2 raised", "ZIRK_ASI", {273, 45, 25, 40}, CURSOR_UP, {114, 100, 103, 106, 109}, {114, 100, 104, 106, 109}},
    {"index 3 pushes 2 and 1",
     "ZIRK_ASI",
     {248, 202, 25, 35},
     CURSOR_DOWN,
     {114, 100, 102, 104, 109},
     {114, 98, 100, 103, 109}},
    {"index 3 stops at 400",
     "ZIRK_ASI",
     {273, 202, 25, 35},
     CURSOR_UP,
     {114, 100, 103, 400, 402},
     {114, 100, 103, 400, 402}},
    {"index 4 cascades",
     "ZIRK_ASI",
     {18, 237, 25, 40},
     CURSOR_DOWN,
     {114, 100, 102, 104, 106},
     {114, 98, 100, 102, 105}},
    {"index 4 raised", "ZIRK_ASI", {43, 237, 25, 40}, CURSOR_UP, {114, 100, 103, 106, 109}, {114, 100, 103, 106, 110}},
};

class SpeedIndexKnob : public AirData, public ::testing::WithParamInterface<KnobCase> {};

// Each row starts from reset indices and a host of its own, so clicks do not add up from row to
// row.
TEST_P(SpeedIndexKnob, OneClickMovesTheIndicesAsTabled) {
    const KnobCase& c = GetParam();
    const MouseRect* area = area_at(c.gauge, c.area);
    // A box that matches no child area gives null, and the lines below read through the pointer.
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->cursor, c.cursor);
    // Compared as a whole, so an area that also reacts to another mouse event fails here.
    EXPECT_EQ(area->event_bits, MOUSE_LEFT_PRESS | MOUSE_REPEAT);
    ASSERT_NE(area->function, nullptr);
    // Set just before the click, replacing the load values from SetUp. Several rows start from
    // chains already pushed outside 40..400, such as 34, 36, 38, 40 or an index 4 of 402.
    set_indices(c.before);
    EXPECT_EQ(area->function(0, 0, area->event_bits), 0);
    EXPECT_EQ(indices(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Table, SpeedIndexKnob, ::testing::ValuesIn(KNOB_CASES), CaseName{});

// The chain before and after one pre-update of ASI.
struct PushCase {
    const char* what;
    Indices before;
    Indices after;
};
std::ostream& operator<<(std::ostream& out, const PushCase& c) { return out << c.what; }

// The update goes from index 1 up to 4 and raises each index to at least its predecessor + 2. The
// order matters: from 200, 150, 150, 150 index 2 becomes 202, index 3 then 204 and index 4 then
// 206 in the same pass. Larger gaps are kept, and nothing is lowered. The knobs' limit of 400 does
// not apply, so index 1 at 400 leads to 406 at index 4. The main index takes no part.
const PushCase PUSH_CASES[] = {
    {"ordered chain untouched", {114, 100, 103, 106, 109}, {114, 100, 103, 106, 109}},
    {"exactly 2 apart untouched", {114, 100, 102, 104, 106}, {114, 100, 102, 104, 106}},
    {"index 2 pushed to index 1 + 2", {114, 100, 101, 106, 109}, {114, 100, 102, 106, 109}},
    {"index 3 at 400 pushes index 4 to 402", {114, 100, 103, 400, 109}, {114, 100, 103, 400, 402}},
    {"pushes run up the chain in one pass", {114, 200, 150, 150, 150}, {114, 200, 202, 204, 206}},
    {"main index is independent", {40, 400, 103, 106, 109}, {40, 400, 402, 404, 406}},
};

class AsiUpdatePush : public AirData, public ::testing::WithParamInterface<PushCase> {};

TEST_P(AsiUpdatePush, PreUpdatePushesTheChainUpward) {
    set_indices(GetParam().before);
    GaugeHeader* asi = gauge_named("ASI");
    // Called directly, since evaluating a layer does not send the gauge a service.
    asi->callback(asi, SERVICE_PRE_UPDATE, 0);
    EXPECT_EQ(indices(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, AsiUpdatePush, ::testing::ValuesIn(PUSH_CASES), CaseName{});

TEST_F(AirData, RaisingIndex3To400SetsIndex4To402OnTheNextAsiUpdate) {
    set_indices({114, 100, 103, 399, 401});
    const MouseRect* raise3 = area_at("ASI", {253, 202, 20, 35});
    raise3->function(0, 0, raise3->event_bits);
    // The click itself leaves index 4 alone, even though it is now only 1 above index 3. The
    // spacing is restored by the pre-update below, which gives 400 + 2 = 402.
    EXPECT_EQ(SPEED_INDEX4, 401);
    GaugeHeader* asi = gauge_named("ASI");
    asi->callback(asi, SERVICE_PRE_UPDATE, 0);
    EXPECT_EQ(indices(), (Indices{114, 100, 103, 400, 402}));
}

TEST_F(AirData, OnlyTheAsiPreUpdateOrdersTheChain) {
    // Index 2 is only 1 above index 1, so a service that ordered the chain would turn 101 into 102
    // and show up in the comparison.
    set_indices({114, 100, 101, 106, 109});
    GaugeHeader* asi = gauge_named("ASI");
    GaugeHeader* zirk = gauge_named("ZIRK_ASI");
    for (std::int32_t service : {SERVICE_PRE_INITIALIZE, SERVICE_PRE_DRAW, SERVICE_CONNECT})
        asi->callback(asi, service, 0);
    // ZIRK_ASI works on the same five indices, but its pre-update leaves them as they are; a chain
    // changed by its knobs is put in order by ASI.
    for (std::int32_t service : {SERVICE_PRE_UPDATE, SERVICE_PRE_DRAW}) zirk->callback(zirk, service, 0);
    EXPECT_EQ(indices(), (Indices{114, 100, 101, 106, 109}));
}

// Every index needle of both gauges shows its own index.
TEST_F(AirData, IndexNeedlesFollowTheirIndices) {
    // Five different values, so a needle tied to a neighbouring index reads wrong. The chain is
    // already spaced by 2.
    set_indices({120, 41, 43, 45, 47});
    struct Needle {
        const char* gauge;
        int layer;
        double knots;
    };
    // The layers run against the index numbers: index 4 has the lowest of the four chain layers
    // and index 1 the highest. ZIRK_ASI has its main index on layer 2 and the chain on 3 to 6,
    // where ASI uses layer 1 and layers 4 to 7.
    const Needle needles[] = {
        {"ASI", 1, 120},      {"ASI", 4, 47},      {"ASI", 5, 45},      {"ASI", 6, 43},      {"ASI", 7, 41},
        {"ZIRK_ASI", 2, 120}, {"ZIRK_ASI", 3, 47}, {"ZIRK_ASI", 4, 45}, {"ZIRK_ASI", 5, 43}, {"ZIRK_ASI", 6, 41},
    };
    for (const Needle& n : needles) {
        GaugeElement* element = layer(n.gauge, n.layer);
        ASSERT_NE(element, nullptr) << n.gauge << " " << n.layer;
        EXPECT_EQ(evaluate(element, CHANNEL_NEEDLE), n.knots) << n.gauge << " layer " << n.layer;
    }
}

}  // namespace
