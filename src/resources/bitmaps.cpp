/*
 * Describes the panel bitmaps in one constant table and finds a row of it by numeric id. A row
 * gives size, kind, texts, colour and window, and a nonzero base is the id of another row, which
 * find_bitmap can look up in turn. Rows stand in groups by instrument, not in id order: 16400 sits
 * between 5424 and 5632. One row can serve several instruments, as the digit strip 9792 does, so a
 * change to its size reaches each of them. The data is constant, so lookups need no setup and no
 * order of calls.
 */
#include "resources/bitmaps.h"

#include <iterator>

namespace {

// The colours are packed as red, green, blue from the high byte down, and this one is 240 in each,
// a little below full white. They fill the eighth value of a row; rows that name no colour hold 0,
// which is also how black would be written. In the drum strips the window is as wide as the strip
// and shows a part of its height: 9792 has 400 / 40 = 10 digits, and 9808 has 240 / 40 = 6 cells,
// a blank and 1 to 5. Strip 5952 gives 286 / 26 = 11 though described as 0 to 9, so don't derive
// the digit count this way.
constexpr std::uint32_t WHITE = 0xF0F0F0;
// Red 255, green 176, blue 0. Dark and lit versions of a lamp carry the same colour, so the kind
// tells them apart and not this value: 16640 and 16656 are both amber, 42 by 42 and marked "DH".
// The step from the dark id to the lit one is not fixed either. It is 16 for that pair, but 1 for
// 10576 and 10577, so take both ids from the table instead of adding a constant. Beyond lamps the
// colour also marks the hundreds drum 8464, the reverse thrust lever 9280 and the decision-height
// index 10528.
constexpr std::uint32_t AMBER = 0xFFB000;
// Red 224, green 32, blue 32. Each BITMAP_FLAG row uses it, whether it has a legend such as "GS"
// or none, as with 13360, so a new warning flag should use it too. A row has room for one colour
// only: 4128 and 4232 are described as red and white stripes, but just the red is stored and the
// white has no field. The fuel lever rows 9216 and 9217 are both red, so the colour does not tell
// cut off from open; the id and the legend do.
constexpr std::uint32_t RED = 0xE02020;
// Red 255, green 122, blue 0. It differs from AMBER only in green, 122 against 176, so moving
// either value towards the other makes them hard to tell apart. No lamp row uses it. It goes to
// indexes, bugs and a few pointers, where it separates one marker from another on the same dial:
// on ASI the main speed index 4144 is orange and the speed bug 4160 is white. On GE_N1E1-4 the
// reference marker 17424 and its counter digits 17440 share it, which ties the readout to the
// marker, so change those two rows together.
constexpr std::uint32_t ORANGE = 0xFF7A00;
// Red 48, green 208, blue 80. Lamps and pointers share it, so a new value changes both the
// gear-down lamps 9504, 9520 and 9536 and the glideslope pointers 4656, 13856 and 14688. On some
// instruments it carries the difference between two like parts. The RMI bearing pointers 5648 and
// 5664 are both 186 by 26, and the first is green while the second is yellow. The reverser60e1-4
// lamps 18112 and 18128 are both 19 by 20, with green for deployed and amber for in transit.
constexpr std::uint32_t GREEN = 0x30D050;
// Red 64, green 160, blue 255. Only lights use it, such as external power available, water
// injection, wing slots and speed brakes extended. The slot light has three rows in this colour:
// the plate 18144, the dark light 18160 and the lit one 18161, all 44 by 44 with the legend
// "SLOTS", so neither size, legend nor colour identifies the lit state. The four water injection
// lights take ids 16 apart, 17968 to 18016, whereas the engine valve lights 17296 to 17299 are 1
// apart. The step between engines therefore depends on the group.
constexpr std::uint32_t BLUE = 0x40A0FF;
// Red 255, green 58, blue 26, for the lit segments of the "ins" unit; its warning lamp 28752 uses
// RED. In the letter rows, upper case marks a lit letter and lower case an unlit one. The ids
// count through the states: from 28192, add 1 for N and 2 for S, so 28195 has both lit, and 28208
// does the same for E and W. In the strip 28176 the legend lists the cells from the left, 15
// characters for 300 / 20 = 15 cells. A character added there needs 20 more pixels of width.
constexpr std::uint32_t LED_RED = 0xFF3A1A;
// Red 255, green 200, blue 128, for parts of the "ins" unit under panel lighting. The eight data
// selector positions exist twice, white from 28240 and in this glow from 29008, so the lit id is
// the unlit one plus 768: WIND is 28245 and 29013. Those lit rows have base 0, so the table itself
// does not link them to their unlit partners, and both runs must keep the same order. The lit
// labels 28800 do name a base, 28160, but are only 260 high against its 400, so an overlay need
// not cover its whole base.
constexpr std::uint32_t NIGHT_GLOW = 0xFFC880;
// Red 240, green 208, blue 64. It joins the parts that show the course on both horizontal
// situation indicators: deviation bar 4880 and course pointer 4912 on one, 14608 and 14640 on the
// other. The fifth user is the second RMI bearing pointer, 5664, which has nothing to do with a
// selected course and only needs to differ from the green first pointer. A new value reaches that
// instrument as well. The two course pointers have the same size, 178 by 212, but separate rows,
// so they can be resized one at a time.
constexpr std::uint32_t COURSE_YELLOW = 0xF0D040;
// Red 240, green 64, blue 208. Just two rows use it, the pitch command bar 14096 and the roll
// command bar 14112 of SPERRY_ADI, which sets them off from the orange aircraft symbol 13936 and
// the green pointers of the same instrument. The bars share kind and colour but not shape: the
// pitch bar is 130 wide and 6 high, the roll bar 60 wide and 236 high. Code that handles both
// through their common kind has to take the size from each row.
constexpr std::uint32_t MAGENTA = 0xF040D0;
// Besides the light echo textures 24880 and 24896, the six range-line rows 25216 to 25221 use it.
// Those rows share one colour, so their difference in brightness is not found in this field; the
// id carries it, as id minus 25216, from 0 for the faintest to 5 for the brightest. A change here
// therefore shifts the range lines along with the light echoes. The screen shades next to them
// work differently: their ids are 16 apart, 25088 to 25152 for intensities 1 to 5, and they hold
// no colour.
constexpr std::uint32_t ECHO_LIGHT = 0x3AB83A;  // the radar's phosphor: dim green light returns
// Used by the textures 24848 and 24864 only. The echo rows form a grid of strength and level:
// adding 16 to the id moves from levels 1 to 4 on to levels 5 to 8, and adding 32 moves from heavy
// to light. Light echoes of level 6 are thus in 24848 + 32 + 16 = 24896. The four rows agree in
// size, 256 by 256, and in window, 34 by 13, so one can stand in for another without new
// coordinates. Keep that when editing one of them.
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

    // ---- standby attitude indicator
    {4608, 230, 216, BITMAP_BACKGROUND, "ADI", "case", nullptr, 0, 0, 0, 0},
    {4624, 230, 360, BITMAP_ATTITUDE_SPHERE, "ADI", "attitude ball, 2.5 px a degree", nullptr, 0, 172, 178, 0},
    {4640, 230, 216, BITMAP_BANK_RING, "ADI", "bank ring round the ball", nullptr, WHITE, 172, 178, 0},
    {4656, 14, 16, BITMAP_SCALE_POINTER, "ADI", "glideslope pointer", nullptr, GREEN, 0, 0, 0},
    {4672, 32, 16, BITMAP_FLAG, "ADI", "glideslope warning flag", "GS", RED, 0, 0, 0},
    {4688, 40, 16, BITMAP_FLAG, "ADI", "localizer warning flag", "LOC", RED, 0, 0, 0},
    {4704, 40, 16, BITMAP_FLAG, "ADI", "gyro warning flag", "GYRO", RED, 0, 0, 0},
    {4720, 44, 16, BITMAP_FLAG, "ADI", "steering warning flag", "STEER", RED, 0, 0, 0},
    {4736, 10, 100, BITMAP_UPRIGHT_POINTER, "ADI", "heading-steering pointer", nullptr, ORANGE, 0, 0, 0},

