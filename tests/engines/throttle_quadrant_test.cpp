// THROTTLE_QUAD: the thrust lever drag, the lever pictures, the detents and zones and
// their key events, the fuel levers.
#include "engine_fixture.h"

namespace engines_test {
namespace {

constexpr std::int32_t H = 380;  // the height of the quadrant's background

// Gives each test a quadrant that has already been through its pre-initialize, with the key events
// of the set-up forgotten, so exact comparisons of the event list see only what the test caused.
class Quadrant : public Engines {
   protected:
    void SetUp() override {
        Engines::SetUp();
        // The lever areas need the background height that this service stores; without it a press
        // on a thrust lever sends nothing.
        service(quadrant, SERVICE_PRE_INITIALIZE);
        forget_key_events();
    }
    // A press in the lever area of engine 1 at `y` pixels below its top (gauge y = -142 + y).
    void press_lever_1(int y, std::uint32_t bits = MOUSE_LEFT_PRESS) {
        // Calls the area's function directly instead of going through the gauge's hit test, so `y`
        // may lie far outside the area, as it can during a drag.
        const MouseRect* lever_1 = mouse_area(&quadrant, 13);
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_NE(lever_1, nullptr);
        lever_1->function(lever_1->w / 2, y, bits);
    }
    // Layer i above the background.
    GaugeElement* layer(int i) { return child_of(quadrant.root, i); }
    GaugeHeader& quadrant = gauge("THROTTLE_QUAD");
};

// The lever moves less per pixel further down: 16267 to 11000 over pixels 144 to 190 is about 114
// each, 11000 to 2428 over the next 95 about 90, and from there to -4000 about 68. Results are
// held between -4096 and 16383, even for the extreme integers.
TEST_F(Quadrant, ThrustLeverPositionFromThePointerHeight) {
    const struct {
        int y;
        std::int32_t position;
    } cases[] = {
        {0, 16383},       {H * 3765 / 10000, 16383}, {H * 3800 / 10000, 16267}, {H / 2, 11000},
        {H * 3 / 4, 2428}, {H, -4000},               {H + 1, -4059},            {H + 10, -4096},  {10 * H, -4096},
        {-H / 2, 16383},  {-H, 16383},               {-2 * H, 16383},           {2147483647, -4096},
        {-2147483647 - 1, 16383},
    };
    for (const auto& c : cases) {
        forget_key_events();
        press_lever_1(c.y);
        // Key event values are unsigned, so a reverse position such as -4000 is compared as its
        // 32-bit pattern.
        EXPECT_EQ(values_of(0x1011C), std::vector<std::uint32_t>{static_cast<std::uint32_t>(c.position)}) << c.y;
        EXPECT_EQ(thrust_lever_at(c.y, H), c.position) << c.y;
    }
}

TEST_F(Quadrant, ADragMovesTheLeverAsThePointerMoves) {
    press_lever_1(H / 2);
    press_lever_1(0, MOUSE_MOVE);
    press_lever_1(H, MOUSE_MOVE);
    EXPECT_EQ(values_of(0x1011C), (std::vector<std::uint32_t>{11000, 16383, static_cast<std::uint32_t>(-4000)}));
}

// The reset sets the stored height back to 0, and with no height to scale by, a press is dropped
// rather than sent as some position.
TEST_F(Quadrant, ThrustLeversDoNothingBeforeThePreInitialize) {
    EXPECT_EQ(quadrant_height(), H);
    throttle_quadrant_reset();
    EXPECT_EQ(quadrant_height(), 0);
    press_lever_1(H / 2);
    EXPECT_TRUE(host().key_events.empty());
}

// The thrust lever rows press at gauge y 48, which is 190 pixels below the area's top at -142.
// That is half the height of 380, hence 11000 for each of them. Comparing the whole event list
// also shows that a press sends exactly one event.
TEST_F(Quadrant, EveryAreaSendsItsLeversEvent) {
    const struct {
        int x, y;
        std::uint32_t event;
        std::uint32_t value;
    } cases[] = {
        {530, 50, 0x1003B, 0},      {530, 100, 0x100A2, 3275},  {530, 150, 0x100A2, 6551},
        {530, 190, 0x100A2, 9827},  {530, 240, 0x100A2, 13103}, {530, 280, 0x10043, 0},
        {450, 30, 0x10212, 0},      {450, 80, 0x100FA, 16383},  {190, 48, 0x1011C, 11000},
        {240, 48, 0x1011D, 11000},  {270, 48, 0x100A1, 11000},  {300, 48, 0x1011E, 11000},
        {350, 48, 0x1011F, 11000},
    };
    for (const auto& c : cases) {
        forget_key_events();
        press(quadrant, c.x, c.y);
        EXPECT_EQ(host().key_events, (std::vector<fake::KeyEvent>{{c.event, c.value}})) << c.x << "," << c.y;
    }
}

TEST_F(Quadrant, SpeedBrakeTopZoneDisarmsAndRetractsEvenWhenRetracted) {
    token(325) = 0;
    press(quadrant, 450, 5);
    // The vector comparison fixes the order of the two events as well as their number.
    EXPECT_EQ(host().key_events, (std::vector<fake::KeyEvent>{{0x10213, 0}, {0x10211, 0}}));
}

TEST_F(Quadrant, FuelLeverAreasWorkTheirEnginesLevers) {
    const int x_of[] = {190, 230, 330, 370};
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        press(quadrant, x_of[k], 300);
        // The first press opens the lever and the second closes it, sending the mixture event. The
        // neighbour check at k = 3 wraps to engine 1 and so also proves that its second press
        // closed it again.
        EXPECT_EQ(FUEL_LEVER_OPEN[k], 1) << k;
        EXPECT_EQ(FUEL_LEVER_OPEN[(k + 1) % ENGINE_COUNT], 0) << k;
        press(quadrant, x_of[k], 300);
        EXPECT_EQ(count_of(mixture_lean(k)), 1u) << k;
    }
    EXPECT_EQ(host().sound(SOUND_CLICK).plays, 0);  // the quadrant makes no click
}

// The grip shows above -1 and the reverse lever below it, so at exactly -1 both are hidden. Both
// keep following the raw token, while the main lever stops at 0 for negative values and is shown
// throughout.
TEST_F(Quadrant, LeverPicturesFollowTheThrustLever) {
    // Layers 1 to 4 are the reverse levers of engines 4..1, 5 to 8 the grips, 9 to 12 the levers.
    GaugeElement* reverse_1 = layer(4);
    GaugeElement* grip_1 = layer(8);
    GaugeElement* lever_1 = layer(12);
    const struct {
        double token;
        bool reverse_shown;
        bool grip_shown;
        double lever_y;
    } cases[] = {
        {8000, false, true, 8000}, {0, false, true, 0},     {-0.5, false, true, 0},
        {-1, false, false, 0},     {-2, true, false, 0},    {-4096, true, false, 0},
    };
    for (const auto& c : cases) {
        token(128) = c.token;
        EXPECT_DOUBLE_EQ(evaluate(reverse_1, CHANNEL_Y), c.token) << c.token;
        EXPECT_DOUBLE_EQ(evaluate(grip_1, CHANNEL_Y), c.token) << c.token;
        EXPECT_DOUBLE_EQ(evaluate(lever_1, CHANNEL_Y), c.lever_y) << c.token;
        EXPECT_EQ(!element_hidden(reverse_1), c.reverse_shown) << c.token;
        EXPECT_EQ(!element_hidden(grip_1), c.grip_shown) << c.token;
        EXPECT_FALSE(element_hidden(lever_1));
    }
    // The evaluated values above are still unscaled lever positions; this negative factor belongs
    // to the channel and is checked separately.
    EXPECT_DOUBLE_EQ(lever_1->channels[CHANNEL_Y].scale, -0.00823);
}

TEST_F(Quadrant, FuelLeverIconsShowTheStartModelsLevers) {
    // Layers 14 to 17 are the fuel levers of engines 4..1.
    FUEL_LEVER_OPEN[1] = 1;
    // Engine 2 is layer 16 because the layers run from engine 4 down to engine 1. Only
    // FUEL_LEVER_OPEN was set, so the picture follows it and not token 165, which the icon channel
    // also names.
    EXPECT_EQ(evaluate(layer(16)), 1);
    EXPECT_EQ(evaluate(layer(17)), 0);
    EXPECT_EQ(layer(16)->channels[CHANNEL_ICON].token.token, 165);
    EXPECT_TRUE(element_hidden(layer(13)));  // the plate that is never shown
}

}  // namespace
}  // namespace engines_test
