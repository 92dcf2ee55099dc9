// The module's bitmap resources: one row per bitmap id that an element names, with its
// size and what it shows, grouped per gauge family.
//
// The module itself never opens a bitmap. The artwork generator (tools/make_artwork)
// draws every row into "<id>.png" (32-bit with alpha) in BITMAP_FOLDER, which lies beside
// the module library (build/<dir>/bin/resources/bitmaps/); the host loads them from there
// by id and takes the visible window of strips and discs from this table.
#pragma once

#include <cstdint>

#define BITMAP_FOLDER "resources/bitmaps"

enum BitmapKind : std::int32_t {
    BITMAP_BACKGROUND,       // the gauge's base plate or bezel, opaque
    BITMAP_DIAL_FACE,        // a round scale whose marks stand where the gauge's needles point
    BITMAP_NEEDLE,           // a pointer lying toward 3 o'clock from its pivot
    BITMAP_INDEX,            // a movable index (speed bug, decision-height bug) on a needle element
    BITMAP_DRUM_STRIP,       // the digits of a counter drum, one above the other
    BITMAP_TAPE,             // a numbered scale strip seen through a window
    BITMAP_DISC,             // a rotating scale (a sprite's texture) seen through a window
    BITMAP_LAMP_DARK,        // a lamp or light, unlit
    BITMAP_LAMP_LIT,         // the same lamp lit
    BITMAP_SWITCH_POSITION,  // a switch in one of its positions (one icon per position)
    BITMAP_FLAG,             // a warning flag
    BITMAP_PLATE,            // a cover plate drawn over the needles
    BITMAP_LIT_OVERLAY,      // the night-lit variant of `base`
    BITMAP_MASK,             // an opaque plate with a transparent window of window_width x window_height
    // A three-position switch, drawn in the position its icon image stands for: image 0 up,
    // 1 centre, 2 down. A toggle has a slim bat handle; a lever is a heavy flat handle.
    BITMAP_TOGGLE_POSITION,
    BITMAP_LEVER_POSITION,
    // A rotary selector knob turned to the position its icon image stands for, the positions
    // spread over a quarter turn either side of straight up.
    BITMAP_SELECTOR_POSITION,
    // A small meter whose scale arc and numbers stand where its needle's table points.
    BITMAP_METER_FACE,
    // Navigation instruments and radios.
    BITMAP_COUNTER_FACE,       // dark windows behind a row of drums, decimal points in the wide gaps
    BITMAP_COMPASS_CARD,       // a rotating compass card (a sprite's texture), north up at rotation 0
    BITMAP_COURSE_POINTER,     // a course arrow pointing up from its pivot, with the deviation dots
    BITMAP_DEVIATION_BAR,      // a sprite texture holding the course deviation bar
    BITMAP_HEADING_BUG,        // a heading bug at the top of a needle pointing up from its pivot
    BITMAP_TO_FROM_ARROW,      // a TO/FROM triangle above its pivot
    BITMAP_CONTROL_PANEL,      // a control panel: labels, knobs and buttons clear of its windows
    BITMAP_MODE_KNOB,          // a mode selector knob turned to the position its icon image stands for
    BITMAP_THUMBWHEEL,         // a ribbed thumbwheel strip with its centre mark
    BITMAP_DECIMAL_POINT,      // a decimal point between two drums
    BITMAP_CONSOLE,          // a flat console plate: slots and labels, the unlit lamps of its lamp icons
    BITMAP_PEDESTAL_LEVER,   // a lever, grip or handle knob of the pedestal seen from above (its look in the artwork styles)
    // The labels and key legends of the console `base` lit by the panel lights, seen from
    // where the element stands; transparent elsewhere.
    BITMAP_LIT_LABELS,
    // Seven-segment glyphs side by side, one per window_width: the legend lists them (a
    // blank for an unlit cell); the colour is the segments'.
    BITMAP_SEGMENT_STRIP,
    // Letters one above the other, as the legend gives them: upper case lit, lower case dark.
    BITMAP_SEGMENT_LETTERS,
    // A two-position slide switch; where its knob stands is in the artwork styles.
    BITMAP_SLIDE_SWITCH,
    // Attitude instruments.
    BITMAP_ATTITUDE_SPHERE,   // sky over ground with the pitch ladder: a sprite's texture, the horizon at its centre
    BITMAP_BANK_RING,         // a sprite's texture: opaque round its window, the bank marks at the window's rim
    BITMAP_UPRIGHT_POINTER,   // a slim pointer standing up from its pivot, a triangle at its tip
    BITMAP_SCALE_POINTER,     // a slider's triangle pointing toward the middle of its gauge
    BITMAP_COMMAND_BAR,       // a flight-director command bar along the bitmap's longer side
    BITMAP_RISING_RUNWAY,     // the runway symbol that rises toward the aircraft symbol
    BITMAP_SLIP_BALL,         // the inclinometer ball
    BITMAP_INSTRUMENT_MASK,   // an opaque plate with the holes and scales of the artwork styles
    BITMAP_AIRCRAFT_SYMBOL,   // the fixed miniature aircraft at the dial's centre, transparent elsewhere
    // One lamp of the console under its icon lit: image k lights the console's k-th lamp.
    BITMAP_CONSOLE_LAMP_LIT,
    BITMAP_KNOB,             // a round knob a needle element turns; its index mark points up at angle 0
    BITMAP_ROTARY_POSITION,  // a pointer knob in one of its positions (one icon per position, legend the position)
    // The weather radar's pictures (tools/make_artwork.cpp): the control panel, the display's
    // bezel with its screen glass and its panel lighting, the echo textures (four levels' patterns
    // each, which sprites sample and the renderer repeats), range lines at a brightness, the
    // screen shades of the intensity control and the unserviceable placard.
    BITMAP_RADAR_CONTROLS,
    BITMAP_RADAR_SCREEN,
    BITMAP_SCREEN_LIGHTING,
    BITMAP_ECHO_TEXTURE,
    BITMAP_RANGE_LINES,
    BITMAP_SCREEN_SHADE,
    BITMAP_PLACARD
};

struct BitmapInfo {
    std::int32_t id;
    std::int32_t width;
    std::int32_t height;
    BitmapKind kind;
    const char* family;       // the gauge or gauges that use it
    const char* description;  // what it shows
    const char* legend;       // text printed on it (lamps, switches, flags, face titles), or null
    std::uint32_t colour;     // 0xRRGGBB of the lamp, pointer or flag; 0 for the family's default
    // Drum strips, tapes and discs: the window through which the element shows the bitmap
    // (moving images: the strip moves behind it; sprites: the texture turns behind it).
    std::int32_t window_width;
    std::int32_t window_height;
    std::int32_t base;  // lit overlays: the bitmap they light; else 0
};

extern const BitmapInfo BITMAPS[];
extern const int BITMAP_COUNT;

// The row of `id`, or null when the table has none.
const BitmapInfo* find_bitmap(std::int32_t id);
