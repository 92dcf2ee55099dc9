// How the artwork generator dresses the bitmaps of the resource table: the scales of the
// dial faces, the looks of the needles, the labels of tapes and discs. Sizes, kinds,
// legends and colours come from the resource table itself (src/resources/bitmaps.cpp);
// what is here is only what a picture needs beyond them. A bitmap with no row here is
// drawn in its kind's plain style.
#pragma once

#include <cstdint>
#include <vector>

enum class ScaleMode {
    NONE,        // no scale: legend and windows only
    FROM_TABLE,  // marks toward the points of a needle's nonlinearity table
    LINEAR       // angle = start + degrees_per_unit x value (needles driven by angle)
};

struct FaceStyle {
    std::int32_t id;
    ScaleMode mode;
    std::int32_t scale_needle;  // the needle whose table or pivot places the marks; 0: the gauge's first needle
    double start_angle;         // LINEAR: degrees, clockwise from 3 o'clock, at value 0
    double degrees_per_unit;    // LINEAR
    std::vector<double> labels; // values that get a long mark and a number
    double minor_step;          // short marks; widened where they would crowd
    double label_scale;         // number printed = value x label_scale
    int decimals;               // -1: as few as the number needs
    bool drop_leading_zero;     // ".5" for 0.5
    bool absolute;              // the sign is not printed
    double legend_dx;           // legend centre from the pivot, in dial radii
    double legend_dy;
    // The radius of the marks in face pixels; 0: the dial's. A face with a small dial of its
    // own (N2E's units dial) has a second row with the small dial's needle and radius.
    double radius = 0;
};

enum class NeedleLook {
    POINTER,        // slim white pointer with a counterweight tail and a hub
    STRIPED,        // slim red and white striped pointer, no hub
    BROAD,          // wide pointer with a hub
    RIM_TRIANGLE,   // thin pointer with a broad triangle at the rim
    BARE,           // slim white pointer without a hub, for a pivot over a counter window
    SINGLE_BAR,     // RMI bearing pointer: one bar with an arrowhead, a tail across the card
    DOUBLE_BAR,     // RMI bearing pointer: two bars joined at the arrowhead
    KNURLED_KNOB,   // a knurled knob filling its bitmap, turning about its pivot, its index toward 3 o'clock
    KNOB,           // a round knob turning about the pivot, its index line toward 3 o'clock
};

struct NeedleStyle {
    std::int32_t id;
    NeedleLook look;
};

// Tapes: a number every label_step of value, printed divided by label_divisor.
struct TapeStyle {
    std::int32_t id;
    double label_step;
    double label_divisor;
    double minor_step;
};

// Discs (sprite textures). With labels: numbers from..to every label_step placed so that
// the value v shows in the sprite's window when the rotation is
// rotation_at + degrees_per_unit x (v - value_at). With a sector: a striped band over the
// scale values sector_from..sector_to of the gauge's table, plus sector_extra degrees.
struct DiscStyle {
    std::int32_t id;
    double label_from;
    double label_to;
    double label_step;
    double minor_step;
    int decimals;
    double rotation_at;
    double value_at;
    double degrees_per_unit;
    double sector_from;
    double sector_to;
    double sector_extra;
};