    // ---- horizontal situation indicator
    {4864, 300, 300, BITMAP_BACKGROUND, "HSI", "bezel with the heading and course knobs", nullptr, 0, 0, 0, 0},
    {4880, 300, 300, BITMAP_DEVIATION_BAR, "HSI", "course deviation bar", nullptr, COURSE_YELLOW, 256, 256, 0},
    {4896, 300, 300, BITMAP_COMPASS_CARD, "HSI", "compass card", nullptr, WHITE, 256, 256, 0},
    {4912, 178, 212, BITMAP_COURSE_POINTER, "HSI", "course arrow with the deviation dots", nullptr, COURSE_YELLOW, 0, 0,
     0},
    {4928, 16, 130, BITMAP_HEADING_BUG, "HSI", "heading bug", nullptr, ORANGE, 0, 0, 0},
    {4944, 26, 90, BITMAP_TO_FROM_ARROW, "HSI", "TO/FROM pointer", nullptr, WHITE, 0, 0, 0},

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
    {16400, 12, 180, BITMAP_DRUM_STRIP, "ALT, NAV_CONTROLLER", "drum digits 0 to 9", nullptr, WHITE, 12, 18, 0},

    // ---- radio magnetic indicator and distance indicators
    {5632, 270, 270, BITMAP_BACKGROUND, "RMI", "bezel", nullptr, 0, 0, 0, 0},
    {5648, 186, 26, BITMAP_NEEDLE, "RMI", "bearing pointer 1, single bar", nullptr, GREEN, 0, 0, 0},
    {5664, 186, 26, BITMAP_NEEDLE, "RMI", "bearing pointer 2, double bar", nullptr, COURSE_YELLOW, 0, 0, 0},
    {5680, 270, 270, BITMAP_COMPASS_CARD, "RMI", "compass card", nullptr, WHITE, 230, 228, 0},
    {5696, 48, 48, BITMAP_NEEDLE, "RMI", "source selector knob", nullptr, WHITE, 0, 0, 0},
    {5712, 44, 18, BITMAP_FLAG, "RMI", "warning flag", "OFF", RED, 0, 0, 0},
    {6144, 118, 76, BITMAP_BACKGROUND, "DME1, DME2", "plate", "DME", 0, 0, 0, 0},
    {6160, 118, 76, BITMAP_COUNTER_FACE, "DME1, DME2", "counter windows", "NM", 0, 0, 0, 0},
    {6176, 50, 16, BITMAP_FLAG, "DME1, DME2", "warning flag over the counter", "OFF", RED, 0, 0, 0},
    {6192, 24, 327, BITMAP_DRUM_STRIP, "DME1, DME2", "hundreds and tens drum digits 0 to 9", nullptr, WHITE, 24, 30,
     0},
    {6208, 24, 396, BITMAP_DRUM_STRIP, "DME1, DME2", "units drum digits 0 to 9", nullptr, WHITE, 24, 36, 0},

    // ---- radio tuning panels
    {9792, 26, 400, BITMAP_DRUM_STRIP, "NAV1, NAV2, COM1, COM2, ADF, ADF2, ALT_SEL", "drum digits 0 to 9", nullptr,
     WHITE, 26, 40, 0},
    {9808, 26, 240, BITMAP_DRUM_STRIP, "ADF, ADF2, ALT_SEL", "leading drum: a hatched blank, then 1 to 5", nullptr,
     WHITE, 26, 40, 0},
    {17664, 163, 40, BITMAP_COUNTER_FACE, "NAV1, NAV2, COM1, COM2, ADF, ADF2", "frequency window with the decimal point",
     nullptr, 0, 0, 0, 0},

    // ---- panel clock
    {8960, 272, 284, BITMAP_BACKGROUND, "CLOCK", "case with the hour and minute setting knobs and the seconds button",
     nullptr, 0, 0, 0, 0},
    {8976, 272, 284, BITMAP_DIAL_FACE, "CLOCK", "12-hour dial", nullptr, 0, 0, 0, 0},
    {8992, 78, 22, BITMAP_NEEDLE, "CLOCK", "hour hand", nullptr, WHITE, 0, 0, 0},
    {9008, 112, 22, BITMAP_NEEDLE, "CLOCK", "minute hand", nullptr, WHITE, 0, 0, 0},
    {9024, 154, 14, BITMAP_NEEDLE, "CLOCK", "sweep second hand with its counterweight", nullptr, ORANGE, 0, 0, 0},

    // ---- thrust gauges: EPR (turbofan) and OLD_EPR (turbojet)
    {5888, 332, 348, BITMAP_BACKGROUND, "EPR1-4", "bezel with the target knob", nullptr, 0, 0, 0, 0},
    {5904, 24, 24, BITMAP_INDEX, "EPR1-4, OLD_EPR1-4", "EPR target marker", nullptr, ORANGE, 0, 0, 0},
    {5920, 332, 348, BITMAP_DIAL_FACE, "EPR1-4", "EPR scale 0.8 to 2.4 with the target window", "EPR", 0, 0, 0, 0},
    {5936, 150, 14, BITMAP_NEEDLE, "EPR, OLD_EPR, GE_N1E, GE_N2E", "engine pointer", nullptr, WHITE, 0, 0, 0},
    {5952, 22, 286, BITMAP_DRUM_STRIP, "EPR1-4, OLD_EPR1-4", "EPR counter drum digits 0 to 9", nullptr, WHITE, 22, 26,
     0},
    {5968, 326, 346, BITMAP_BACKGROUND, "OLD_EPR1-4", "bezel with the target knob", nullptr, 0, 0, 0, 0},
    {5984, 300, 306, BITMAP_DIAL_FACE, "OLD_EPR1-4", "EPR scale 1.0 to 3.5 with the EPR and target windows", "EPR", 0,
     0, 0, 0},

    // ---- rotor speed and temperature: N2E, EGT
    {6224, 304, 304, BITMAP_BACKGROUND, "EGT1-4", "bezel", nullptr, 0, 0, 0, 0},
    {6240, 304, 304, BITMAP_DIAL_FACE, "EGT1-4", "face 1: EGT 0 to 1000 degrees C", "EGT\n\u00b0C", 0, 0, 0, 0},
    {6241, 304, 304, BITMAP_DIAL_FACE, "EGT1-4", "face 2: EGT 0 to 10 hundred degrees C", "EGT\n\u00b0C x 100", 0, 0,
     0, 0},
    {6242, 304, 304, BITMAP_DIAL_FACE, "EGT1-4", "face 3: turbine gas temperature 0 to 1000 degrees C",
     "TGT\n\u00b0C", 0, 0, 0, 0},
    {6243, 304, 304, BITMAP_DIAL_FACE, "EGT1-4", "face 4: exhaust temperature 0 to 10 hundred degrees C",
     "EXH TEMP\n\u00b0C x 100", 0, 0, 0, 0},
    {6244, 304, 304, BITMAP_DIAL_FACE, "EGT1-4", "face 5: jet pipe temperature 0 to 1000 degrees C",
     "JPT\n\u00b0C", 0, 0, 0, 0},
    {6245, 304, 304, BITMAP_DIAL_FACE, "EGT1-4", "face 6: turbine outlet temperature 0 to 1000 degrees C",
     "TOT\n\u00b0C", 0, 0, 0, 0},
    {6256, 150, 56, BITMAP_NEEDLE, "EGT1-4", "EGT pointer", nullptr, WHITE, 0, 0, 0},
    {6400, 348, 360, BITMAP_BACKGROUND, "N2E1-4", "bezel", nullptr, 0, 0, 0, 0},
    {6416, 348, 360, BITMAP_DIAL_FACE, "N2E1-4", "face 1: N2 0 to 120 % with the units dial", "N2\n% RPM", 0, 0, 0, 0},
    {6417, 348, 360, BITMAP_DIAL_FACE, "N2E1-4", "face 2: high-pressure rotor 0 to 120 % with the units dial",
     "HP ROTOR\n% RPM", 0, 0, 0, 0},
    {6418, 348, 360, BITMAP_DIAL_FACE, "N2E1-4", "face 3: tachometer 0 to 12 tens of percent with the units dial",
     "TACH\n% RPM x 10", 0, 0, 0, 0},
    {6419, 348, 360, BITMAP_DIAL_FACE, "N2E1-4", "face 4: N2 0 to 120 % every 20 with the units dial",
     "N2 RPM\nPERCENT", 0, 0, 0, 0},
    {6420, 348, 360, BITMAP_DIAL_FACE, "N2E1-4", "face 5: engine speed 0 to 120 % with the units dial",
     "ENGINE\nSPEED %", 0, 0, 0, 0},
    {6432, 40, 10, BITMAP_NEEDLE, "N2E1-4", "units dial pointer", nullptr, WHITE, 0, 0, 0},
    {6448, 140, 14, BITMAP_NEEDLE, "N2E1-4", "N2 pointer", nullptr, WHITE, 0, 0, 0},

