#include "resources/bitmaps.h"

#include <iterator>

namespace {

constexpr std::uint32_t WHITE = 0xF0F0F0;
constexpr std::uint32_t AMBER = 0xFFB000;
constexpr std::uint32_t RED = 0xE02020;
constexpr std::uint32_t ORANGE = 0xFF7A00;
constexpr std::uint32_t BLUE = 0x4A86FF;

}  // namespace

// id, width, height, kind, family, description, legend, colour, window width, window height, base
const BitmapInfo BITMAPS[] = {
    // ---- flood-light switch
    {2384, 54, 54, BITMAP_BACKGROUND, "FLOOD_SW", "switch plate", "FLOOD", 0, 0, 0, 0},
    {2400, 54, 54, BITMAP_SWITCH_POSITION, "FLOOD_SW", "toggle lever down (off)", "OFF", 0, 0, 0, 0},
    {2401, 54, 54, BITMAP_SWITCH_POSITION, "FLOOD_SW", "toggle lever up (on)", "ON", 0, 0, 0, 0},

    // ---- airspeed indicators
    {4096, 272, 282, BITMAP_BACKGROUND, "ASI", "bezel with the index knobs", nullptr, 0, 0, 0, 0},
    {4112, 155, 22, BITMAP_NEEDLE, "ASI", "airspeed pointer", nullptr, WHITE, 0, 0, 0},
    {4128, 155, 22, BITMAP_NEEDLE, "ASI", "maximum allowable speed pointer, red and white stripes", nullptr, RED, 0, 0,
     0},
    {4144, 18, 14, BITMAP_INDEX, "ASI", "main speed index", nullptr, ORANGE, 0, 0, 0},
    {4160, 12, 14, BITMAP_INDEX, "ASI, ZIRK_ASI", "speed bug", nullptr, WHITE, 0, 0, 0},
    {4176, 272, 282, BITMAP_DIAL_FACE, "ASI", "airspeed scale 40 to 400 knots", "KNOTS", 0, 0, 0, 0},
    {4231, 308, 308, BITMAP_DIAL_FACE, "ZIRK_ASI", "bezel and airspeed scale 40 to 400 knots", "KNOTS", 0, 0, 0, 0},
    {4232, 308, 306, BITMAP_DISC, "ZIRK_ASI", "maximum-speed disc, red and white striped sector", nullptr, RED, 292,
     294, 0},
    {4234, 150, 22, BITMAP_NEEDLE, "ZIRK_ASI", "airspeed pointer", nullptr, WHITE, 0, 0, 0},
    {4235, 20, 20, BITMAP_INDEX, "ZIRK_ASI", "main speed index", nullptr, ORANGE, 0, 0, 0},

    // ---- Machmeter
    {4352, 264, 276, BITMAP_BACKGROUND, "MACH", "bezel", nullptr, 0, 0, 0, 0},
    {4368, 152, 20, BITMAP_NEEDLE, "MACH", "Mach pointer", nullptr, WHITE, 0, 0, 0},
    {4384, 264, 276, BITMAP_DIAL_FACE, "MACH", "Mach scale .3 to 1.0", "MACH", 0, 0, 0, 0},

    // ---- vertical speed indicator
    {5120, 276, 274, BITMAP_BACKGROUND, "VSI", "bezel", nullptr, 0, 0, 0, 0},
    {5136, 152, 32, BITMAP_NEEDLE, "VSI", "vertical speed pointer", nullptr, WHITE, 0, 0, 0},
    {5152, 276, 274, BITMAP_DIAL_FACE, "VSI", "vertical speed scale -6000 to 6000 ft/min",
     "VERTICAL SPEED\n1000 FT PER MIN", 0, 0, 0, 0},

    // ---- drum-and-pointer altimeter
    {5376, 272, 272, BITMAP_BACKGROUND, "ALT", "bezel with the pressure-setting knob", nullptr, 0, 0, 0, 0},
    {5392, 153, 24, BITMAP_NEEDLE, "ALT", "hundreds pointer", nullptr, WHITE, 0, 0, 0},
    {5408, 272, 272, BITMAP_DIAL_FACE, "ALT", "hundreds of feet 0 to 9, drum windows", "ALT\nFEET", 0, 0, 0, 0},
    {5424, 40, 1352, BITMAP_TAPE, "ALT", "thousands of feet -500 to 46500", nullptr, WHITE, 40, 36, 0},
    {16400, 12, 180, BITMAP_DRUM_STRIP, "ALT", "pressure-setting drum digits 0 to 9", nullptr, WHITE, 12, 18, 0},

    // ---- radio altimeter
    {10496, 330, 330, BITMAP_BACKGROUND, "RADALT1", "bezel with the decision-height knob and test button", nullptr, 0,
     0, 0, 0},
    {10512, 134, 36, BITMAP_NEEDLE, "RADALT1", "radio altitude pointer", nullptr, WHITE, 0, 0, 0},
    {10528, 140, 20, BITMAP_INDEX, "RADALT1", "decision-height index", nullptr, AMBER, 0, 0, 0},
    {10544, 40, 26, BITMAP_PLATE, "RADALT1", "cover plate over the parked pointer", nullptr, 0, 0, 0, 0},
    {10560, 330, 330, BITMAP_DIAL_FACE, "RADALT1", "radio altitude scale 0 to 3000 ft", "RADIO ALT\nFEET", 0, 0, 0, 0},
    {10576, 36, 36, BITMAP_LAMP_DARK, "RADALT1", "decision-height lamp, dark", "DH", AMBER, 0, 0, 0},
    {10577, 36, 36, BITMAP_LAMP_LIT, "RADALT1", "decision-height lamp, lit", "DH", AMBER, 0, 0, 0},
    {10592, 50, 24, BITMAP_FLAG, "RADALT1", "warning flag", "OFF", RED, 0, 0, 0},

    // ---- true airspeed counter
    {13312, 272, 272, BITMAP_BACKGROUND, "TAS", "bezel", nullptr, 0, 0, 0, 0},
    {13328, 272, 272, BITMAP_DIAL_FACE, "TAS", "face with the counter windows", "TRUE AIRSPEED\nKNOTS", 0, 0, 0, 0},
    {13344, 22, 305, BITMAP_DRUM_STRIP, "TAS", "counter drum digits 0 to 9", nullptr, WHITE, 22, 28, 0},
    {13360, 72, 14, BITMAP_FLAG, "TAS", "low-speed flag over the counter", nullptr, RED, 0, 0, 0},

    // ---- decision-height, glideslope and ground-proximity lights
    {16640, 42, 42, BITMAP_LAMP_DARK, "DH_WARN", "decision height light, dark", "DH", AMBER, 0, 0, 0},
    {16656, 42, 42, BITMAP_LAMP_LIT, "DH_WARN", "decision height light, lit", "DH", AMBER, 0, 0, 0},
    {16768, 42, 42, BITMAP_LAMP_DARK, "BELOW_GS, TRIM_SOUND", "below-glideslope light, dark", "BELOW\nG/S", AMBER, 0, 0,
     0},
    {16784, 42, 42, BITMAP_LAMP_LIT, "BELOW_GS", "below-glideslope light, lit", "BELOW\nG/S", AMBER, 0, 0, 0},
    {17920, 42, 42, BITMAP_LAMP_DARK, "GPWS", "ground proximity light, dark", "PULL\nUP", RED, 0, 0, 0},
    {17936, 42, 42, BITMAP_LAMP_LIT, "GPWS", "ground proximity light, lit", "PULL\nUP", RED, 0, 0, 0},

    // ---- three-pointer altimeter
    {18176, 298, 300, BITMAP_DIAL_FACE, "ALT10", "bezel and face 0 to 9, pressure window, knob", "ALT\n100 FEET", 0, 0,
     0, 0},
    {18192, 170, 14, BITMAP_NEEDLE, "ALT10", "hundreds pointer", nullptr, WHITE, 0, 0, 0},
    {18208, 95, 24, BITMAP_NEEDLE, "ALT10", "thousands pointer", nullptr, WHITE, 0, 0, 0},
    {18224, 192, 120, BITMAP_NEEDLE, "ALT10", "ten-thousands pointer with its rim triangle", nullptr, WHITE, 0, 0, 0},
    {18240, 300, 300, BITMAP_DISC, "ALT10", "pressure scale 28.1 to 31.5 inHg", nullptr, WHITE, 46, 46, 0},

    // ---- autopilot panel
    {12288, 598, 152, BITMAP_BACKGROUND, "AUTOPILOT1", "panel plate with the position names and the turn-knob scale",
     nullptr, 0, 0, 0, 0},
    {12304, 598, 152, BITMAP_LIT_OVERLAY, "AUTOPILOT1", "panel plate lit", nullptr, 0, 0, 0, 12288},
    {12320, 112, 102, BITMAP_NEEDLE, "AUTOPILOT1", "turn knob with its pointer", nullptr, WHITE, 0, 0, 0},
    {12336, 90, 130, BITMAP_SELECTOR, "AUTOPILOT1", "servo lever at OFF", "OFF", 0, 0, 0, 0},
    {12337, 90, 130, BITMAP_SELECTOR, "AUTOPILOT1", "servo lever at YAW DAMPER", "YAW DAMPER", 0, 0, 0, 0},
    {12338, 90, 130, BITMAP_SELECTOR, "AUTOPILOT1", "servo lever at AUTO PILOT", "AUTO PILOT", 0, 0, 0, 0},
    {12352, 24, 700, BITMAP_TAPE, "AUTOPILOT1", "vertical-speed wheel, 6000 ft/min climb to 6000 descend", nullptr,
     WHITE, 24, 100, 0},
    {12353, 32, 112, BITMAP_MASK, "AUTOPILOT1", "plate with the wheel's slot", nullptr, 0, 24, 100, 0},
    {12368, 82, 50, BITMAP_SELECTOR, "AUTOPILOT1", "nav selector at INS", "INS", 0, 0, 0, 0},
    {12369, 82, 50, BITMAP_SELECTOR, "AUTOPILOT1", "nav selector at EXT NAV", "EXT NAV", 0, 0, 0, 0},
    {12370, 82, 50, BITMAP_SELECTOR, "AUTOPILOT1", "nav selector at HDG SEL", "HDG SEL", 0, 0, 0, 0},
    {12371, 82, 50, BITMAP_SELECTOR, "AUTOPILOT1", "nav selector at TURN KNOB", "TURN KNOB", 0, 0, 0, 0},
    {12372, 82, 50, BITMAP_SELECTOR, "AUTOPILOT1", "nav selector at LOC VOR", "LOC VOR", 0, 0, 0, 0},
    {12373, 82, 50, BITMAP_SELECTOR, "AUTOPILOT1", "nav selector at ILS", "ILS", 0, 0, 0, 0},
    {12384, 80, 40, BITMAP_SELECTOR, "AUTOPILOT1", "pitch selector at MACH HOLD", "MACH HOLD", 0, 0, 0, 0},
    {12385, 80, 40, BITMAP_SELECTOR, "AUTOPILOT1", "pitch selector at IAS HOLD", "IAS HOLD", 0, 0, 0, 0},
    {12386, 80, 40, BITMAP_SELECTOR, "AUTOPILOT1", "pitch selector at VERT SPEED", "VERT SPEED", 0, 0, 0, 0},
    {12387, 80, 40, BITMAP_SELECTOR, "AUTOPILOT1", "pitch selector at G/P EXT", "G/P EXT", 0, 0, 0, 0},
    {12388, 80, 40, BITMAP_SELECTOR, "AUTOPILOT1", "pitch selector at PITCH HOLD", "PITCH HOLD", 0, 0, 0, 0},
    {12400, 30, 14, BITMAP_PLATE, "AUTOPILOT1", "INS label plate", "INS", 0, 0, 0, 0},

    // ---- altitude alerters
    {9728, 400, 122, BITMAP_BACKGROUND, "ALT_SEL", "alerter plate with the selection knob", nullptr, 0, 0, 0, 0},
    {9744, 52, 40, BITMAP_LEGEND, "ALT_SEL", "fixed tens and units after the drums", "00", WHITE, 0, 0, 0},
    {9760, 30, 30, BITMAP_LAMP_LIT, "ALT_SEL", "altitude alert lamp, lit", "ALT", AMBER, 0, 0, 0},
    {9776, 26, 380, BITMAP_DRUM_STRIP, "ALT_SEL", "hundreds drum 0 to 9", nullptr, WHITE, 26, 38, 0},
    {9792, 30, 440, BITMAP_DRUM_STRIP, "ALT_SEL", "thousands drum 0 to 9", nullptr, WHITE, 30, 44, 0},
    {9808, 30, 264, BITMAP_DRUM_STRIP, "ALT_SEL", "ten-thousands drum, hatched blank then 1 to 5", nullptr, WHITE, 30,
     44, 0},
    {10304, 270, 140, BITMAP_BACKGROUND, "ALT_SEL60", "alerter plate with the selection knob", nullptr, 0, 0, 0, 0},
    {10320, 36, 34, BITMAP_LEGEND, "ALT_SEL60", "fixed tens and units after the drums", "00", WHITE, 0, 0, 0},
    {10336, 34, 34, BITMAP_LAMP_LIT, "ALT_SEL60", "altitude alert lamp, lit", "ALT", AMBER, 0, 0, 0},
    {10352, 22, 320, BITMAP_DRUM_STRIP, "ALT_SEL60", "hundreds drum 0 to 9", nullptr, WHITE, 22, 32, 0},
    {10368, 24, 340, BITMAP_DRUM_STRIP, "ALT_SEL60", "thousands drum 0 to 9", nullptr, WHITE, 24, 34, 0},
    {10384, 24, 204, BITMAP_DRUM_STRIP, "ALT_SEL60", "ten-thousands drum, hatched blank then 1 to 5", nullptr, WHITE,
     24, 34, 0},

    // ---- overspeed, altitude and spoiler lights
    {16672, 42, 42, BITMAP_LAMP_DARK, "OVRSPD_WARN", "maximum airspeed light, dark", "MAX\nSPEED", RED, 0, 0, 0},
    {16688, 42, 42, BITMAP_LAMP_LIT, "OVRSPD_WARN", "maximum airspeed light, lit", "MAX\nSPEED", RED, 0, 0, 0},
    {16704, 42, 42, BITMAP_LAMP_DARK, "ALT_WARN", "altitude alert light, dark", "ALT\nWARN", AMBER, 0, 0, 0},
    {16720, 42, 42, BITMAP_LAMP_LIT, "ALT_WARN", "altitude alert light, lit", "ALT\nWARN", AMBER, 0, 0, 0},
    {16736, 42, 42, BITMAP_LAMP_DARK, "SPOILERS_EXT", "speed brakes extended light, dark", "SPOILER\nEXTEND", BLUE, 0,
     0, 0},
    {16752, 42, 42, BITMAP_LAMP_LIT, "SPOILERS_EXT", "speed brakes extended light, lit", "SPOILER\nEXTEND", BLUE, 0,
     0, 0},
};

const int BITMAP_COUNT = static_cast<int>(std::size(BITMAPS));

const BitmapInfo* find_bitmap(std::int32_t id) {
    for (const BitmapInfo& row : BITMAPS) {
        if (row.id == id) return &row;
    }
    return nullptr;
}