inline const std::vector<FaceStyle>& face_styles() {
    static const std::vector<FaceStyle> styles = {
        {4176, ScaleMode::FROM_TABLE, 4112, 0, 0,
         {40, 60, 80, 100, 120, 140, 160, 180, 200, 250, 300, 350, 400}, 10, 1, -1, false, false, 0.0, 0.42},
        {4231, ScaleMode::FROM_TABLE, 4234, 0, 0,
         {40, 60, 80, 100, 120, 140, 160, 180, 200, 250, 300, 350, 400}, 10, 1, -1, false, false, 0.0, 0.42},
        {4384, ScaleMode::FROM_TABLE, 4368, 0, 0, {0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}, 0.01, 1, 1, true, false,
         -0.1, 0.35},
        {5152, ScaleMode::FROM_TABLE, 5136, 0, 0,
         {-6000, -4000, -3000, -2000, -1500, -1000, -500, 0, 500, 1000, 1500, 2000, 3000, 4000, 6000}, 100, 0.001, -1,
         true, true, 0.1, 0.4},
        {5408, ScaleMode::LINEAR, 5392, -90, 0.36, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900}, 20, 0.01, 0,
         false, false, -0.42, 0.0},
        {10560, ScaleMode::FROM_TABLE, 10512, 0, 0, {0, 50, 100, 200, 300, 400, 500, 1000, 1500, 2000, 2500}, 10, 1,
         -1, false, false, -0.3, 0.22},
        {13328, ScaleMode::NONE, 0, 0, 0, {}, 0, 1, 0, false, false, 0.0, 0.42},
        {18176, ScaleMode::LINEAR, 18192, -90, 0.36, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900}, 20, 0.01, 0,
         false, false, 0.0, 0.38},
        {17152, ScaleMode::FROM_TABLE, 12656, 0, 0, {0, 10, 20, 30, 40}, 2, 1, -1, false, false, 0.0, 0.3},
        {12640, ScaleMode::FROM_TABLE, 12656, 0, 0, {0, 1000, 2000, 3000, 4000}, 100, 0.001, -1, false, false, 0.0, -0.35},
        {12816, ScaleMode::FROM_TABLE, 12832, 0, 0, {0, 1000, 2000, 3000, 4000}, 100, 0.001, -1, false, false, 0.0, -0.35},
        {12896, ScaleMode::FROM_TABLE, 12912, 0, 0, {0, 1000, 2000, 3000, 4000}, 100, 0.001, -1, false, false, 0.0, -0.35},
        {13072, ScaleMode::FROM_TABLE, 13088, 0, 0, {0, 1000, 2000, 3000, 4000}, 100, 0.001, -1, false, false, 0.0, -0.35},
        {8832, ScaleMode::FROM_TABLE, 8848, 0, 0, {0, 3275, 6551, 9827, 13103, 16382}, 0, 1, 0, false, false, -0.45, 0.0},
        {18256, ScaleMode::FROM_TABLE, 18272, 0, 0, {-546, 0, 546}, 0, 1, 0, false, false, 0.0, 0.24},
        // thrust gauges: the needles are driven by angle
        {5920, ScaleMode::LINEAR, 5936, -205, 200, {0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4}, 0.02, 1, 1, false,
         false, 0.0, -0.35},
        {5984, ScaleMode::LINEAR, 5936, -85, 130, {1.0, 1.5, 2.0, 2.5, 3.0, 3.5}, 0.05, 1, 1, false, false, 0.0, 0.55},
        // N2E faces: the main scale, then the units dial about its own hub
        {6416, ScaleMode::FROM_TABLE, 6448, 0, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 2, 1, -1,
         false, false, -0.3, 0.35},
        {6416, ScaleMode::FROM_TABLE, 6432, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.5, 1, -1, false, false, 0, 0, 40},
        {6417, ScaleMode::FROM_TABLE, 6448, 0, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 5, 1, -1,
         false, false, -0.3, 0.35},
        {6417, ScaleMode::FROM_TABLE, 6432, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.5, 1, -1, false, false, 0, 0, 40},
        {6418, ScaleMode::FROM_TABLE, 6448, 0, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 2, 0.1, -1,
         false, false, -0.3, 0.35},
        {6418, ScaleMode::FROM_TABLE, 6432, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.5, 1, -1, false, false, 0, 0, 40},
        {6419, ScaleMode::FROM_TABLE, 6448, 0, 0, {0, 20, 40, 60, 80, 100, 120}, 2, 1, -1, false, false, -0.3, 0.35},
        {6419, ScaleMode::FROM_TABLE, 6432, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.5, 1, -1, false, false, 0, 0, 40},
        {6420, ScaleMode::FROM_TABLE, 6448, 0, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 1, 1, -1,
         false, false, -0.3, 0.35},
        {6420, ScaleMode::FROM_TABLE, 6432, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.5, 1, -1, false, false, 0, 0, 40},
        // EGT faces
        {6240, ScaleMode::FROM_TABLE, 6256, 0, 0, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}, 20, 1, -1,
         false, false, 0.0, 0.3},
        {6241, ScaleMode::FROM_TABLE, 6256, 0, 0, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}, 20, 0.01,
         -1, false, false, 0.0, 0.3},
        {6242, ScaleMode::FROM_TABLE, 6256, 0, 0, {0, 200, 400, 600, 800, 1000}, 50, 1, -1, false, false, 0.0, 0.3},
        {6243, ScaleMode::FROM_TABLE, 6256, 0, 0, {0, 200, 400, 600, 800, 1000}, 20, 0.01, -1, false, false, 0.0, 0.3},
        {6244, ScaleMode::FROM_TABLE, 6256, 0, 0, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}, 50, 1, -1,
         false, false, 0.0, 0.3},
        {6245, ScaleMode::FROM_TABLE, 6256, 0, 0, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}, 10, 1, -1,
         false, false, 0.0, 0.3},
        // FFFU faces: the pointer's flow times the face's factor, in thousands: 1 lb/h and 1.5 lb/h (turbojet)
        // per pointer unit; the metric pointer reads twice the kilograms
        {8208, ScaleMode::FROM_TABLE, 8224, 0, 0, {0, 1000, 2000, 3000, 4000, 5000, 6000, 8000, 10000, 12000}, 200,
         0.001, -1, true, false, 0.0, -0.07},
        {8209, ScaleMode::FROM_TABLE, 8224, 0, 0,
         {0, 2000 / 1.5, 4000 / 1.5, 6000 / 1.5, 8000 / 1.5, 10000 / 1.5, 12000 / 1.5, 15000 / 1.5, 18000 / 1.5},
         1000 / 1.5, 0.0015, -1, true, false, 0.0, -0.07},
        {8210, ScaleMode::FROM_TABLE, 8224, 0, 0, {0, 1000, 2000, 3000, 4000, 5000, 6000, 8000, 10000, 12000}, 200,
         0.0005, -1, true, false, 0.0, -0.07},
        {8211, ScaleMode::FROM_TABLE, 8224, 0, 0,
         {0, 1000 / 0.75, 2000 / 0.75, 3000 / 0.75, 4000 / 0.75, 5000 / 0.75, 6000 / 0.75, 7500 / 0.75, 9000 / 0.75},
         500 / 0.75, 0.00075, -1, true, false, 0.0, -0.07},
        // TAT: the token's unit is degrees C / 256
        {8288, ScaleMode::FROM_TABLE, 8304, 0, 0,
         {-70 / 256.0, -50 / 256.0, -30 / 256.0, -10 / 256.0, 10 / 256.0, 30 / 256.0, 50 / 256.0}, 5 / 256.0, 256, 0,
         false, false, 0.0, 0.4},
        {8448, ScaleMode::NONE, 0, 0, 0, {}, 0, 1, 0, false, false, 0.06, 0.42},
        // turbofan rotor speeds
        {17408, ScaleMode::FROM_TABLE, 5936, 0, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 2, 1, -1,
         false, false, -0.35, 0.1},
        {17488, ScaleMode::FROM_TABLE, 5936, 0, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 2, 1, -1,
         false, false, 0.0, 0.35},
        // the autopilot's turn knob, its bank scale printed on the panel's plate
        {12288, ScaleMode::FROM_TABLE, 12320, 0, 0, {-30, -15, 0, 15, 30}, 5, 1, -1, false, true, 0.0, 0.0},
    };
    return styles;
}

