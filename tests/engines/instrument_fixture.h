// The engine instruments as the host sees them: elements evaluated, areas pressed and
// tooltips formatted through the gauge's own tables, parameter strings cleared after each
// test so that others see none.
#pragma once

#include <string>

#include "engine_fixture.h"

namespace engines_test {

// The value of a layer's channel as the host evaluates it (layers count from 0 in the
// gauge's layer list).
inline double layer(GaugeHeader& gauge, int index, int channel = 0) {
    GaugeElement* element = child_of(gauge.root, index);
    EXPECT_NE(element, nullptr) << gauge.name << " has no layer " << index;
    return element != nullptr ? evaluate(element, channel) : 0.0;
}

class Instruments : public Engines {
   protected:
    void TearDown() override {
        for (int i = 0; i < LINKAGE_MAX_GAUGES && Linkage.gauges[i] != nullptr; ++i) Linkage.gauges[i]->parameters = nullptr;
        Engines::TearDown();
    }

    static GaugeHeader& with_parameters(const char* name, const char* parameters) {
        GaugeHeader& header = gauge(name);
        header.parameters = parameters;
        return header;
    }
    static std::string tip(GaugeHeader& gauge) { return tooltip_at(gauge, 150, 150); }
};

}  // namespace engines_test