    // ---- fuel flow and fuel used, total fuel, total air temperature, low oil pressure
    {8192, 300, 290, BITMAP_BACKGROUND, "FFFU1-4", "bezel", nullptr, 0, 0, 0, 0},
    {8208, 300, 290, BITMAP_DIAL_FACE, "FFFU1-4", "turbofan face, 0 to 12000 lb/h, fuel-used windows",
     "FUEL FLOW\nLB/HR x 1000\n\n\n\n\nFUEL USED LB", 0, 0, 0, 0},
    {8209, 300, 290, BITMAP_DIAL_FACE, "FFFU1-4", "turbojet face, 0 to 18000 lb/h, fuel-used windows",
     "FUEL FLOW\nLB/HR x 1000\n\n\n\n\nFUEL USED LB", 0, 0, 0, 0},
    {8210, 300, 290, BITMAP_DIAL_FACE, "FFFU1-4", "turbofan face, 0 to 6000 kg/h, fuel-used windows",
     "FUEL FLOW\nKG/HR x 1000\n\n\n\n\nFUEL USED KG", 0, 0, 0, 0},
    {8211, 300, 290, BITMAP_DIAL_FACE, "FFFU1-4", "turbojet face, 0 to 9000 kg/h, fuel-used windows",
     "FUEL FLOW\nKG/HR x 1000\n\n\n\n\nFUEL USED KG", 0, 0, 0, 0},
    {8224, 125, 16, BITMAP_NEEDLE, "FFFU1-4", "fuel flow pointer", nullptr, WHITE, 0, 0, 0},
    {8240, 26, 305, BITMAP_DRUM_STRIP, "FFFU1-4, GE_N1E1-4", "counter drum digits 0 to 9", nullptr, WHITE, 26, 28, 0},
    {8272, 304, 304, BITMAP_BACKGROUND, "TAT", "bezel", nullptr, 0, 0, 0, 0},
    {8288, 304, 304, BITMAP_DIAL_FACE, "TAT", "total air temperature scale -70 to +50 degrees C", "TAT\n\u00b0C", 0, 0,
     0, 0},
    {8304, 100, 12, BITMAP_NEEDLE, "TAT", "temperature pointer", nullptr, WHITE, 0, 0, 0},
    {8448, 224, 250, BITMAP_DIAL_FACE, "TOTAL_FUEL", "bezel and face with the four counter windows",
     "TOTAL FUEL x 100\n\nLB", 0, 0, 0, 0},
    {8450, 36, 16, BITMAP_LAMP_LIT, "TOTAL_FUEL", "kilogram label over the pound label", "KG", WHITE, 0, 0, 0},
    {8464, 22, 280, BITMAP_DRUM_STRIP, "TOTAL_FUEL", "hundreds drum digits 0 to 9", nullptr, AMBER, 22, 28, 0},
    {8480, 22, 280, BITMAP_DRUM_STRIP, "TOTAL_FUEL", "counter drum digits 0 to 9", nullptr, WHITE, 22, 28, 0},
    {8704, 135, 30, BITMAP_CONSOLE, "LOWOILPRESS4", "lamp plate with the four low oil pressure lamps unlit", nullptr,
     0, 0, 0, 0},
    {8720, 30, 28, BITMAP_LAMP_LIT, "LOWOILPRESS4", "engine 1 low oil pressure lamp, lit", "OIL\n1", AMBER, 0, 0, 0},
    {8736, 30, 28, BITMAP_LAMP_LIT, "LOWOILPRESS4", "engine 2 low oil pressure lamp, lit", "OIL\n2", AMBER, 0, 0, 0},
    {8752, 30, 28, BITMAP_LAMP_LIT, "LOWOILPRESS4", "engine 3 low oil pressure lamp, lit", "OIL\n3", AMBER, 0, 0, 0},
    {8768, 30, 28, BITMAP_LAMP_LIT, "LOWOILPRESS4", "engine 4 low oil pressure lamp, lit", "OIL\n4", AMBER, 0, 0, 0},
    {13392, 50, 112, BITMAP_CONSOLE, "FU_RESET", "switch plate with its legend", nullptr, 0, 0, 0, 0},

    // ---- turbofan rotor speeds: GE_N1E, GE_N2E
    {17408, 333, 327, BITMAP_DIAL_FACE, "GE_N1E1-4", "bezel and N1 scale 0 to 120 % with the counter windows",
     "N1\n% RPM", 0, 0, 0, 0},
    {17424, 30, 44, BITMAP_INDEX, "GE_N1E1-4", "N1 reference marker", nullptr, ORANGE, 0, 0, 0},
    {17440, 19, 305, BITMAP_DRUM_STRIP, "GE_N1E1-4", "reference counter drum digits 0 to 9", nullptr, ORANGE, 19, 28, 0},
    {17488, 340, 340, BITMAP_DIAL_FACE, "GE_N2E1-4", "bezel and N2 scale 0 to 120 %", "N2\n% RPM", 0, 0, 0, 0},

    // ---- throttle quadrant
    {9216, 30, 130, BITMAP_PEDESTAL_LEVER, "THROTTLE_QUAD", "fuel lever closed (cut off)", "OFF", RED, 0, 0, 0},
    {9217, 30, 130, BITMAP_PEDESTAL_LEVER, "THROTTLE_QUAD", "fuel lever open", "ON", RED, 0, 0, 0},
    {9232, 200, 20, BITMAP_PLATE, "THROTTLE_QUAD", "lever lock plate, never shown", nullptr, 0, 0, 0, 0},
    {9248, 34, 76, BITMAP_PEDESTAL_LEVER, "THROTTLE_QUAD", "thrust lever shaft", nullptr, 0, 0, 0, 0},
    {9264, 30, 84, BITMAP_PEDESTAL_LEVER, "THROTTLE_QUAD", "thrust lever grip", nullptr, 0, 0, 0, 0},
    {9280, 30, 62, BITMAP_PEDESTAL_LEVER, "THROTTLE_QUAD", "reverse thrust lever", nullptr, AMBER, 0, 0, 0},
    {9296, 20, 12, BITMAP_INDEX, "THROTTLE_QUAD", "token 783 index, outer scale", nullptr, WHITE, 0, 0, 0},
    {9312, 36, 40, BITMAP_PEDESTAL_LEVER, "THROTTLE_QUAD", "flap lever knob", nullptr, 0, 0, 0, 0},
    {9328, 44, 20, BITMAP_PEDESTAL_LEVER, "THROTTLE_QUAD", "speed-brake lever knob", nullptr, 0, 0, 0, 0},
    {9344, 20, 12, BITMAP_INDEX, "THROTTLE_QUAD", "token 783 index, inner scale", nullptr, WHITE, 0, 0, 0},
    {9360, 600, 380, BITMAP_CONSOLE, "THROTTLE_QUAD", "pedestal with the lever slots and detent marks", nullptr, 0, 0, 0, 0},