// Faces whose numbers are not their scale values (a flap scale in degrees, the L and R of a
// turn scale): the text printed at each labelled value of the face's style, in its order.
struct FaceLabels {
    std::int32_t id;
    std::vector<const char*> texts;
};

inline const std::vector<FaceLabels>& face_labels() {
    static const std::vector<FaceLabels> labels = {
        {8832, {"0", "10", "15", "25", "35", "50"}},
        {18256, {"L", "", "R"}},
    };
    return labels;
}

inline const std::vector<NeedleStyle>& needle_styles() {
    static const std::vector<NeedleStyle> styles = {
        {4112, NeedleLook::POINTER}, {4128, NeedleLook::STRIPED}, {4234, NeedleLook::POINTER},
        {4368, NeedleLook::POINTER}, {5136, NeedleLook::BROAD},   {5392, NeedleLook::POINTER},
        {10512, NeedleLook::BROAD},  {18192, NeedleLook::POINTER}, {18208, NeedleLook::BROAD},
        {18224, NeedleLook::RIM_TRIANGLE}, {12656, NeedleLook::POINTER}, {12320, NeedleLook::KNOB},
        {12832, NeedleLook::POINTER}, {12912, NeedleLook::POINTER}, {13088, NeedleLook::POINTER},
        {8848, NeedleLook::POINTER}, {18272, NeedleLook::BROAD},
        {5936, NeedleLook::POINTER}, {6448, NeedleLook::POINTER}, {6432, NeedleLook::POINTER},
        {6256, NeedleLook::POINTER}, {8224, NeedleLook::BARE},    {8304, NeedleLook::POINTER},
        {8992, NeedleLook::BROAD},   {9008, NeedleLook::POINTER}, {9024, NeedleLook::POINTER},
        {5648, NeedleLook::SINGLE_BAR},    {5664, NeedleLook::DOUBLE_BAR},   {5696, NeedleLook::KNURLED_KNOB},
    };
    return styles;
}

