#include <gmock/gmock.h>

#include "http/client_address.h"

namespace matgo::test {
namespace {

TEST(ClientAddressTest, OnlyATrustedProxyNamesTheClientAndOnlyByItsOwnEntry) {
    const std::vector<std::string> trusted = {"127.0.0.1", "::1"};
    struct Case {
        std::string peer;
        std::string forwardedFor;
        std::string client;
    };
    const std::vector<Case> cases = {
        // Anyone else may send the header; it changes nothing.
        {"203.0.113.9", "198.51.100.1", "203.0.113.9"},
        // The proxy's own entry is the last; what the client wrote before it is ignored.
        {"127.0.0.1", "10.9.9.9, 198.51.100.1", "198.51.100.1"},
        {"127.0.0.1", "198.51.100.1", "198.51.100.1"},
        {"::1", " 2001:0db8:0:0::7 ", "2001:db8::7"},
        // A proxy that added nothing usable leaves its own address.
        {"127.0.0.1", "", "127.0.0.1"},
        {"127.0.0.1", "198.51.100.1, unknown", "127.0.0.1"},
        {"127.0.0.1", "198.51.100.1,", "127.0.0.1"},
        {"127.0.0.1", "1.2.3.4\r\nX-Evil: 1", "127.0.0.1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClientAddress_Of(c.peer, c.forwardedFor, trusted), c.client)
            << c.peer << " / " << c.forwardedFor;
    }
    EXPECT_EQ(ClientAddress_Of("127.0.0.1", "198.51.100.1", {}), "127.0.0.1");
}

TEST(ClientAddressTest, TheTrustedListTakesAddressesOnly) {
    EXPECT_EQ(ClientAddress_ParseList("127.0.0.1"), std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(ClientAddress_ParseList("10.0.0.2, 0:0::1"),
              (std::vector<std::string>{"10.0.0.2", "::1"}));
    for (const char* bad : {"", "proxy.example", "10.0.0.0/8", "10.0.0.2,", "1.2.3.4.5"}) {
        EXPECT_FALSE(ClientAddress_ParseList(bad)) << bad;
    }
}

}  // namespace
}  // namespace matgo::test