    // ---- engine start switches
    {9984, 160, 56, BITMAP_CONSOLE, "START_SWITCHES", "start switch plate with the engine numbers", nullptr, 0, 0, 0, 0},
    {10000, 30, 40, BITMAP_SELECTOR_POSITION, "START_SWITCHES", "start switch off", "OFF", 0, 0, 0, 0},
    {10001, 30, 40, BITMAP_SELECTOR_POSITION, "START_SWITCHES", "start switch on, no start", "ON", 0, 0, 0, 0},
    {10002, 30, 40, BITMAP_SELECTOR_POSITION, "START_SWITCHES", "start switch starting", "START", 0, 0, 0, 0},

    // ---- marker beacon lights, powered
    {9040, 60, 60, BITMAP_CONSOLE, "OMI", "plate with the outer, middle and inner marker lamps", nullptr, 0, 0, 0, 0},
    {9056, 60, 60, BITMAP_CONSOLE_LAMP_LIT, "OMI", "outer marker lit", nullptr, 0, 0, 0, 0},
    {9057, 60, 60, BITMAP_CONSOLE_LAMP_LIT, "OMI", "middle marker lit", nullptr, 0, 0, 0, 0},
    {9058, 60, 60, BITMAP_CONSOLE_LAMP_LIT, "OMI", "inner marker lit", nullptr, 0, 0, 0, 0},

    // ---- pitot heat selector and starter arming switch (a rotary knob)
    {10064, 70, 70, BITMAP_BACKGROUND, "PITOT, START_ARM", "selector plate with six position marks", nullptr, 0, 0, 0,
     0},
    {10080, 70, 70, BITMAP_SELECTOR_POSITION, "PITOT", "selector knob at off", "OFF", 0, 0, 0, 0},
    {10081, 70, 70, BITMAP_SELECTOR_POSITION, "PITOT", "selector knob at 1", "1", 0, 0, 0, 0},
    {10082, 70, 70, BITMAP_SELECTOR_POSITION, "PITOT, START_ARM", "selector knob at 2 (starter arming off)", "2", 0, 0,
     0, 0},
    {10083, 70, 70, BITMAP_SELECTOR_POSITION, "PITOT, START_ARM", "selector knob at 3 (starter arming on)", "3", 0, 0,
     0, 0},
    {10084, 70, 70, BITMAP_SELECTOR_POSITION, "PITOT", "selector knob at 4", "4", 0, 0, 0, 0},
    {10085, 70, 70, BITMAP_SELECTOR_POSITION, "PITOT", "selector knob at 5", "5", 0, 0, 0, 0},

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

    // ---- pressure gauges: the bezel and needle AIRBRAKE_PRESS and STARTER_PRESS share, the duct pressure face
    {12624, 304, 308, BITMAP_BACKGROUND, "AIRBRAKE_PRESS, STARTER_PRESS", "bezel", nullptr, 0, 0, 0, 0},
    {12656, 150, 20, BITMAP_NEEDLE, "AIRBRAKE_PRESS, STARTER_PRESS", "pressure pointer", nullptr, WHITE, 0, 0, 0},
    {17152, 304, 308, BITMAP_DIAL_FACE, "STARTER_PRESS", "start-air duct pressure scale 0 to 40 psi", "DUCT\nPSI", 0, 0, 0, 0},

    // ---- overhead toggle switches
    {12544, 30, 37, BITMAP_BACKGROUND, "signs, lights, anti-ice, start selector, STALL_TEST", "toggle switch plate",
     nullptr, 0, 0, 0, 0},
    {12560, 30, 37, BITMAP_TOGGLE_POSITION, "signs, lights, anti-ice, start selector, STALL_TEST", "toggle up", nullptr,
     0, 0, 0, 0},
    {12561, 30, 37, BITMAP_TOGGLE_POSITION, "signs, lights, anti-ice, start selector, STALL_TEST", "toggle centre",
     nullptr, 0, 0, 0, 0},
    {12562, 30, 37, BITMAP_TOGGLE_POSITION, "signs, lights, anti-ice, start selector, STALL_TEST", "toggle down",
     nullptr, 0, 0, 0, 0},

    // ---- true airspeed counter
    {13312, 272, 272, BITMAP_BACKGROUND, "TAS", "bezel", nullptr, 0, 0, 0, 0},
    {13328, 272, 272, BITMAP_DIAL_FACE, "TAS", "face with the counter windows", "TRUE AIRSPEED\nKNOTS", 0, 0, 0, 0},
    {13344, 22, 305, BITMAP_DRUM_STRIP, "TAS", "counter drum digits 0 to 9", nullptr, WHITE, 22, 28, 0},
    {13360, 72, 14, BITMAP_FLAG, "TAS", "low-speed flag over the counter", nullptr, RED, 0, 0, 0},

    // ---- overhead lever switches and the emergency lights armed light
    {13568, 25, 61, BITMAP_BACKGROUND, "BATTERYSW, EMERLIGHTS, WINDSHIELD_HEAT, IGNITION_*", "lever switch plate",
     nullptr, 0, 0, 0, 0},
    {13584, 25, 61, BITMAP_LEVER_POSITION, "BATTERYSW, EMERLIGHTS, WINDSHIELD_HEAT, IGNITION_*", "lever up", nullptr, 0,
     0, 0, 0},
    {13585, 25, 61, BITMAP_LEVER_POSITION, "BATTERYSW, EMERLIGHTS, WINDSHIELD_HEAT, IGNITION_*", "lever centre",
     nullptr, 0, 0, 0, 0},
    {13586, 25, 61, BITMAP_LEVER_POSITION, "BATTERYSW, EMERLIGHTS, WINDSHIELD_HEAT, IGNITION_*", "lever down", nullptr,
     0, 0, 0, 0},
    {13616, 36, 36, BITMAP_LAMP_DARK, "EMERWARN", "emergency lights armed light, dark", "EMER\nARMED", AMBER, 0, 0, 0},
    {13632, 36, 36, BITMAP_LAMP_LIT, "EMERWARN", "emergency lights armed light, lit", "EMER\nARMED", AMBER, 0, 0, 0},

    // ---- navigation controller
    {16384, 640, 136, BITMAP_CONTROL_PANEL, "NAV_CONTROLLER", "panel with the labels, knobs and windows", nullptr, 0,
     0, 0, 0},
    {16416, 5, 18, BITMAP_DECIMAL_POINT, "NAV_CONTROLLER", "decimal point", nullptr, WHITE, 0, 0, 0},
    {16432, 81, 40, BITMAP_MODE_KNOB, "NAV_CONTROLLER", "flight-director mode knob at OFF", "OFF", 0, 0, 0, 0},
    {16433, 81, 40, BITMAP_MODE_KNOB, "NAV_CONTROLLER", "flight-director mode knob at F/I", "F/I", 0, 0, 0, 0},
    {16434, 81, 40, BITMAP_MODE_KNOB, "NAV_CONTROLLER", "flight-director mode knob at RADIO AUTO", "RADIO AUTO", 0, 0,
     0, 0},
    {16435, 81, 40, BITMAP_MODE_KNOB, "NAV_CONTROLLER", "flight-director mode knob at RADIO MAN", "RADIO MAN", 0, 0, 0,
     0},
    {16436, 81, 40, BITMAP_MODE_KNOB, "NAV_CONTROLLER", "flight-director mode knob at G/A", "G/A", 0, 0, 0, 0},
    {16448, 24, 144, BITMAP_THUMBWHEEL, "NAV_CONTROLLER", "flight-director pitch-trim wheel", nullptr, WHITE, 24, 84,
     0},