inline const std::vector<TapeStyle>& tape_styles() {
    static const std::vector<TapeStyle> styles = {{5424, 1000, 1000, 500}, {12352, 1000, 1000, 100}};
    return styles;
}

inline const std::vector<DiscStyle>& disc_styles() {
    static const std::vector<DiscStyle> styles = {
        {18240, 28.1, 31.5, 0.1, 0.05, 1, 180, 29.9, -100, 0, 0, 0},
        {4232, 0, 0, 0, 0, 0, 0, 0, 0, 375, 400, 20},
    };
    return styles;
}

// Levers, grips and knobs (BITMAP_LEVER), drawn as seen from above the console.
enum class LeverLook {
    SHAFT,         // a chrome lever shaft standing in its slot
    GRIP,          // a T-handle on its stem, the stem running down to the shaft
    REVERSE_GRIP,  // the small piggyback reverse lever: a grip low on a short stem
    FUEL_CLOSED,   // a fuel lever with its knob at the bottom of its track
    FUEL_OPEN,     // the same lever with its knob at the top
    KNOB,          // a flat grooved knob (the flap lever)
    HANDLE,        // a wide grooved handle (the speed-brake lever)
};

struct LeverStyle {
    std::int32_t id;
    LeverLook look;
};

inline const std::vector<LeverStyle>& lever_styles() {
    static const std::vector<LeverStyle> styles = {
        {9216, LeverLook::FUEL_CLOSED}, {9217, LeverLook::FUEL_OPEN}, {9248, LeverLook::SHAFT},
        {9264, LeverLook::GRIP},        {9280, LeverLook::REVERSE_GRIP}, {9312, LeverLook::KNOB},
        {9328, LeverLook::HANDLE},
        {9488, LeverLook::FUEL_OPEN},   {9489, LeverLook::FUEL_CLOSED},
    };
    return styles;
}

// Consoles (BITMAP_CONSOLE): slots the levers travel in, the labels printed on the plate and
// what is mounted on it, in the console's own pixels. The unlit lamps under the gauge's lamp
// icons and lit lamp images are drawn without a mark.
struct ConsoleMark {
    enum Kind {
        SLOT,    // a slot at x, y (top-left), w x h
        LABEL,   // text centred on x, y, h pixels high
        KEY,     // a key cap at x, y (top-left), w x h, the text its legend
        WINDOW,  // a dark display window at x, y, w x h
        BUTTON,  // a round push button centred on x, y, w across
        SCREW,   // a screw head centred on x, y, w across
        LAMP,    // an unlit lamp at x, y, w x h that no element lights, the text its legend
        KNOB,    // a knurled knob centred on x, y, w across
    } kind;
    double x, y;
    double w, h;
    const char* text;
    std::uint32_t colour = 0;  // LAMP: the lamp's colour
};

struct ConsoleStyle {
    std::int32_t id;
    std::vector<ConsoleMark> marks;
};

