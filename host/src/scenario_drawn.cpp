// What a picture shows of an element, read with the renderer's own geometry from the values
// of the last frame: a needle's angle and tip, a slider's offset, the icon drawn, whether it
// is hidden; and the cursor over a point of a gauge.
#include <cmath>

#include "host/elements.h"
#include "host/mouse.h"
#include "render/geometry.h"
#include "resources/bitmaps.h"
#include "scenario_internals.h"

namespace host {

namespace {

// The element is borrowed from the gauge instance and not owned; the values are copies, one per
// channel.
struct Drawn {
    const GaugeElement* element = nullptr;
    double values[ELEMENT_CHANNELS] = {};
};

// The element at w[2] w[3], of the kind asked for (any kind when `kind` is negative).
bool drawn_element(Runner& r, const Words& w, std::int32_t kind, Drawn& drawn) {
    GaugeInstance* instance = nullptr;
    std::size_t index = 0;
    std::string error;
    // A missing element ends the scenario with code 2, as a mistake in the line and not an unmet
    // expectation.
    if (!r.simulator.find_element(w[2], w[3], instance, index, error)) return r.fail(2, error);
    drawn.element = instance->elements[index];
    for (int c = 0; c < ELEMENT_CHANNELS; ++c) drawn.values[c] = instance->values[index][static_cast<std::size_t>(c)];
    // Picks the article for the message from the first letter: an icon, a needle.
    auto a_kind = [](std::int32_t k) {
        std::string name = element_kind_name(k);
        return (name[0] == 'i' ? "an " : "a ") + name;
    };
    if (kind >= 0 && drawn.element->kind != kind)
        return r.fail(2, "element " + w[3] + " of " + w[2] + " is " + a_kind(drawn.element->kind) + ", not " + a_kind(kind));
    return true;
}

// The tip depends on the width of the needle's bitmap, so a needle whose bitmap cannot be found
// has no tip and the line fails with code 2.
bool needle_tip(Runner& r, const Drawn& drawn, render::Point& tip) {
    const BitmapInfo* bitmap = find_bitmap(drawn.element->bitmap);
    if (bitmap == nullptr)
        return r.fail(2, "bitmap " + std::to_string(drawn.element->bitmap) + " of the needle is not in the module's bitmaps");
    tip = render::needle_tip(*drawn.element, drawn.values[CHANNEL_NEEDLE], bitmap->width);
    return true;
}

// Inclusive at both ends, and false when either number is not a number.
bool near(double actual, double wanted, double tolerance) { return std::fabs(actual - wanted) <= tolerance; }

std::string pair_text(double x, double y) { return json_number(x) + "," + json_number(y); }

std::string tolerance_text(double tolerance) { return tolerance > 0.0 ? " +- " + json_number(tolerance) : ""; }

// Each coordinate is compared by itself, so the tolerance spans a square and not a circle. With
// 10,10 wanted and a tolerance of 2, a point at 12,12 passes although it lies about 2.8 away. The
// trace line is written before a failure is reported, so unmet expectations appear in the trace as
// well.
bool expect_pair(Runner& r, const char* what, const std::string& name, render::Point actual, double x, double y,
                 double tolerance) {
    bool ok = near(actual.x, x, tolerance) && near(actual.y, y, tolerance);
    if (Trace* t = r.trace("expect")) {
        t->field("line", r.line).field("what", what).field("name", name).field("x", actual.x).field("y", actual.y);
        t->field("ok", ok).end();
    }
    return ok || r.fail(1, std::string("expected ") + what + " " + name + " at " + pair_text(x, y) + tolerance_text(tolerance) +
                               ", it is at " + pair_text(actual.x, actual.y));
}

// Checks every word from the given one to the end. The last is described as a value or tolerance,
// because an optional tolerance cannot be told from a value here. With no words left it finds
// nothing wrong, so it does not prove that enough numbers were given.
std::string check_numbers(const Words& w, std::size_t from) {
    for (std::size_t k = from; k < w.size(); ++k) {
        std::string wrong = number_argument(w, k, k + 1 == w.size() ? "value or tolerance" : "value");
        if (!wrong.empty()) return wrong;
    }
    return "";
}

}  // namespace

// Puts the drawn state of one element, of whatever kind, into the trace. Needles, sliders and
// icons add fields of their own; other kinds report only whether they are hidden.
bool run_read_drawn(Runner& r, const Words& w) {
    Drawn drawn;
    if (!drawn_element(r, w, -1, drawn)) return false;
    const GaugeElement& e = *drawn.element;
    render::Point tip{0.0, 0.0};
    // Done before the trace line is begun, so a missing bitmap leaves no half-written line, and
    // the scenario fails the same way with tracing off.
    if (e.kind == ELEMENT_NEEDLE && !needle_tip(r, drawn, tip)) return false;
    Trace* t = r.trace("drawn");
    if (t == nullptr) return true;
    t->field("gauge", w[2]).field("path", w[3]).field("kind", element_kind_name(e.kind)).field("hidden", render::hidden(e));
    if (e.kind == ELEMENT_NEEDLE) {
        // The angle comes from the same channel value that gave the tip, so the two describe one
        // position of the needle.
        t->field("angle", render::needle_angle(e, drawn.values[CHANNEL_NEEDLE])).field("tip_x", tip.x).field("tip_y", tip.y);
    } else if (e.kind == ELEMENT_SLIDER) {
        render::Point offset = render::slider_offset(e, drawn.values[CHANNEL_X], drawn.values[CHANNEL_Y]);
        t->field("offset_x", offset.x).field("offset_y", offset.y);
    } else if (e.kind == ELEMENT_ICON) {
        t->field("icon", render::icon_index(e, drawn.values[CHANNEL_ICON]));
    }
    t->end();
    return true;
}

// expect needle GAUGE PATH angle DEGREES [TOLERANCE] | tip X Y [TOLERANCE]
std::string check_expect_needle(const Words& w) {
    // Five words come before the numbers, so seven at most leaves room for the degrees and a
    // tolerance. A tip needs two numbers and therefore at least seven words: tip 10 alone makes
    // six and is refused.
    if (w[4] == "angle") return w.size() <= 7 ? check_numbers(w, 5) : "expect needle GAUGE PATH angle DEGREES [TOLERANCE]";
    if (w[4] == "tip") return w.size() >= 7 ? check_numbers(w, 5) : "expect needle GAUGE PATH tip X Y [TOLERANCE]";
    return "expect needle takes angle DEGREES [TOLERANCE] or tip X Y [TOLERANCE]: " + w[4];
}

// Compares either the angle or the tip, as the fifth word says. The words were checked before, so
// the results of the conversions are not looked at again.
bool run_expect_needle(Runner& r, const Words& w) {
    Drawn drawn;
    if (!drawn_element(r, w, ELEMENT_NEEDLE, drawn)) return false;
    std::vector<double> numbers;
    // Each turn appends a zero and lets number() fill it in place, so a tolerance, if given, ends
    // up last.
    for (std::size_t k = 5; k < w.size(); ++k) number(w[k], numbers.emplace_back());
    std::string name = w[2] + " " + w[3];
    if (w[4] == "angle") {
        // Angles a turn apart point the same way: compared as the one nearest the expected.
        double angle = render::needle_angle(*drawn.element, drawn.values[CHANNEL_NEEDLE]);
        // With 1 expected and 359 drawn the difference is 358, its remainder is -2 and the value
        // compared is -1, which is 2 away and not 358. A failure message therefore shows -1 and
        // not 359.
        double nearest = numbers[0] + std::remainder(angle - numbers[0], 360.0);
        return r.expect_value("needle", name + " angle", nearest, numbers[0], numbers.size() > 1 ? numbers[1] : 0.0);
    }
    render::Point tip{0.0, 0.0};
    if (!needle_tip(r, drawn, tip)) return false;
    // The third number is the tolerance; without it both coordinates must match exactly.
    return expect_pair(r, "needle", name + " tip", tip, numbers[0], numbers[1], numbers.size() > 2 ? numbers[2] : 0.0);
}

// expect slider GAUGE PATH offset DX DY [TOLERANCE]
std::string check_expect_slider(const Words& w) {
    if (w[4] != "offset") return "expect slider takes offset DX DY [TOLERANCE]: " + w[4];
    // The words after offset are DX, DY and perhaps a tolerance, which must all be numbers.
    return check_numbers(w, 5);
}

// The offset is worked out from both the X and the Y channel, so a slider that moves along one
// axis is still compared on both.
bool run_expect_slider(Runner& r, const Words& w) {
    Drawn drawn;
    if (!drawn_element(r, w, ELEMENT_SLIDER, drawn)) return false;
    double dx = 0.0, dy = 0.0, tolerance = 0.0;
    number(w[5], dx);
    number(w[6], dy);
    if (w.size() > 7) number(w[7], tolerance);
    render::Point offset = render::slider_offset(*drawn.element, drawn.values[CHANNEL_X], drawn.values[CHANNEL_Y]);
    return expect_pair(r, "slider", w[2] + " " + w[3] + " offset", offset, dx, dy, tolerance);
}

// expect icon GAUGE PATH INDEX|none
std::string check_expect_icon(const Words& w) {
    long long index = 0;
    return w[4] == "none" || whole(w[4], index, 0, 1000000) ? "" : "icon must be a whole number 0 or more, or none: " + w[4];
}

bool run_expect_icon(Runner& r, const Words& w) {
    Drawn drawn;
    if (!drawn_element(r, w, ELEMENT_ICON, drawn)) return false;
    // None is held as -1, so it is met only by an icon index of exactly -1, while the message
    // shows any negative index as none.
    long long wanted = -1;
    if (w[4] != "none") whole(w[4], wanted, 0, 1000000);
    int index = render::icon_index(*drawn.element, drawn.values[CHANNEL_ICON]);
    bool ok = index == wanted;
    if (Trace* t = r.trace("expect")) {
        t->field("line", r.line).field("what", "icon").field("name", w[2] + " " + w[3]).field("icon", index).field("ok", ok);
        t->end();
    }
    auto text = [](long long icon) { return icon < 0 ? std::string("none") : std::to_string(icon); };
    // Here fail() returns false, so the whole expression is true only when the icon matched.
    return ok || r.fail(1, "expected icon " + w[2] + " " + w[3] + " to draw " + text(wanted) + ", it draws " + text(index));
}

// expect hidden|shown GAUGE PATH
bool run_expect_hidden(Runner& r, const Words& w) {
    Drawn drawn;
    if (!drawn_element(r, w, -1, drawn)) return false;
    // Read from the element itself, not from the channel values copied into drawn.
    bool hidden = render::hidden(*drawn.element);
    // One function serves both words. For shown the right side is false, so the check passes when
    // the element is not hidden.
    bool ok = hidden == (w[1] == "hidden");
    if (Trace* t = r.trace("expect")) t->field("line", r.line).field("what", w[1]).field("name", w[2] + " " + w[3]).field("ok", ok).end();
    return ok || r.fail(1, "expected element " + w[3] + " of " + w[2] + " to be " + w[1] + ", it is " +
                               (hidden ? "hidden" : "shown"));
}

// expect cursor GAUGE X Y NAME
std::string check_expect_cursor(const Words& w) {
    // Gauge, X and Y stand at the same places as in read tooltip, so that check is reused and only
    // the cursor name is added.
    std::string wrong = check_read_tooltip(w);
    std::int32_t cursor = 0;
    if (wrong.empty() && !cursor_of_name(w[5], cursor))
        wrong = "cursor must be none, arrow, up, down, left, right or hand: " + w[5];
    return wrong;
}

// Looks up the mouse area under the point in the gauge's own mouse table and compares the cursor
// that area asks for.
bool run_expect_cursor(Runner& r, const Words& w) {
    GaugeInstance* instance = r.simulator.find_instance(w[2]);
    if (instance == nullptr) return r.fail(2, "no gauge " + w[2] + " on the panel");
    long long x = 0, y = 0;
    whole(w[3], x, -1000000, 1000000000);
    whole(w[4], y, -1000000, 1000000000);
    // The ranges given to whole() above fit 32 bits, so these casts lose nothing.
    MouseHit hit = hit_test(instance->header->mouse, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    std::int32_t wanted = 0;
    cursor_of_name(w[5], wanted);
    // A point outside every area counts as having no cursor, so none is met there as well as over
    // an area whose cursor is none.
    std::int32_t cursor = hit.area != nullptr ? hit.area->cursor : CURSOR_NONE;
    bool ok = cursor == wanted;
    std::string name = w[2] + " " + w[3] + "," + w[4];
    if (Trace* t = r.trace("expect"))
        t->field("line", r.line).field("what", "cursor").field("name", name).field("cursor", cursor_name(cursor)).field("ok", ok).end();
    return ok || r.fail(1, "expected cursor " + w[5] + " over " + name + ", it is " + cursor_name(cursor));
}

}  // namespace host
