// The host's loader with a Linkage that lists one header twice, as the module lists PITOT.
#include <gtest/gtest.h>

#include <string>

#include "host/module.h"

namespace {

TEST(ModuleLoading, AHeaderListedTwiceIsOneGaugeTypeFoundByName) {
    host::ModuleLibrary module;
    std::string error;
    ASSERT_TRUE(module.load(PROBE_LIBRARY, error)) << error;
    const LinkageRecord* linkage = module.linkage();
    ASSERT_NE(linkage->gauges[0], nullptr);
    ASSERT_EQ(linkage->gauges[1], linkage->gauges[0]);  // the probe module lists PROBE twice
    EXPECT_EQ(linkage->gauges[2], nullptr);
    ASSERT_EQ(module.gauges().size(), 1u);
    EXPECT_EQ(module.gauges()[0], linkage->gauges[0]);
    EXPECT_EQ(module.find_gauge("PROBE"), linkage->gauges[0]);
}

}  // namespace