inline const std::vector<ConsoleStyle>& console_styles() {
    using M = ConsoleMark;
    static const std::vector<ConsoleStyle> styles = {
        {9360,
         {
             // token 783 indices
             {M::SLOT, 21, 24, 8, 132, nullptr}, {M::SLOT, 88, 40, 8, 184, nullptr},
             {M::LABEL, 58, 236, 0, 11, "RUDDER\nTRIM"},
             // thrust levers: the grips travel up to full thrust, the reverse levers down
             {M::SLOT, 192, 20, 10, 220, nullptr}, {M::SLOT, 248, 20, 10, 220, nullptr},
             {M::SLOT, 304, 20, 10, 220, nullptr}, {M::SLOT, 360, 20, 10, 220, nullptr},
             {M::LABEL, 197, 10, 0, 12, "1"}, {M::LABEL, 253, 10, 0, 12, "2"},
             {M::LABEL, 309, 10, 0, 12, "3"}, {M::LABEL, 365, 10, 0, 12, "4"},
             {M::LABEL, 150, 30, 0, 11, "FULL"}, {M::LABEL, 150, 165, 0, 11, "IDLE"},
             {M::LABEL, 150, 200, 0, 11, "REV"},
             // fuel levers
             {M::LABEL, 283, 252, 0, 11, "ON"}, {M::LABEL, 283, 305, 0, 11, "FUEL"},
             {M::LABEL, 283, 358, 0, 11, "CUT\nOFF"},
             // speed brake
             {M::SLOT, 459, 6, 8, 114, nullptr},
             {M::LABEL, 412, 12, 0, 10, "RET"}, {M::LABEL, 412, 40, 0, 10, "ARM"},
             {M::LABEL, 412, 106, 0, 10, "EXT"}, {M::LABEL, 463, 140, 0, 10, "SPEED\nBRAKE"},
             // flap lever and its detents
             {M::SLOT, 574, 20, 8, 262, nullptr},
             {M::LABEL, 540, 35, 0, 11, "UP"}, {M::LABEL, 540, 81, 0, 11, "10"},
             {M::LABEL, 540, 127, 0, 11, "15"}, {M::LABEL, 540, 173, 0, 11, "25"},
             {M::LABEL, 540, 218, 0, 11, "35"}, {M::LABEL, 540, 264, 0, 11, "50"},
             {M::LABEL, 560, 330, 0, 12, "FLAPS"},
         }},
        {9984,
         {
             {M::LABEL, 15, 48, 0, 10, "1"}, {M::LABEL, 57, 48, 0, 10, "2"},
             {M::LABEL, 99, 48, 0, 10, "3"}, {M::LABEL, 141, 48, 0, 10, "4"},
         }},
        {18096, {}},
        {9472,
         {
             {M::LABEL, 22, 20, 0, 12, "UP"}, {M::LABEL, 22, 240, 0, 12, "DN"},
             {M::LABEL, 120, 20, 0, 11, "GEAR"},
         }},
        {17952, {{M::LABEL, 104, 21, 0, 10, "WATER\nINJ"}}},
        {18032, {{M::LABEL, 57, 9, 0, 9, "ON"}, {M::LABEL, 57, 25, 0, 9, "OFF"}}},
        // the bowtie annunciator; its reset button stands just above the plate
        {18320, {{M::LABEL, 115, 8, 0, 8, "RESET"}}},
        // marker beacon lights: outer, middle, inner
        {9040, {{M::LAMP, 4, 6, 24, 24, "O", 0x40A0FF}, {M::LAMP, 32, 6, 24, 24, "M", 0xFFB000},
                {M::LAMP, 18, 32, 24, 24, "I", 0xF0F0F0}}},
        {14336, {{M::LAMP, 4, 6, 24, 24, "O", 0x40A0FF}, {M::LAMP, 32, 6, 24, 24, "M", 0xFFB000},
                 {M::LAMP, 18, 32, 24, 24, "I", 0xF0F0F0}}},
        {28160,
         {
             {M::WINDOW, 12, 12, 350, 56, nullptr},
             // the waypoint thumbwheel and the FROM/TO window
             {M::WINDOW, 56, 142, 20, 54, nullptr}, {M::LABEL, 66, 204, 0, 9, "WPT"},
             {M::LABEL, 42, 169, 0, 12, "-"}, {M::LABEL, 90, 169, 0, 12, "+"},
             {M::WINDOW, 140, 146, 52, 42, nullptr},
             {M::LABEL, 154, 140, 0, 8, "FROM"}, {M::LABEL, 178, 140, 0, 8, "TO"},
             // the data selector's positions
             {M::LABEL, 38, 229, 0, 9, "POS"}, {M::LABEL, 77, 226, 0, 9, "WPT"},
             {M::LABEL, 40, 327, 0, 9, "TK/GS"}, {M::LABEL, 22, 293, 0, 9, "HDG\nDA"},
             {M::LABEL, 122, 232, 0, 9, "DIS\nTIME"}, {M::LABEL, 124, 258, 0, 9, "WIND"},
             {M::LABEL, 27, 259, 0, 9, "XTK\nTKE"}, {M::LABEL, 122, 291, 0, 9, "DSTRK\nSTS"},
             // the keypad
             {M::KEY, 206, 146, 46, 48, "1"}, {M::KEY, 258, 146, 46, 48, "N\n2"},
             {M::KEY, 310, 146, 46, 48, "3"}, {M::KEY, 206, 200, 46, 48, "W\n4"},
             {M::KEY, 258, 200, 46, 48, "5"}, {M::KEY, 310, 200, 46, 48, "E\n6"},
             {M::KEY, 206, 254, 46, 48, "7"}, {M::KEY, 258, 254, 46, 48, "S\n8"},
             {M::KEY, 310, 254, 46, 48, "9"}, {M::KEY, 206, 308, 46, 48, "0"},
             {M::KEY, 276, 308, 80, 48, "CLEAR"},
             // waypoint switching and the test button
             {M::LABEL, 140, 332, 0, 9, "AUTO"}, {M::LABEL, 180, 332, 0, 9, "MAN"},
             {M::BUTTON, 150, 359, 16, 0, nullptr}, {M::LABEL, 150, 377, 0, 8, "TEST"},
             {M::SCREW, 8, 392, 8, 0, nullptr}, {M::SCREW, 360, 392, 8, 0, nullptr},
         }},
        {29440,
         {
             {M::LABEL, 41, 40, 0, 9, "OFF"}, {M::LABEL, 41, 14, 0, 9, "STBY"},
             {M::LABEL, 80, 12, 0, 9, "ALIGN"}, {M::LABEL, 120, 14, 0, 9, "NAV"},
             {M::LABEL, 122, 40, 0, 9, "ATT"}, {M::LABEL, 82, 82, 0, 8, "MODE"},
             {M::LAMP, 214, 30, 50, 30, "BAT", 0xFFB000},
             // the rapid-alignment button lies under this screw
             {M::SCREW, 300, 18, 10, 0, nullptr},
             {M::SCREW, 8, 83, 8, 0, nullptr}, {M::SCREW, 310, 83, 8, 0, nullptr},
         }},
        {8704, {}},
        {13392, {{M::LABEL, 25, 16, 0, 10, "FUEL\nUSED"}, {M::LABEL, 25, 40, 0, 10, "RESET"}}},
        // AUTOPILOT1: the names of the selectors' positions where their pointers stand, the
        // servo lever's slot and positions, the wheel's directions.
        {12288,
         {
             {M::LABEL, 32, 69, 0, 7.5, "MACH\nHOLD"}, {M::LABEL, 45, 38, 0, 7.5, "IAS\nHOLD"},
             {M::LABEL, 76, 25, 0, 7.5, "VERT\nSPEED"}, {M::LABEL, 107, 38, 0, 7.5, "G/P\nEXT"},
             {M::LABEL, 120, 69, 0, 7.5, "PITCH\nHOLD"}, {M::LABEL, 76, 122, 0, 8, "VERTICAL MODE"},
             {M::LABEL, 172, 42, 0, 7.5, "DESCEND"}, {M::LABEL, 172, 132, 0, 7.5, "CLIMB"},
             {M::LABEL, 300, 132, 0, 8, "TURN"},
             {M::SLOT, 403, 30, 8, 88, nullptr}, {M::LABEL, 362, 38, 0, 7, "AUTO\nPILOT"},
             {M::LABEL, 362, 74, 0, 7, "YAW\nDAMPER"}, {M::LABEL, 362, 110, 0, 7, "OFF"},
             {M::LABEL, 407, 146, 0, 8, "SERVO"},
             {M::LABEL, 484, 50, 0, 7, "EXT\nNAV"}, {M::LABEL, 506, 34, 0, 7, "HDG\nSEL"},
             {M::LABEL, 534, 34, 0, 7, "TURN\nKNOB"}, {M::LABEL, 556, 50, 0, 7, "LOC\nVOR"},
             {M::LABEL, 566, 76, 0, 7, "ILS"}, {M::LABEL, 520, 132, 0, 8, "NAV SELECT"},
             {M::SCREW, 8, 8, 8, 0, nullptr}, {M::SCREW, 590, 8, 8, 0, nullptr},
             {M::SCREW, 8, 144, 8, 0, nullptr}, {M::SCREW, 590, 144, 8, 0, nullptr},
         }},
        // ALT_SEL: the 50-ft knob (the 1000-ft steps are worked on the drums), the fixed zeros.
        {9728,
         {
             {M::KNOB, 52, 61, 44, 0, nullptr}, {M::LABEL, 52, 112, 0, 7, "SELECT"},
             {M::LABEL, 200, 12, 0, 9, "ALTITUDE ALERT"}, {M::LABEL, 225, 104, 0, 8, "FEET"},
             {M::SCREW, 7, 7, 8, 0, nullptr}, {M::SCREW, 393, 7, 8, 0, nullptr},
             {M::SCREW, 7, 115, 8, 0, nullptr}, {M::SCREW, 393, 115, 8, 0, nullptr},
         }},
        {9744, {{M::WINDOW, 2, 2, 48, 36, nullptr}, {M::LABEL, 26, 20, 0, 30, "00"}}},
        // ALT_SEL60: the 50-ft knob and the 1000-ft knob beneath the drums, the fixed zeros.
        {10304,
         {
             {M::KNOB, 211, 103, 44, 0, nullptr}, {M::LABEL, 211, 134, 0, 7, "SELECT"},
             {M::KNOB, 118, 100, 28, 0, nullptr}, {M::LABEL, 118, 124, 0, 7, "1000"},
             {M::LABEL, 135, 14, 0, 9, "ALTITUDE ALERT"}, {M::LABEL, 240, 63, 0, 7, "FEET"},
             {M::SCREW, 7, 7, 8, 0, nullptr}, {M::SCREW, 263, 7, 8, 0, nullptr},
             {M::SCREW, 7, 133, 8, 0, nullptr}, {M::SCREW, 263, 133, 8, 0, nullptr},
         }},
        {10320, {{M::WINDOW, 2, 2, 32, 30, nullptr}, {M::LABEL, 18, 17, 0, 24, "00"}}},
    };
    return styles;
}