    // ---- decision-height, glideslope and ground-proximity lights
    {16640, 42, 42, BITMAP_LAMP_DARK, "DH_WARN", "decision height light, dark", "DH", AMBER, 0, 0, 0},
    {16656, 42, 42, BITMAP_LAMP_LIT, "DH_WARN", "decision height light, lit", "DH", AMBER, 0, 0, 0},
    {16768, 42, 42, BITMAP_LAMP_DARK, "BELOW_GS, TRIM_SOUND", "below-glideslope light, dark", "BELOW\nG/S", AMBER, 0, 0,
     0},
    {16784, 42, 42, BITMAP_LAMP_LIT, "BELOW_GS", "below-glideslope light, lit", "BELOW\nG/S", AMBER, 0, 0, 0},
    {17920, 42, 42, BITMAP_LAMP_DARK, "GPWS", "ground proximity light, dark", "PULL\nUP", RED, 0, 0, 0},
    {17936, 42, 42, BITMAP_LAMP_LIT, "GPWS", "ground proximity light, lit", "PULL\nUP", RED, 0, 0, 0},

    // ---- thrust reverser lights
    {18064, 34, 34, BITMAP_LAMP_DARK, "revold1-4", "reverser light, dark", "REV", AMBER, 0, 0, 0},
    {18080, 34, 34, BITMAP_LAMP_LIT, "revold1-4", "reverser light, lit", "REV", AMBER, 0, 0, 0},
    {18096, 50, 28, BITMAP_CONSOLE, "reverser60e1-4", "lamp plate with the two reverser lamps unlit", nullptr, 0, 0, 0, 0},
    {18112, 19, 20, BITMAP_LAMP_LIT, "reverser60e1-4", "reverser deployed lamp, lit", "REV", GREEN, 0, 0, 0},
    {18128, 19, 20, BITMAP_LAMP_LIT, "reverser60e1-4", "reverser in transit lamp, lit", "UNLK", AMBER, 0, 0, 0},

    // ---- overhead push buttons and lights: one dark lens, a lit lens per light
    {17232, 36, 36, BITMAP_LAMP_DARK, "FA_CALL, MECH_CALL, overhead lights", "square lens, dark", nullptr, WHITE, 0, 0,
     0},
    {17248, 36, 36, BITMAP_LAMP_LIT, "HEATER_INOP", "pitot heater failure light, lit", "HEATER\nINOP", AMBER, 0, 0, 0},
    {17251, 36, 36, BITMAP_LAMP_LIT, "EXTPWR_AVAIL", "external power available light, lit", "EXT PWR\nAVAIL", BLUE, 0,
     0, 0},
    {17264, 96, 60, BITMAP_METER_FACE, "PITOT_AMPS", "pitot heater ammeter, 0 to 30 A", "AMPS", 0, 0, 0, 0},
    {17280, 44, 8, BITMAP_NEEDLE, "PITOT_AMPS", "ammeter pointer", nullptr, WHITE, 0, 0, 0},
    {17296, 36, 36, BITMAP_LAMP_LIT, "ENG1ICE_VALVE", "engine 1 anti-ice valve light, lit", "VALVE\n1", GREEN, 0, 0, 0},
    {17297, 36, 36, BITMAP_LAMP_LIT, "ENG2ICE_VALVE", "engine 2 anti-ice valve light, lit", "VALVE\n2", GREEN, 0, 0, 0},
    {17298, 36, 36, BITMAP_LAMP_LIT, "ENG3ICE_VALVE", "engine 3 anti-ice valve light, lit", "VALVE\n3", GREEN, 0, 0, 0},
    {17299, 36, 36, BITMAP_LAMP_LIT, "ENG4ICE_VALVE", "engine 4 anti-ice valve light, lit", "VALVE\n4", GREEN, 0, 0, 0},

    // ---- three-pointer altimeter
    {18176, 298, 300, BITMAP_DIAL_FACE, "ALT10", "bezel and face 0 to 9, pressure window, knob", "ALT\n100 FEET", 0, 0,
     0, 0},
    {18192, 170, 14, BITMAP_NEEDLE, "ALT10", "hundreds pointer", nullptr, WHITE, 0, 0, 0},
    {18208, 95, 24, BITMAP_NEEDLE, "ALT10", "thousands pointer", nullptr, WHITE, 0, 0, 0},
    {18224, 192, 120, BITMAP_NEEDLE, "ALT10", "ten-thousands pointer with its rim triangle", nullptr, WHITE, 0, 0, 0},
    {18240, 300, 300, BITMAP_DISC, "ALT10", "pressure scale 28.1 to 31.5 inHg", nullptr, WHITE, 46, 46, 0},

    // ---- hydraulic and air brake pressure gauges (AIRBRAKE_PRESS shares its bezel and needle above)
    {12640, 304, 308, BITMAP_DIAL_FACE, "AIRBRAKE_PRESS", "air brake pressure scale 0 to 4000 psi", "AIR BRAKE\nPSI x 1000", 0, 0, 0, 0},
    {12800, 304, 308, BITMAP_BACKGROUND, "HYDBRAKE_PRESS", "bezel", nullptr, 0, 0, 0, 0},
    {12816, 304, 308, BITMAP_DIAL_FACE, "HYDBRAKE_PRESS", "brake pressure scale 0 to 4000 psi", "HYD BRAKE\nPSI x 1000", 0, 0, 0, 0},
    {12832, 150, 20, BITMAP_NEEDLE, "HYDBRAKE_PRESS", "pressure pointer", nullptr, WHITE, 0, 0, 0},
    {12880, 304, 308, BITMAP_BACKGROUND, "HYDSYS_PRESS", "bezel", nullptr, 0, 0, 0, 0},
    {12896, 304, 308, BITMAP_DIAL_FACE, "HYDSYS_PRESS", "system pressure scale 0 to 4000 psi", "HYD SYSTEM\nPSI x 1000", 0, 0, 0, 0},
    {12912, 150, 20, BITMAP_NEEDLE, "HYDSYS_PRESS", "pressure pointer", nullptr, WHITE, 0, 0, 0},
    {13056, 304, 308, BITMAP_BACKGROUND, "HYDSPLR_PRESS", "bezel", nullptr, 0, 0, 0, 0},
    {13072, 304, 308, BITMAP_DIAL_FACE, "HYDSPLR_PRESS", "spoiler pressure scale 0 to 4000 psi", "SPOILER\nPSI x 1000", 0, 0, 0, 0},
    {13088, 150, 20, BITMAP_NEEDLE, "HYDSPLR_PRESS", "pressure pointer", nullptr, WHITE, 0, 0, 0},

    // ---- flap position indicator
    {8816, 112, 112, BITMAP_BACKGROUND, "FLAPS", "bezel", nullptr, 0, 0, 0, 0},
    {8832, 112, 112, BITMAP_DIAL_FACE, "FLAPS", "flap scale 0 to 50 degrees", "FLAPS", 0, 0, 0, 0},
    {8848, 64, 8, BITMAP_NEEDLE, "FLAPS", "flap pointer", nullptr, WHITE, 0, 0, 0},

