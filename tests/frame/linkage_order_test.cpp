// The order of Linkage: every gauge the module lists stands where the complete order puts it.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "frame/gauges.h"

namespace {

// The complete gauge order, 135 entries for 134 gauges: PITOT stands twice.
// clang-format off
const char* const LINKAGE_ORDER[] = {
    "FLOOD_SW", "ASI", "MACH", "ADI", "HSI", "VSI", "ALT", "ALT10", "RMI", "DME1", "DME2", "EPR1", "EPR2", "EPR3",
    "EPR4", "OLD_EPR1", "OLD_EPR2", "OLD_EPR3", "OLD_EPR4", "N2E1", "N2E2", "N2E3", "N2E4", "EGT1", "EGT2", "EGT3",
    "EGT4", "FFFU1", "FFFU2", "FFFU3", "FFFU4", "TAT", "TOTAL_FUEL", "LOWOILPRESS4", "FLAPS", "AUTOPILOT1", "CLOCK",
    "OMI", "TOGGLE2", "TOGGLE3", "TOGGLE4", "TOGGLE5", "TOGGLE6", "TOGGLE7", "AIRBRAKE_PRESS", "HYDBRAKE_PRESS",
    "HYDSYS_PRESS", "HYDSPLR_PRESS", "TAS", "ALT_SEL", "THROTTLE_QUAD", "GEAR_HANDLE", "PITOT", "RADALT1",
    "START_SWITCHES", "FU_RESET", "BATTERYSW", "EMERLIGHTS", "EMERWARN", "SMOKING_SIGN", "SEATBELT_SIGN",
    "ANTICOLLISION", "NAV_LIGHTS", "WING_FLOOD_LIGHTS", "LANDING_LIGHT1", "TAXI_LIGHTS", "SPERRY_HSI", "SPERRY_ADI",
    "BOWTIE", "OMI2", "NAV_CONTROLLER", "ZIRK_ASI", "DH_WARN", "OVRSPD_WARN", "ALT_WARN", "SPOILERS_EXT",
    "BELOW_GS", "TRIM_SOUND", "STARTER_PRESS", "WINDSHIELD_HEAT", "IGNITION_OVERRIDE", "IGNITION_CONT",
    "STALL_TEST", "PITOT", "HEATER_INOP", "PITOT_AMPS", "ENGICE_INBD", "ENGICE_OUTBD", "SCOOPS_ICE",
    "ENG1ICE_VALVE", "ENG2ICE_VALVE", "ENG3ICE_VALVE", "ENG4ICE_VALVE", "STARTMAN_SEL", "START_ARM", "FA_CALL",
    "MECH_CALL", "EXTPWR_AVAIL", "ALT_SEL60", "GE_N1E1", "GE_N1E2", "GE_N1E3", "GE_N1E4", "GE_N2E1", "GE_N2E2",
    "GE_N2E3", "GE_N2E4", "ADF", "ADF2", "NAV1", "NAV2", "COM1", "COM2", "ANTISKID_SW", "ANTISKID_INOP", "GPWS",
    "waterinject", "waterinject2", "ejswitches", "revold1", "revold2", "revold3", "revold4", "reverser60e1",
    "reverser60e2", "reverser60e3", "reverser60e4", "slotlight", "TC", "PB", "radartc", "radar", "ejlights", "msu",
    "ins",
};
// clang-format on

// The first position of `names` that does not follow the complete order, or -1: a gauge
// at the wrong place, a name the order lacks or a header listed once too often.
int first_out_of_order(const char* const* names, int count) {
    // The search only moves forward, so gauges may be left out but not swapped. For FLOOD_SW,
    // MACH, ASI the matches are at 0 and 2; the search for ASI then starts at 3, runs off the end
    // and returns index 2.
    std::size_t next = 0;
    for (int i = 0; i < count; ++i) {
        while (next < std::size(LINKAGE_ORDER) && std::strcmp(LINKAGE_ORDER[next], names[i]) != 0) ++next;
        // Both a misplaced name and an unknown one end up here, because neither is found in the
        // rest of the order.
        if (next == std::size(LINKAGE_ORDER)) return i;
        // Stepping past the match uses each entry up once. PITOT therefore passes twice, and a
        // third one is reported.
        ++next;
    }
    return -1;
}

TEST(LinkageOrder, TheCompleteOrderHas135EntriesWithPitotTwice) {
    // The order has to fill the table's capacity exactly; the last check below also passes
    // LINKAGE_MAX_GAUGES as the length of this array.
    ASSERT_EQ(std::size(LINKAGE_ORDER), static_cast<std::size_t>(LINKAGE_MAX_GAUGES));
    int pitots = 0;
    for (const char* name : LINKAGE_ORDER) pitots += std::strcmp(name, "PITOT") == 0 ? 1 : 0;
    EXPECT_EQ(pitots, 2);
    // Compared with itself, the order must match entry by entry, which also shows that the
    // repeated PITOT does not throw the search off.
    EXPECT_EQ(first_out_of_order(LINKAGE_ORDER, LINKAGE_MAX_GAUGES), -1);
}

TEST(LinkageOrder, TheCheckFindsWhatIsOutOfOrder) {
    // first_wrong is an index into names, not into the complete order. The second row skips
    // entries between its names and still passes, since a partial list is allowed.
    const struct {
        std::vector<const char*> names;
        int first_wrong;
    } cases[] = {
        {{"FLOOD_SW", "ASI", "MACH"}, -1},
        {{"GEAR_HANDLE", "PITOT", "RADALT1", "STALL_TEST", "PITOT", "HEATER_INOP"}, -1},
        {{"FLOOD_SW", "MACH", "ASI"}, 2},
        {{"ASI", "ASI"}, 1},
        {{"PITOT", "PITOT", "PITOT"}, 2},
        {{"ASI", "PITOT_HEAT"}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(first_out_of_order(c.names.data(), static_cast<int>(c.names.size())), c.first_wrong) << c.names[0];
}

TEST(LinkageOrder, GaugesInLinkageStandInTheCompleteOrder) {
    int present = 0;
    while (present < LINKAGE_MAX_GAUGES && Linkage.gauges[present] != nullptr) ++present;
    // An empty list has nothing out of order, so without this check a module listing no gauges
    // would pass.
    ASSERT_GT(present, 0);
    std::vector<const char*> names;
    // The names are only borrowed from the gauge headers in Linkage, which outlive this vector.
    for (int i = 0; i < present; ++i) names.push_back(Linkage.gauges[i]->name);
    int wrong = first_out_of_order(names.data(), present);
    // The index is used for the message only when it is not -1; converted to size_t, -1 would
    // reach far outside names.
    EXPECT_EQ(wrong, -1) << (wrong >= 0 ? names[static_cast<std::size_t>(wrong)] : "")
                         << " is out of order or not a gauge of the module";
}

}  // namespace