// Selectors and slide switches by the first image of their icon, one entry per image, where
// their positions are not the even spread: a selector's pointer angle (degrees clockwise
// from 3 o'clock) about the bitmap's centre, a slide switch's knob along its track (0 left,
// 1 right), a toggle's or lever's handle end as a share of its height (0 top, 1 bottom).
struct PositionStyle {
    std::int32_t first_id;
    std::vector<double> positions;
};

inline const std::vector<PositionStyle>& position_styles() {
    // The data selector's positions in page order: POS, WPT, TK/GS, HDG/DA, DIS/TIME,
    // WIND, XTK/TKE, DSTRK/STS; each points at its label.
    static const std::vector<double> data_selector = {-127, -88, 125, 164, -44, -23, -158, 13};
    static const std::vector<PositionStyle> styles = {
        {28240, data_selector},
        {29008, data_selector},
        {29696, {180, -146, -93, -35, -2}},  // OFF, STBY, ALIGN, NAV, ATT
        {28736, {1, 0}},                     // MAN, AUTO
        {12336, {0.78, 0.5, 0.22}},          // OFF at the bottom, YAW DAMPER, AUTO PILOT at the top
    };
    return styles;
}

// Backgrounds whose dial is not the round one the needles' pivot implies: the radius of the
// dial inside the bezel ring (0: a flat plate, no dial), and whether the ring carries the
// lubber line and the 45-degree marks of a compass card.
struct BezelStyle {
    std::int32_t id;
    double dial_radius;
    bool lubber;
};

