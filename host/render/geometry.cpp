/*
 * Turns channel values into angles, offsets and icon numbers, with a defined result for values
 * that are not finite. The needle code carries the most cases: it finds the stretch of the table
 * around the value, or extends the last stretch beyond the end, and the tip is then worked out
 * from that angle.
 */
#include "render/geometry.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr double kDegrees = M_PI / 180.0;

double finite_or(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// With y growing downward the angle runs clockwise: a point straight below the pivot is at 90.
double entry_angle(const GaugeElement& needle, const NonlinearityEntry& entry) {
    return std::atan2(entry.y - needle.y, entry.x - needle.x) / kDegrees;
}

}  // namespace

double needle_angle(const GaugeElement& needle, double value) {
    int count = needle.table != nullptr ? needle.table_count : 0;
    if (count <= 0) return finite_or(value, 0.0);
    const NonlinearityEntry* table = needle.table;
    // One entry has no stretch to interpolate, and a NaN would fail every comparison below.
    if (count == 1 || std::isnan(value)) return entry_angle(needle, table[0]);
    for (int i = 0; i + 1 < count; ++i) {
        double from = table[i].value;
        double to = table[i + 1].value;
        // Tables may rise or fall; both ends count as inside.
        bool inside = from <= to ? (value >= from && value <= to) : (value <= from && value >= to);
        if (!inside || from == to) continue;
        double t = (value - from) / (to - from);
        double start = entry_angle(needle, table[i]);
        // Brought into (-180, 180] so the needle takes the short way: from 170 to -170 is a turn
        // of 20, not -340, and halfway is 180.
        double turn = entry_angle(needle, table[i + 1]) - start;
        while (turn > 180.0) turn -= 360.0;
        while (turn <= -180.0) turn += 360.0;
        return start + t * turn;
    }
    // Before the first point: held there (an infinite value too).
    const NonlinearityEntry& first = table[0];
    const NonlinearityEntry& last = table[count - 1];
    bool ascending = first.value <= last.value;
    bool before_first = ascending ? value < first.value : value > first.value;
    if (before_first) return entry_angle(needle, first);
    // Past the last point the needle goes on at the rate of the last stretch of its scale
    // until it comes round to the first point, where a dial has its stop: a clock hand whose
    // scale ends at 45 minutes comes round to 12 at 60.
    const NonlinearityEntry& before_last = table[count - 2];
    double last_angle = entry_angle(needle, last);
    double stretch = last_angle - entry_angle(needle, before_last);
    while (stretch > 180.0) stretch -= 360.0;
    while (stretch <= -180.0) stretch += 360.0;
    double span = last.value - before_last.value;
    // No turn or no change in value gives no rate to go on with, so the needle stays at the last
    // point.
    if (stretch == 0.0 || !(span != 0.0)) return last_angle;
    // The way round to the first point, given the sign of the turn. With 45 at 180 degrees and 0
    // at -90, -270 becomes 90; at 6 degrees a minute, 55 turns 60 and 75 is stopped at 90.
    double to_stop = std::fmod(entry_angle(needle, first) - last_angle, 360.0);
    if (stretch > 0.0 && to_stop < 0.0) to_stop += 360.0;
    if (stretch < 0.0 && to_stop > 0.0) to_stop -= 360.0;
    double turn = stretch / span * (value - last.value);
    return last_angle + (stretch > 0.0 ? std::min(turn, to_stop) : std::max(turn, to_stop));
}

Point needle_tip(const GaugeElement& needle, double value, int bitmap_width) {
    double angle = needle_angle(needle, value) * kDegrees;
    // A bitmap 100 wide with its pivot at 20 reaches 80 from the pivot.
    double length = bitmap_width - needle.offset_x;
    return {needle.x + length * std::cos(angle), needle.y + length * std::sin(angle)};
}

Point slider_offset(const GaugeElement& slider, double x_value, double y_value) {
    return {finite_or(x_value * slider.channels[CHANNEL_X].scale, 0.0),
            finite_or(y_value * slider.channels[CHANNEL_Y].scale, 0.0)};
}

int icon_index(const GaugeElement& icon, double value) {
    int count = icon.icon_count > 0 ? icon.icon_count : 1;
    // Written as negations so that a NaN gives none, and done before the cast, which is undefined
    // for values an int cannot hold. With 3 icons, 2.9 is icon 2 and 3.0 is none.
    if (!(value > -1.0) || !(value < count)) return -1;
    return static_cast<int>(value);  // toward zero: -0.5 is icon 0
}

bool hidden(const GaugeElement& element) { return (element.flags & ELEMENT_HIDDEN) != 0; }

}  // namespace render
