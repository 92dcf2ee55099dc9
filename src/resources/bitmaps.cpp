#include "resources/bitmaps.h"

#include <iterator>

namespace {

constexpr std::uint32_t WHITE = 0xF0F0F0;
constexpr std::uint32_t AMBER = 0xFFB000;
constexpr std::uint32_t RED = 0xE02020;
constexpr std::uint32_t ORANGE = 0xFF7A00;
constexpr std::uint32_t ECHO_LIGHT = 0x3AB83A;  // the radar's phosphor: dim green light returns
constexpr std::uint32_t ECHO_HEAVY = 0xB8FF9A;  // and bright, nearly white heavy ones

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
    {16768, 42, 42, BITMAP_LAMP_DARK, "BELOW_GS", "below-glideslope light, dark", "BELOW\nG/S", AMBER, 0, 0, 0},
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

    // ---- weather radar and transponder control panel
    {20480, 150, 140, BITMAP_RADAR_CONTROLS, "radartc", "radar and transponder control panel", nullptr, 0, 0, 0, 0},
    {20608, 150, 140, BITMAP_LIT_OVERLAY, "radartc", "radar and transponder control panel, lit", nullptr, 0, 0, 0,
     20480},
    {20736, 10, 126, BITMAP_DRUM_STRIP, "radartc", "transponder code digit strip, 8 down to 0", nullptr, WHITE, 10,
     14, 0},
    {20768, 48, 36, BITMAP_ROTARY_POSITION, "radartc", "transponder function knob at STBY", "STBY", 0, 0, 0, 0},
    {20769, 48, 36, BITMAP_ROTARY_POSITION, "radartc", "transponder function knob at ON", "ON", 0, 0, 0, 0},
    {20770, 48, 36, BITMAP_ROTARY_POSITION, "radartc", "transponder function knob at ALT", "ALT", 0, 0, 0, 0},
    {20784, 48, 36, BITMAP_LIT_OVERLAY, "radartc", "transponder function knob at STBY, lit", nullptr, 0, 0, 0, 20768},
    {20785, 48, 36, BITMAP_LIT_OVERLAY, "radartc", "transponder function knob at ON, lit", nullptr, 0, 0, 0, 20769},
    {20786, 48, 36, BITMAP_LIT_OVERLAY, "radartc", "transponder function knob at ALT, lit", nullptr, 0, 0, 0, 20770},
    {24592, 52, 52, BITMAP_ROTARY_POSITION, "radartc", "radar range/mode selector at OFF", "OFF", 0, 0, 0, 0},
    {24593, 52, 52, BITMAP_ROTARY_POSITION, "radartc", "radar range/mode selector at STBY", "STBY", 0, 0, 0, 0},
    {24594, 52, 52, BITMAP_ROTARY_POSITION, "radartc", "radar range/mode selector at 20 nm", "20", 0, 0, 0, 0},
    {24595, 52, 52, BITMAP_ROTARY_POSITION, "radartc", "radar range/mode selector at 50 nm", "50", 0, 0, 0, 0},
    {24596, 52, 52, BITMAP_ROTARY_POSITION, "radartc", "radar range/mode selector at 150 nm", "150", 0, 0, 0, 0},
    {24608, 24, 24, BITMAP_KNOB, "radartc", "antenna tilt knob", nullptr, 0, 0, 0, 0},
    {24624, 14, 14, BITMAP_KNOB, "radartc", "radar gain knob", nullptr, 0, 0, 0, 0},

    // ---- weather radar display
    {24576, 166, 168, BITMAP_RADAR_SCREEN, "radar", "display bezel around the screen glass", "WEATHER RADAR", 0, 0, 0,
     0},
    {24584, 166, 168, BITMAP_SCREEN_LIGHTING, "radar", "panel lighting of the bezel's legends", nullptr, 0, 0, 0,
     24576},
    {24848, 256, 256, BITMAP_ECHO_TEXTURE, "radar", "heavy echo patterns, levels 1 to 4", nullptr, ECHO_HEAVY, 34, 13,
     0},
    {24864, 256, 256, BITMAP_ECHO_TEXTURE, "radar", "heavy echo patterns, levels 5 to 8", nullptr, ECHO_HEAVY, 34, 13,
     0},
    {24880, 256, 256, BITMAP_ECHO_TEXTURE, "radar", "light echo patterns, levels 1 to 4", nullptr, ECHO_LIGHT, 34, 13,
     0},
    {24896, 256, 256, BITMAP_ECHO_TEXTURE, "radar", "light echo patterns, levels 5 to 8", nullptr, ECHO_LIGHT, 34, 13,
     0},
    {25088, 128, 122, BITMAP_SCREEN_SHADE, "radar", "screen shade of intensity 1, the darkest", nullptr, 0, 0, 0, 0},
    {25104, 128, 122, BITMAP_SCREEN_SHADE, "radar", "screen shade of intensity 2", nullptr, 0, 0, 0, 0},
    {25120, 128, 122, BITMAP_SCREEN_SHADE, "radar", "screen shade of intensity 3", nullptr, 0, 0, 0, 0},
    {25136, 128, 122, BITMAP_SCREEN_SHADE, "radar", "screen shade of intensity 4", nullptr, 0, 0, 0, 0},
    {25152, 128, 122, BITMAP_SCREEN_SHADE, "radar", "screen shade of intensity 5, the lightest", nullptr, 0, 0, 0, 0},
    {25216, 128, 130, BITMAP_RANGE_LINES, "radar", "range lines, faintest", nullptr, ECHO_LIGHT, 0, 0, 0},
    {25217, 128, 130, BITMAP_RANGE_LINES, "radar", "range lines, brightness 1", nullptr, ECHO_LIGHT, 0, 0, 0},
    {25218, 128, 130, BITMAP_RANGE_LINES, "radar", "range lines, brightness 2", nullptr, ECHO_LIGHT, 0, 0, 0},
    {25219, 128, 130, BITMAP_RANGE_LINES, "radar", "range lines, brightness 3", nullptr, ECHO_LIGHT, 0, 0, 0},
    {25220, 128, 130, BITMAP_RANGE_LINES, "radar", "range lines, brightness 4", nullptr, ECHO_LIGHT, 0, 0, 0},
    {25221, 128, 130, BITMAP_RANGE_LINES, "radar", "range lines, brightest", nullptr, ECHO_LIGHT, 0, 0, 0},
    {25232, 22, 22, BITMAP_KNOB, "radar", "range-lines intensity knob", nullptr, 0, 0, 0, 0},
    {25248, 22, 22, BITMAP_KNOB, "radar", "echo intensity knob", nullptr, 0, 0, 0, 0},
    {25264, 164, 50, BITMAP_PLACARD, "radar", "unserviceable placard", "CAUTION:\nUNSERVICEABLE", RED, 0, 0, 0},
};

const int BITMAP_COUNT = static_cast<int>(std::size(BITMAPS));

const BitmapInfo* find_bitmap(std::int32_t id) {
    for (const BitmapInfo& row : BITMAPS) {
        if (row.id == id) return &row;
    }
    return nullptr;
}
