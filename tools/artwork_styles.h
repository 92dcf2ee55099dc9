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
};

enum class NeedleLook {
    POINTER,        // slim white pointer with a counterweight tail and a hub
    STRIPED,        // slim red and white striped pointer, no hub
    BROAD,          // wide pointer with a hub
    RIM_TRIANGLE,   // thin pointer with a broad triangle at the rim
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
    };
    return styles;
}

inline const std::vector<NeedleStyle>& needle_styles() {
    static const std::vector<NeedleStyle> styles = {
        {4112, NeedleLook::POINTER}, {4128, NeedleLook::STRIPED}, {4234, NeedleLook::POINTER},
        {4368, NeedleLook::POINTER}, {5136, NeedleLook::BROAD},   {5392, NeedleLook::POINTER},
        {10512, NeedleLook::BROAD},  {18192, NeedleLook::POINTER}, {18208, NeedleLook::BROAD},
        {18224, NeedleLook::RIM_TRIANGLE},
    };
    return styles;
}

inline const std::vector<TapeStyle>& tape_styles() {
    static const std::vector<TapeStyle> styles = {{5424, 1000, 1000, 500}};
    return styles;
}

inline const std::vector<DiscStyle>& disc_styles() {
    static const std::vector<DiscStyle> styles = {
        {18240, 28.1, 31.5, 0.1, 0.05, 1, 180, 29.9, -100, 0, 0, 0},
        {4232, 0, 0, 0, 0, 0, 0, 0, 0, 375, 400, 20},
    };
    return styles;
}

// Key panels (BITMAP_KEY_PANEL): what is printed and mounted on the plate, in the panel's own
// pixels. The gauge's lamps are drawn unlit where their lit images stand, without a mark.
struct PanelMark {
    enum Kind {
        KEY,     // a key cap at x, y (top-left), w x h, the text its legend
        LABEL,   // text centred on x, y, h pixels high
        WINDOW,  // a dark display window at x, y, w x h
        BUTTON,  // a round push button centred on x, y, w across
        SCREW,   // a screw head centred on x, y, w across
        LAMP,    // an unlit lamp at x, y, w x h that no element lights, the text its legend
    } kind;
    double x, y, w, h;
    const char* text;
    std::uint32_t colour;  // LAMP: the lamp's colour
};

struct KeyPanelStyle {
    std::int32_t id;
    std::vector<PanelMark> marks;
};

inline const std::vector<KeyPanelStyle>& key_panel_styles() {
    using M = PanelMark;
    static const std::vector<KeyPanelStyle> styles = {
        {28160,
         {
             {M::WINDOW, 12, 12, 350, 56, nullptr, 0},
             // the waypoint thumbwheel and the FROM/TO window
             {M::WINDOW, 56, 142, 20, 54, nullptr, 0}, {M::LABEL, 66, 204, 0, 9, "WPT", 0},
             {M::LABEL, 42, 169, 0, 12, "-", 0}, {M::LABEL, 90, 169, 0, 12, "+", 0},
             {M::WINDOW, 140, 146, 52, 42, nullptr, 0},
             {M::LABEL, 154, 140, 0, 8, "FROM", 0}, {M::LABEL, 178, 140, 0, 8, "TO", 0},
             // the data selector's positions
             {M::LABEL, 38, 229, 0, 9, "POS", 0}, {M::LABEL, 77, 226, 0, 9, "WPT", 0},
             {M::LABEL, 40, 327, 0, 9, "TK/GS", 0}, {M::LABEL, 22, 293, 0, 9, "HDG\nDA", 0},
             {M::LABEL, 122, 232, 0, 9, "DIS\nTIME", 0}, {M::LABEL, 124, 258, 0, 9, "WIND", 0},
             {M::LABEL, 27, 259, 0, 9, "XTK\nTKE", 0}, {M::LABEL, 122, 291, 0, 9, "DSTRK\nSTS", 0},
             // the keypad
             {M::KEY, 206, 146, 46, 48, "1", 0}, {M::KEY, 258, 146, 46, 48, "N\n2", 0},
             {M::KEY, 310, 146, 46, 48, "3", 0}, {M::KEY, 206, 200, 46, 48, "W\n4", 0},
             {M::KEY, 258, 200, 46, 48, "5", 0}, {M::KEY, 310, 200, 46, 48, "E\n6", 0},
             {M::KEY, 206, 254, 46, 48, "7", 0}, {M::KEY, 258, 254, 46, 48, "S\n8", 0},
             {M::KEY, 310, 254, 46, 48, "9", 0}, {M::KEY, 206, 308, 46, 48, "0", 0},
             {M::KEY, 276, 308, 80, 48, "CLEAR", 0},
             // waypoint switching and the test button
             {M::LABEL, 140, 332, 0, 9, "AUTO", 0}, {M::LABEL, 180, 332, 0, 9, "MAN", 0},
             {M::BUTTON, 150, 359, 16, 0, nullptr, 0}, {M::LABEL, 150, 377, 0, 8, "TEST", 0},
             {M::SCREW, 8, 392, 8, 0, nullptr, 0}, {M::SCREW, 360, 392, 8, 0, nullptr, 0},
         }},
        {29440,
         {
             {M::LABEL, 41, 40, 0, 9, "OFF", 0}, {M::LABEL, 41, 14, 0, 9, "STBY", 0},
             {M::LABEL, 80, 12, 0, 9, "ALIGN", 0}, {M::LABEL, 120, 14, 0, 9, "NAV", 0},
             {M::LABEL, 122, 40, 0, 9, "ATT", 0}, {M::LABEL, 82, 82, 0, 8, "MODE", 0},
             {M::LAMP, 214, 30, 50, 30, "BAT", 0xFFB000},
             // the rapid-alignment button lies under this screw
             {M::SCREW, 300, 18, 10, 0, nullptr, 0},
             {M::SCREW, 8, 83, 8, 0, nullptr, 0}, {M::SCREW, 310, 83, 8, 0, nullptr, 0},
         }},
    };
    return styles;
}

// Knobs and slide switches by the first image of their icon, one entry per image: a pointer
// knob's angle (degrees clockwise from 3 o'clock) about the bitmap's centre, a slide
// switch's knob along its track (0 left, 1 right).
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
    };
    return styles;
}