    // ---- landing gear handle and its lamps
    {9472, 140, 340, BITMAP_CONSOLE, "GEAR_HANDLE", "gear panel with the handle slot and the lamps unlit", nullptr, 0, 0, 0, 0},
    {9488, 52, 270, BITMAP_PEDESTAL_LEVER, "GEAR_HANDLE", "gear handle up", "UP", 0, 0, 0, 0},
    {9489, 52, 270, BITMAP_PEDESTAL_LEVER, "GEAR_HANDLE", "gear handle down", "DN", 0, 0, 0, 0},
    {9504, 30, 30, BITMAP_LAMP_LIT, "GEAR_HANDLE", "left gear down and locked, lit", "L", GREEN, 0, 0, 0},
    {9520, 30, 30, BITMAP_LAMP_LIT, "GEAR_HANDLE", "nose gear down and locked, lit", "N", GREEN, 0, 0, 0},
    {9536, 30, 30, BITMAP_LAMP_LIT, "GEAR_HANDLE", "right gear down and locked, lit", "R", GREEN, 0, 0, 0},
    {9552, 36, 36, BITMAP_LAMP_LIT, "GEAR_HANDLE", "gear unsafe, lit", "GEAR", RED, 0, 0, 0},

    // ---- anti-skid, slot and parking brake lamps (ANTISKID_SW uses the overhead toggle above)
    {17744, 42, 42, BITMAP_LAMP_LIT, "ANTISKID_INOP", "anti-skid inoperative light, lit", "ANTI-SKID\nINOP", AMBER, 0, 0, 0},
    {18144, 44, 44, BITMAP_LAMP_DARK, "slotlight", "wing slot light plate, dark", "SLOTS", BLUE, 0, 0, 0},
    {18160, 44, 44, BITMAP_LAMP_DARK, "slotlight", "wing slot light, dark", "SLOTS", BLUE, 0, 0, 0},
    {18161, 44, 44, BITMAP_LAMP_LIT, "slotlight", "wing slot light, lit", "SLOTS", BLUE, 0, 0, 0},
    {14224, 127, 127, BITMAP_LAMP_DARK, "PB", "parking brake light, dark", "PARKING\nBRAKE", RED, 0, 0, 0},
    {14225, 127, 127, BITMAP_LAMP_LIT, "PB", "parking brake light, lit", "PARKING\nBRAKE", RED, 0, 0, 0},

    // ---- turn coordinator
    {18256, 296, 296, BITMAP_DIAL_FACE, "TC", "bezel and face with the rate-of-turn marks", "2 MIN\nTURN", 0, 0, 0, 0},
    {18272, 146, 34, BITMAP_NEEDLE, "TC", "turn needle", nullptr, WHITE, 0, 0, 0},
    {18288, 20, 20, BITMAP_LAMP_LIT, "TC", "inclinometer ball", " ", WHITE, 0, 0, 0},
    {18304, 40, 22, BITMAP_LAMP_DARK, "TC", "power marking, gone while the host fails the instrument", "D.C.", WHITE, 0, 0, 0},

    // ---- water injection and ejectors: the switch plate and switches both panels of switches share
    {17952, 209, 42, BITMAP_CONSOLE, "waterinject", "lamp plate with the four injection lamps unlit", nullptr, 0, 0, 0, 0},
    {17968, 37, 38, BITMAP_LAMP_LIT, "waterinject", "engine 1 water injection light, lit", "WATER\n1", BLUE, 0, 0, 0},
    {17984, 37, 38, BITMAP_LAMP_LIT, "waterinject", "engine 2 water injection light, lit", "WATER\n2", BLUE, 0, 0, 0},
    {18000, 37, 38, BITMAP_LAMP_LIT, "waterinject", "engine 3 water injection light, lit", "WATER\n3", BLUE, 0, 0, 0},
    {18016, 37, 38, BITMAP_LAMP_LIT, "waterinject", "engine 4 water injection light, lit", "WATER\n4", BLUE, 0, 0, 0},
    {18032, 114, 34, BITMAP_CONSOLE, "waterinject2, ejswitches", "plate of a pair of switches", nullptr, 0, 0, 0, 0},
    {18048, 29, 34, BITMAP_SWITCH_POSITION, "waterinject2, ejswitches", "toggle lever down (off)", "OFF", 0, 0, 0, 0},
    {18049, 29, 34, BITMAP_SWITCH_POSITION, "waterinject2, ejswitches", "toggle lever up (on)", "ON", 0, 0, 0, 0},
    {25280, 184, 46, BITMAP_LAMP_DARK, "ejlights", "engine ejector light, dark", "ENGINE EJECTORS", GREEN, 0, 0, 0},
    {25281, 184, 46, BITMAP_LAMP_LIT, "ejlights", "engine ejector light, lit", "ENGINE EJECTORS", GREEN, 0, 0, 0},
    // ---- attitude director
    {13824, 296, 296, BITMAP_BACKGROUND, "SPERRY_ADI", "case", nullptr, 0, 0, 0, 0},
    {13829, 296, 296, BITMAP_INSTRUMENT_MASK, "SPERRY_ADI", "mask with the bank scale and the pointer slots", nullptr,
     0, 0, 0, 0},
    {13840, 296, 376, BITMAP_ATTITUDE_SPHERE, "SPERRY_ADI", "attitude sphere, 1 px a degree", nullptr, 0, 256, 254, 0},
    {13856, 14, 8, BITMAP_SCALE_POINTER, "SPERRY_ADI", "glideslope pointer", nullptr, GREEN, 0, 0, 0},
    {13872, 40, 16, BITMAP_FLAG, "SPERRY_ADI", "flight-director warning flag", "FD", RED, 0, 0, 0},
    {13888, 296, 296, BITMAP_DIAL_FACE, "SPERRY_ADI", "face behind the sphere", nullptr, 0, 0, 0, 0},
    {13904, 10, 100, BITMAP_TO_FROM_ARROW, "SPERRY_ADI", "bank pointer", nullptr, WHITE, 0, 0, 0},
    {13920, 10, 10, BITMAP_SLIP_BALL, "SPERRY_ADI", "slip ball", nullptr, 0, 0, 0, 0},
    {13936, 296, 296, BITMAP_AIRCRAFT_SYMBOL, "SPERRY_ADI", "miniature aircraft", nullptr, ORANGE, 0, 0, 0},
    {13952, 12, 14, BITMAP_SCALE_POINTER, "SPERRY_ADI", "localizer pointer", nullptr, GREEN, 0, 0, 0},
    {13968, 14, 14, BITMAP_SCALE_POINTER, "SPERRY_ADI", "speed-deviation pointer", nullptr, WHITE, 0, 0, 0},
    {14080, 38, 20, BITMAP_RISING_RUNWAY, "SPERRY_ADI", "rising runway", nullptr, GREEN, 0, 0, 0},
    {14096, 130, 6, BITMAP_COMMAND_BAR, "SPERRY_ADI", "pitch command bar", nullptr, MAGENTA, 0, 0, 0},
    {14112, 60, 236, BITMAP_COMMAND_BAR, "SPERRY_ADI", "roll command bar", nullptr, MAGENTA, 0, 0, 0},
    {14128, 240, 22, BITMAP_MASK, "SPERRY_ADI", "slip ball tube", nullptr, 0, 200, 12, 0},
    {14144, 44, 16, BITMAP_FLAG, "SPERRY_ADI", "attitude warning flag", "ATT", RED, 0, 0, 0},

    // ---- marker beacon lights, unpowered
    {14336, 60, 60, BITMAP_CONSOLE, "OMI2", "plate with the outer, middle and inner marker lamps", nullptr, 0, 0, 0, 0},
    {14352, 60, 60, BITMAP_CONSOLE_LAMP_LIT, "OMI2", "outer marker lit", nullptr, 0, 0, 0, 0},
    {14353, 60, 60, BITMAP_CONSOLE_LAMP_LIT, "OMI2", "middle marker lit", nullptr, 0, 0, 0, 0},
    {14354, 60, 60, BITMAP_CONSOLE_LAMP_LIT, "OMI2", "inner marker lit", nullptr, 0, 0, 0, 0},

