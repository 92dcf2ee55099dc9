// Which Host and Origin headers the live cockpit answers, for the addresses it may listen on.
#include <gtest/gtest.h>

#include "live/served_address.h"
#include "support/case_names.h"

namespace {

// Pairs a bind address with a single header value and the verdict expected for it. The port is not
// a field: the test builds each host list for port 8018, so a row naming 8019, 9000 or no port
// must be refused.
struct AddressCase {
    const char* name;
    const char* bind;
    const char* header;  // Host, or Origin when it starts with a scheme
    bool allowed;
};

const AddressCase kCases[] = {
    {"LoopbackByNumber", "127.0.0.1", "127.0.0.1:8018", true},
    {"LoopbackByName", "127.0.0.1", "localhost:8018", true},
    {"LoopbackNameInCapitals", "127.0.0.1", "LocalHost:8018", true},
    {"LoopbackIpv6", "127.0.0.1", "[::1]:8018", true},
    {"AnotherPort", "127.0.0.1", "127.0.0.1:8019", false},
    {"NoPort", "127.0.0.1", "127.0.0.1", false},
    {"ANameThatResolvesHere", "127.0.0.1", "attacker.example:8018", false},
    {"TheBoundAddress", "192.0.2.7", "192.0.2.7:8018", true},
    {"LoopbackWhenBoundElsewhere", "192.0.2.7", "127.0.0.1:8018", false},
    {"Empty", "127.0.0.1", "", false},
    {"OriginOfThePage", "127.0.0.1", "http://127.0.0.1:8018", true},
    {"OriginOfThePageByName", "127.0.0.1", "http://localhost:8018", true},
    {"OriginOfAnotherSite", "127.0.0.1", "http://attacker.example", false},
    {"OriginOfAnotherPort", "127.0.0.1", "http://127.0.0.1:9000", false},
    {"OriginOverTls", "127.0.0.1", "https://127.0.0.1:8018", false},
    {"OriginNull", "127.0.0.1", "null", false},
    {"OriginWithAPath", "127.0.0.1", "http://127.0.0.1:8018/page", false},
};

// GoogleTest finds this overload by argument type and prints the row's name instead of the
// struct's raw bytes.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class ServedAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(ServedAddress, AnswersOnlyTheAddressesItServes) {
    const AddressCase& c = GetParam();
    std::vector<std::string> hosts = live::served_hosts(c.bind, 8018);
    std::string header = c.header;
    bool allowed = header.find("://") != std::string::npos || header == "null"
                       ? live::origin_allowed(hosts, c.header)
                       : live::host_allowed(hosts, header);
    EXPECT_EQ(allowed, c.allowed) << c.header;
}

INSTANTIATE_TEST_SUITE_P(Headers, ServedAddress, testing::ValuesIn(kCases), CaseName());

// A null pointer stands for an absent header and passes, unlike the literal text "null" in the
// table, which is refused.
TEST(ServedAddressOrigin, AnUpgradeWithoutOriginComesFromNoPageAndPasses) {
    EXPECT_TRUE(live::origin_allowed(live::served_hosts("127.0.0.1", 8018), nullptr));
}

TEST(ServedAddressBind, OnlyLoopbackAddressesKeepTheCockpitOnThisMachine) {
    EXPECT_TRUE(live::loopback_only("127.0.0.1"));
    EXPECT_TRUE(live::loopback_only("127.3.2.1"));
    EXPECT_TRUE(live::loopback_only("localhost"));
    EXPECT_TRUE(live::loopback_only("::1"));
    EXPECT_FALSE(live::loopback_only("0.0.0.0"));
    EXPECT_FALSE(live::loopback_only("192.0.2.7"));
    EXPECT_FALSE(live::loopback_only("128.0.0.1"));
}

TEST(ServedAddressBind, AWildcardServesThisMachinesAddressesButNoOtherName) {
    std::vector<std::string> hosts = live::served_hosts("0.0.0.0", 8018);
    EXPECT_TRUE(live::host_allowed(hosts, "127.0.0.1:8018"));
    EXPECT_FALSE(live::host_allowed(hosts, "attacker.example:8018"));
    // The wildcard itself is not a name to be served, although a concrete bound address is, as the
    // row TheBoundAddress shows.
    EXPECT_FALSE(live::host_allowed(hosts, "0.0.0.0:8018"));
}

}  // namespace
