// The air data gauges in Linkage: in their places relative to each other, with their sizes.
#include <cstring>
#include <vector>

#include "airdata/gauge_probe.h"

namespace {

// Finds gauges by name in the Linkage table and checks their relative order, default size,
// callback and first mouse records. The search ends at the first null entry or at
// LINKAGE_MAX_GAUGES, and gives -1 for a name it does not find.
int position_of(const char* name) {
    for (int i = 0; i < LINKAGE_MAX_GAUGES && Linkage.gauges[i] != nullptr; ++i)
        if (std::strcmp(Linkage.gauges[i]->name, name) == 0) return i;
    return -1;
}

TEST(AirDataLinkage, GaugesInLinkageOrderWithTheirSizes) {
    const struct {
        const char* name;
        std::int32_t size;
        bool callback;
    } gauges[] = {{"ASI", 100, true},   {"MACH", 100, false}, {"VSI", 100, false},    {"ALT", 100, false},
                  {"ALT10", 83, false}, {"TAS", 100, false},  {"ZIRK_ASI", 100, true}};
    int previous = -1;
    for (const auto& g : gauges) {
        int position = position_of(g.name);
        // Has to stop the test on -1, because the position is used as an index below.
        ASSERT_GE(position, 0) << g.name;
        // Greater is enough: other gauges may stand between these.
        EXPECT_GT(position, previous) << g.name;
        previous = position;
        const GaugeHeader* header = Linkage.gauges[position];
        EXPECT_EQ(header->default_size, g.size) << g.name;
        EXPECT_EQ(header->callback != nullptr, g.callback) << g.name;
        ASSERT_NE(header->mouse, nullptr) << g.name;
        EXPECT_EQ(header->mouse[0].kind, MOUSE_PARENT) << g.name;
        EXPECT_EQ(header->mouse[1].kind, MOUSE_TOOLTIP) << g.name;
    }
}

}  // namespace
