// The INS control/display unit and mode selector worked as the host works them: clicks at
// points of the gauges, the pre-update, then every element read back.
#pragma once

#include <string>

#include "frame/convert.h"
#include "frame/elements.h"
#include "ins_fixture.h"
#include "navigation/ins_cdu.h"
#include "navigation/msu.h"
#include "support/gauge_probe.h"

extern GaugeHeader gauge_ins;
extern GaugeHeader gauge_msu;

// What the unit shows after a frame: digits as text (blank ' ', minus '-', letters L and R),
// indicators as letters ('N', 'S', 'B' for both, ' ' for none), the lamps lit and the marks
// shown by name.
struct CduShown {
    std::string left, right, legs;
    char north_south, east_west;
    std::string lamps, marks;
};

class InsCduTest : public InsTest {
   protected:
    void SetUp() override {
        InsTest::SetUp();
        ins_cdu_reset();
        msu_reset();
        place_aircraft(47.0, 8.0);
    }

    // Keys by their legend: digits, N S E W, I (INSERT), C (CLEAR), H (HOLD), X (WPT CHG),
    // < and > (the thumbwheel), A and M (AUTO, MAN); blanks are skipped.
    void type(const char* keys) {
        for (const char* k = keys; *k != '\0'; ++k) {
            if (*k == ' ') continue;
            Point p = key_point(*k);
            ASSERT_TRUE(mouse_event(&gauge_ins, p.x, p.y, MOUSE_LEFT_PRESS)) << "key " << *k;
        }
    }
    void select(InsPage page) {
        const Point points[] = {{38, 229}, {77, 228}, {40, 327}, {22, 293}, {122, 232}, {122, 258}, {27, 259}, {122, 289}};
        ASSERT_TRUE(mouse_event(&gauge_ins, points[page].x, points[page].y, MOUSE_LEFT_PRESS)) << page;
    }
    void test_button(std::uint32_t bits) { mouse_event(&gauge_ins, 150, 356, bits); }

    CduShown frame() {
        gauge_ins.callback(&gauge_ins, SERVICE_PRE_UPDATE, 0);
        CduShown shown;
        for (int i = 2; i <= 6; ++i) shown.left += glyph(knob_layer(i));
        for (int i = 9; i <= 14; ++i) shown.right += glyph(knob_layer(i));
        shown.legs = std::string() + glyph(knob_layer(22)) + glyph(knob_layer(23));
        shown.north_south = letters(knob_layer(8), 'N', 'S');
        shown.east_west = letters(knob_layer(16), 'E', 'W');
        const struct {
            int layer;
            const char* name;
        } lamps[] = {{1, "INSERT "}, {24, "WPTCHG "}, {26, "ALRT "}, {27, "BAT "}, {29, "WARN "}, {30, "HOLD "}, {31, "REMOTE "}},
          marks[] = {{17, "d2 "}, {18, "d3 "}, {7, "d5 "}, {15, "d6 "}, {25, "p3 "}, {19, "p4 "}, {20, "p5 "}};
        for (const auto& lamp : lamps)
            if (!element_hidden(knob_layer(lamp.layer))) shown.lamps += lamp.name;
        for (const auto& mark : marks)
            if (!element_hidden(knob_layer(mark.layer))) shown.marks += mark.name;
        return shown;
    }

    static GaugeElement* knob_layer(int i) { return child_of(child_of(gauge_ins.root, 1), i); }

   private:
    static Point key_point(char key) {
        switch (key) {
            case 'N': return key_point('2');
            case 'S': return key_point('8');
            case 'E': return key_point('6');
            case 'W': return key_point('4');
            case '0': return {229, 332};
            case 'I': return {164, 108};
            case 'C': return {316, 332};
            case 'H': return {47, 108};
            case 'X': return {177, 230};
            case '<': return {43, 169};
            case '>': return {89, 169};
            case 'A': return {140, 332};
            case 'M': return {180, 332};
            default: {
                int d = key - '1';  // keys 1 to 9, three to a row
                return {229 + 52 * (d % 3), 170 + 54 * (d / 3)};
            }
        }
    }
    static char glyph(GaugeElement* digit) {
        int v = host_int(evaluate(digit, CHANNEL_X));
        if (v >= 0 && v <= 9) return static_cast<char>('0' + v);
        const char others[] = {' ', '0', '-', 'L', 'R'};  // -1, 10 to 13
        return v == -1 ? ' ' : (v >= 10 && v <= 13 ? others[v - 9] : '?');
    }
    static char letters(GaugeElement* indicator, char first, char second) {
        if (element_hidden(indicator)) return ' ';
        const char shown[] = {' ', first, second, 'B'};
        int v = host_int(evaluate(indicator));
        return v >= 0 && v <= 3 ? shown[v] : '?';
    }
};