inline const std::vector<BezelStyle>& bezel_styles() {
    static const std::vector<BezelStyle> styles = {
        {4864, 130, true},
        {5632, 116, true},
        {6144, 0, false},
        {4608, 0, false},
        {14592, 130, true},
    };
    return styles;
}

// Text printed on a panel or bezel at (x, y), its centre, in the bitmap's pixels.
struct PanelLabel {
    std::int32_t id;
    const char* text;
    double x;
    double y;
    double size;
};

inline const std::vector<PanelLabel>& panel_labels() {
    static const std::vector<PanelLabel> labels = {
        {16384, "COURSE 1", 83, 36, 9},   {16384, "VHF NAV 1", 185, 40, 9}, {16384, "OFF", 240, 63, 7},
        {16384, "F/I", 252, 37, 7},       {16384, "RADIO", 288.5, 9, 7},    {16384, "AUTO", 274, 21, 7},
        {16384, "MAN", 303, 21, 7},       {16384, "G/A", 325, 37, 7},       {16384, "F/D\nTRIM", 339, 63, 7},
        {16384, "HDG", 350.5, 96, 8},     {16384, "PITCH", 406, 30, 7},     {16384, "VHF NAV 2", 486, 44, 9},
        {16384, "COURSE 2", 592, 36, 9},
        {4864, "HDG", 44, 236, 9},          {4864, "CRS", 259, 236, 9},
        {14592, "HDG", 350, 304, 9},        {14592, "DME 1", 76, 40, 9},      {14592, "DME 2", 318, 40, 9},
        {14592, "NM", 76, 99, 8},           {14592, "NM", 318, 99, 8},        {14592, "G/S", 366, 124, 8},
        {8960, "H", 41, 226, 9},            {8960, "M", 240, 226, 9},
    };
    return labels;
}