    // ---- flight-director horizontal situation indicator
    {14592, 406, 372, BITMAP_DIAL_FACE, "SPERRY_HSI", "bezel with the heading knob and the distance windows", nullptr,
     0, 0, 0, 0},
    {14608, 260, 264, BITMAP_DEVIATION_BAR, "SPERRY_HSI", "course deviation bar", nullptr, COURSE_YELLOW, 256, 262, 0},
    {14624, 332, 346, BITMAP_COMPASS_CARD, "SPERRY_HSI", "compass card", nullptr, WHITE, 256, 262, 0},
    {14640, 178, 212, BITMAP_COURSE_POINTER, "SPERRY_HSI", "course pointer with the deviation dots", nullptr,
     COURSE_YELLOW, 0, 0, 0},
    {14656, 32, 132, BITMAP_HEADING_BUG, "SPERRY_HSI", "heading index", nullptr, ORANGE, 0, 0, 0},
    {14672, 26, 60, BITMAP_TO_FROM_ARROW, "SPERRY_HSI", "to/from arrow", nullptr, WHITE, 0, 0, 0},
    {14688, 20, 5, BITMAP_SCALE_POINTER, "SPERRY_HSI", "glideslope pointer", nullptr, GREEN, 0, 0, 0},

    // ---- autopilot-disconnect and speed annunciator
    {18320, 297, 126, BITMAP_CONSOLE, "BOWTIE", "annunciator plate", nullptr, 0, 0, 0, 0},
    {18336, 111, 36, BITMAP_LAMP_LIT, "BOWTIE", "autopilot disconnect light, lit", "A/P", RED, 0, 0, 0},
    {18368, 117, 36, BITMAP_LAMP_LIT, "BOWTIE", "speed light, lit", "SPEED", AMBER, 0, 0, 0},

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
    // ---- INS control/display unit
    {28160, 368, 400, BITMAP_CONSOLE, "ins", "unit face: display window, keypad, selector labels, thumbwheel housing",
     nullptr, 0, 0, 0, 0},
    {28176, 300, 34, BITMAP_SEGMENT_STRIP, "ins", "display digit: blank, 0 to 9, 0, minus, L, R", " 01234567890-LR",
     LED_RED, 20, 34, 0},
    {28192, 16, 38, BITMAP_SEGMENT_LETTERS, "ins", "N/S indicator, none lit", "n\ns", LED_RED, 0, 0, 0},
    {28193, 16, 38, BITMAP_SEGMENT_LETTERS, "ins", "N/S indicator, N lit", "N\ns", LED_RED, 0, 0, 0},
    {28194, 16, 38, BITMAP_SEGMENT_LETTERS, "ins", "N/S indicator, S lit", "n\nS", LED_RED, 0, 0, 0},
    {28195, 16, 38, BITMAP_SEGMENT_LETTERS, "ins", "N/S indicator, both lit", "N\nS", LED_RED, 0, 0, 0},
    {28208, 16, 38, BITMAP_SEGMENT_LETTERS, "ins", "E/W indicator, none lit", "e\nw", LED_RED, 0, 0, 0},
    {28209, 16, 38, BITMAP_SEGMENT_LETTERS, "ins", "E/W indicator, E lit", "E\nw", LED_RED, 0, 0, 0},
    {28210, 16, 38, BITMAP_SEGMENT_LETTERS, "ins", "E/W indicator, W lit", "e\nW", LED_RED, 0, 0, 0},
    {28211, 16, 38, BITMAP_SEGMENT_LETTERS, "ins", "E/W indicator, both lit", "E\nW", LED_RED, 0, 0, 0},
    {28240, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at POS", nullptr, WHITE, 0, 0, 0},
    {28241, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at WPT", nullptr, WHITE, 0, 0, 0},
    {28242, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at TK/GS", nullptr, WHITE, 0, 0, 0},
    {28243, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at HDG/DA", nullptr, WHITE, 0, 0, 0},
    {28244, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at DIS/TIME", nullptr, WHITE, 0, 0, 0},
    {28245, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at WIND", nullptr, WHITE, 0, 0, 0},
    {28246, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at XTK/TKE", nullptr, WHITE, 0, 0, 0},
    {28247, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at DSTRK/STS", nullptr, WHITE, 0, 0, 0},
    {28256, 8, 8, BITMAP_SEGMENT_STRIP, "ins", "degree mark", "\u00b0", LED_RED, 0, 0, 0},
    {28272, 6, 6, BITMAP_SEGMENT_STRIP, "ins", "decimal point", ".", LED_RED, 0, 0, 0},
    {28288, 12, 316, BITMAP_DRUM_STRIP, "ins", "waypoint thumbwheel digits 0 to 9", nullptr, WHITE, 12, 46, 0},
    {28290, 12, 316, BITMAP_LIT_OVERLAY, "ins", "waypoint thumbwheel, lit", nullptr, 0, 12, 46, 28288},
    {28672, 68, 48, BITMAP_LAMP_LIT, "ins", "INSERT key, lit", "INSERT", WHITE, 0, 0, 0},
    {28688, 46, 48, BITMAP_LAMP_LIT, "ins", "WPT CHG key, lit", "WPT\nCHG", WHITE, 0, 0, 0},
    {28704, 46, 48, BITMAP_LAMP_LIT, "ins", "alert lamp, lit", "ALRT", AMBER, 0, 0, 0},
    {28720, 52, 48, BITMAP_LAMP_LIT, "ins", "battery lamp, lit", "BAT", AMBER, 0, 0, 0},
    {28736, 80, 10, BITMAP_SLIDE_SWITCH, "ins", "waypoint switching at MAN", "MAN", 0, 0, 0, 0},
    {28737, 80, 10, BITMAP_SLIDE_SWITCH, "ins", "waypoint switching at AUTO", "AUTO", 0, 0, 0, 0},
    {28752, 52, 48, BITMAP_LAMP_LIT, "ins", "warning lamp, lit", "WARN", RED, 0, 0, 0},
    {28768, 46, 48, BITMAP_LAMP_LIT, "ins", "HOLD key, lit", "HOLD", WHITE, 0, 0, 0},
    {28784, 46, 48, BITMAP_LAMP_LIT, "ins", "REMOTE key, lit", "REMOTE", WHITE, 0, 0, 0},
    {28800, 368, 260, BITMAP_LIT_LABELS, "ins", "labels and key legends lit by the panel lights", nullptr, NIGHT_GLOW,
     0, 0, 28160},
    {29008, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at POS, lit", nullptr, NIGHT_GLOW, 0, 0, 0},
    {29009, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at WPT, lit", nullptr, NIGHT_GLOW, 0, 0, 0},
    {29010, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at TK/GS, lit", nullptr, NIGHT_GLOW, 0, 0, 0},
    {29011, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at HDG/DA, lit", nullptr, NIGHT_GLOW, 0, 0, 0},
    {29012, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at DIS/TIME, lit", nullptr, NIGHT_GLOW, 0, 0, 0},
    {29013, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at WIND, lit", nullptr, NIGHT_GLOW, 0, 0, 0},
    {29014, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at XTK/TKE, lit", nullptr, NIGHT_GLOW, 0, 0, 0},
    {29015, 130, 120, BITMAP_SELECTOR_POSITION, "ins", "data selector at DSTRK/STS, lit", nullptr, NIGHT_GLOW, 0, 0, 0},

    // ---- INS mode selector unit
    {29440, 318, 91, BITMAP_CONSOLE, "msu", "unit face: knob labels, READY NAV and BAT lamp housings", nullptr, 0, 0,
     0, 0},
    {29696, 120, 80, BITMAP_SELECTOR_POSITION, "msu", "mode selector at OFF", nullptr, WHITE, 0, 0, 0},
    {29697, 120, 80, BITMAP_SELECTOR_POSITION, "msu", "mode selector at STBY", nullptr, WHITE, 0, 0, 0},
    {29698, 120, 80, BITMAP_SELECTOR_POSITION, "msu", "mode selector at ALIGN", nullptr, WHITE, 0, 0, 0},
    {29699, 120, 80, BITMAP_SELECTOR_POSITION, "msu", "mode selector at NAV", nullptr, WHITE, 0, 0, 0},
    {29700, 120, 80, BITMAP_SELECTOR_POSITION, "msu", "mode selector at ATT", nullptr, WHITE, 0, 0, 0},
    {29952, 50, 30, BITMAP_LAMP_LIT, "msu", "READY NAV lamp, lit", "READY\nNAV", GREEN, 0, 0, 0},

    // ---- autopilot panel
    {12288, 598, 152, BITMAP_CONSOLE, "AUTOPILOT1", "panel plate with the position names and the turn-knob scale",
     nullptr, 0, 0, 0, 0},
    {12304, 598, 152, BITMAP_LIT_OVERLAY, "AUTOPILOT1", "panel plate lit", nullptr, 0, 0, 0, 12288},
    {12320, 112, 102, BITMAP_NEEDLE, "AUTOPILOT1", "turn knob with its pointer", nullptr, WHITE, 0, 0, 0},
    {12336, 80, 130, BITMAP_LEVER_POSITION, "AUTOPILOT1", "servo lever at OFF", "OFF", 0, 0, 0, 0},
    {12337, 80, 130, BITMAP_LEVER_POSITION, "AUTOPILOT1", "servo lever at YAW DAMPER", "YAW DAMPER", 0, 0, 0, 0},
    {12338, 80, 130, BITMAP_LEVER_POSITION, "AUTOPILOT1", "servo lever at AUTO PILOT", "AUTO PILOT", 0, 0, 0, 0},
    {12352, 24, 700, BITMAP_TAPE, "AUTOPILOT1", "vertical-speed wheel, 6000 ft/min climb to 6000 descend", nullptr,
     WHITE, 24, 100, 0},
    {12353, 32, 112, BITMAP_MASK, "AUTOPILOT1", "plate with the wheel's slot", nullptr, 0, 24, 100, 0},
    {12368, 82, 82, BITMAP_SELECTOR_POSITION, "AUTOPILOT1", "nav selector at INS", "INS", 0, 0, 0, 0},
    {12369, 82, 82, BITMAP_SELECTOR_POSITION, "AUTOPILOT1", "nav selector at EXT NAV", "EXT NAV", 0, 0, 0, 0},
    {12370, 82, 82, BITMAP_SELECTOR_POSITION, "AUTOPILOT1", "nav selector at HDG SEL", "HDG SEL", 0, 0, 0, 0},
    {12371, 82, 82, BITMAP_SELECTOR_POSITION, "AUTOPILOT1", "nav selector at TURN KNOB", "TURN KNOB", 0, 0, 0, 0},
    {12372, 82, 82, BITMAP_SELECTOR_POSITION, "AUTOPILOT1", "nav selector at LOC VOR", "LOC VOR", 0, 0, 0, 0},
    {12373, 82, 82, BITMAP_SELECTOR_POSITION, "AUTOPILOT1", "nav selector at ILS", "ILS", 0, 0, 0, 0},
    {12384, 80, 80, BITMAP_SELECTOR_POSITION, "AUTOPILOT1", "pitch selector at MACH HOLD", "MACH HOLD", 0, 0, 0, 0},
    {12385, 80, 80, BITMAP_SELECTOR_POSITION, "AUTOPILOT1", "pitch selector at IAS HOLD", "IAS HOLD", 0, 0, 0, 0},
    {12386, 80, 80, BITMAP_SELECTOR_POSITION, "AUTOPILOT1", "pitch selector at VERT SPEED", "VERT SPEED", 0, 0, 0, 0},
    {12387, 80, 80, BITMAP_SELECTOR_POSITION, "AUTOPILOT1", "pitch selector at G/P EXT", "G/P EXT", 0, 0, 0, 0},
    {12388, 80, 80, BITMAP_SELECTOR_POSITION, "AUTOPILOT1", "pitch selector at PITCH HOLD", "PITCH HOLD", 0, 0, 0, 0},
    {12400, 30, 14, BITMAP_PLATE, "AUTOPILOT1", "INS label plate", "INS", 0, 0, 0, 0},

    // ---- altitude alerters
    {9728, 400, 122, BITMAP_CONSOLE, "ALT_SEL", "alerter plate with the selection knob", nullptr, 0, 0, 0, 0},
    {9744, 52, 40, BITMAP_CONSOLE, "ALT_SEL", "fixed tens and units after the drums", nullptr, 0, 0, 0, 0},
    {9760, 30, 30, BITMAP_LAMP_LIT, "ALT_SEL", "altitude alert lamp, lit", "ALT", AMBER, 0, 0, 0},
    {9776, 26, 380, BITMAP_DRUM_STRIP, "ALT_SEL", "hundreds drum 0 to 9", nullptr, WHITE, 26, 38, 0},
    {10304, 270, 140, BITMAP_CONSOLE, "ALT_SEL60", "alerter plate with the selection knob", nullptr, 0, 0, 0, 0},
    {10320, 36, 34, BITMAP_CONSOLE, "ALT_SEL60", "fixed tens and units after the drums", nullptr, 0, 0, 0, 0},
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
    // the dark lens under the lit speed brake and anti-skid lights, so it carries no legend
    {16736, 42, 42, BITMAP_LAMP_DARK, "SPOILERS_EXT, ANTISKID_INOP", "square lens, dark", nullptr, WHITE, 0, 0, 0},
    {16752, 42, 42, BITMAP_LAMP_LIT, "SPOILERS_EXT", "speed brakes extended light, lit", "SPOILER\nEXTEND", BLUE, 0,
     0, 0},
};

// The compiler takes the row count from the initializer, so adding or removing a row needs no edit
// here. std::size accepts the array but would not compile for a plain pointer, and the definition
// has to follow the table, whose length is not known earlier. The value is a compile-time
// constant, so code that runs during static initialization elsewhere already sees it. In C++ a
// const at namespace scope is private to its file unless an earlier declaration says extern, so
// sharing this name depends on how the header declares it. Valid row indexes run from 0 to
// BITMAP_COUNT - 1.
const int BITMAP_COUNT = static_cast<int>(std::size(BITMAPS));

// Returns a pointer to the table row itself, not a copy. It stays valid for the whole run and must
// not be freed, and two lookups of the same id give the same address. The id is a key, not an
// index: row 0 has id 2384, so BITMAPS[id] would run far past the end. To follow an overlay to
// what it lies on, look up its base: row 20608 has base 20480, and a second call with that number
// finds the unlit radar control panel.
const BitmapInfo* find_bitmap(std::int32_t id) {
    // Walks from the first row because the ids are not sorted, which rules out a binary search:
    // near the end, 16752 follows ids above 29000. The cost depends on the position, with 2384
    // found at the first comparison and an unknown id compared with each row. Code that needs a
    // bitmap over and over can keep the returned pointer instead of searching again. The reference
    // matters for correctness as well as speed: with a row copied into the loop, the address
    // returned below would point to a local that is gone.
    for (const BitmapInfo& row : BITMAPS) {
        // The first match ends the search, so if an id were entered twice the later row could
        // never be reached through this function, and no check here would report it. Compare a new
        // id with the whole table before adding it, not just with its own group, since groups are
        // split up: the air brake face 12640 stands far below the bezel 12624 and the needle 12656
        // it is used with. Only the id is compared. The family text mixes single names, ranges
        // such as "EPR1-4" and plain words, so it is no substitute for a key.
        if (row.id == id) return &row;
    }
    // Null means that no row has this id, and a caller must test for it before reading a field.
    // Gaps between ids are common: the selector positions 10080 to 10085 are present, but 10086
    // gives null, so stepping past the last position of a knob ends here. No row has id 0 either,
    // so passing on the base of a row that has none, such as 2384, also gives null and not some
    // default bitmap.
    return nullptr;
}