// A mode selector drawn as an icon: image k (from first_id) turned to position k of
// `positions`, spread evenly from first_angle to last_angle (degrees clockwise from 3
// o'clock), about (cx, cy) of the image. A position without an image is drawn into the
// panel under the icon.
struct ModeKnobStyle {
    std::int32_t first_id;
    int positions;
    double first_angle;
    double last_angle;
    double cx;
    double cy;
    double radius;
};

inline const std::vector<ModeKnobStyle>& mode_knob_styles() {
    static const std::vector<ModeKnobStyle> styles = {{16432, 6, -180, 0, 40.5, 20, 16}};
    return styles;
}

// Masks and cover glasses over an instrument's moving parts, in their own pixels. A mask
// (BITMAP_INSTRUMENT_MASK) is an opaque plate with the holes the parts are seen through; the
// glass with the miniature aircraft (BITMAP_AIRCRAFT_SYMBOL) has the shapes' marks printed on
// it and no holes. Marks: bank angles (0 up) outside a round shape's rim, dots on both sides
// of a slot at the offsets listed from its middle.
struct MaskHole {
    enum Shape {
        ROUND,  // centre x, y and radius w
        SLOT,   // top-left x, y, size w x h
    } shape;
    double x, y, w, h;
    std::vector<double> marks;
};

struct MaskStyle {
    std::int32_t id;
    std::vector<MaskHole> holes;
};

inline const std::vector<MaskStyle>& mask_styles() {
    using H = MaskHole;
    static const std::vector<MaskStyle> styles = {
        // SPERRY_ADI: the sphere's window, small enough to hide the command bars parked out
        // of view, and the slots of the speed-deviation, glideslope and localizer pointers
        // and of the slip ball, their scales beside them; the bank scale above the bank
        // pointer's tip is on the glass.
        {13829,
         {
             {H::ROUND, 150, 148, 105, 0, {}},
             {H::SLOT, 26, 80, 18, 136, {-40, 0, 40}},
             {H::SLOT, 257, 80, 18, 136, {-62, -31, 0, 31, 62}},
             {H::SLOT, 56, 228, 188, 18, {-86, -43, 0, 43, 86}},
             {H::SLOT, 40, 254, 220, 16, {}},
         }},
        {13936, {{H::ROUND, 150, 148, 96, 0, {-60, -45, -30, -20, -10, 0, 10, 20, 30, 45, 60}}}},
    };
    return styles;
}

// Pointer knobs with positions (BITMAP_ROTARY_POSITION): the angle of each position, degrees
// clockwise from straight up, for the icon whose first image is `first_id`. The panel
// behind prints each position's legend at its angle.
struct RotaryStyle {
    std::int32_t first_id;
    std::vector<double> angles;
    double radius;  // the knob's skirt, a fraction of the bitmap's smaller side
};

inline const std::vector<RotaryStyle>& rotary_styles() {
    static const std::vector<RotaryStyle> styles = {
        {24592, {-135, -90, -45, 0, 45}, 0.42},  // radar range/mode selector: OFF STBY 20 50 150
        {20768, {-60, 0, 60}, 0.28},             // transponder function: STBY ON ALT
    };
    return styles;
}

// Echo textures (BITMAP_ECHO_TEXTURE): four levels' patterns, one per quadrant, the first
// level at the top left, then top right, bottom left, bottom right.
struct EchoTextureStyle {
    std::int32_t id;
    int first_level;
    bool heavy;
};

inline const std::vector<EchoTextureStyle>& echo_texture_styles() {
    static const std::vector<EchoTextureStyle> styles = {
        {24848, 1, true}, {24864, 5, true}, {24880, 1, false}, {24896, 5, false},
    };
    return styles;
}

// Counter drums whose zero is a hatched blank (a leading digit that shows nothing).
struct DrumStyle {
    std::int32_t id;
    bool hatched_zero;
};

inline const std::vector<DrumStyle>& drum_styles() {
    static const std::vector<DrumStyle> styles = {{9808, true}, {10384, true}};
    return styles;
}
