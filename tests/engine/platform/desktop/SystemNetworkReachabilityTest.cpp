// Which interfaces count as a way out to the network, the override, and how long one answer lasts.
#include "engine/platform/desktop/SystemNetworkReachability.h"

#include <arpa/inet.h>
#include <cstring>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>

namespace engine {
namespace {

// Feeds the reachability class made-up interface flags and addresses, a forced answer, and finally
// a hand-driven clock with a counted system question. Address turns a text into the socket address
// that the interface check takes, trying IPv4 first and then IPv6. A text that is neither fails
// the test without stopping it and gives back zeroed storage. The caching test owns the clock and
// the answer as locals captured by reference, so changing them changes what the object sees next.
sockaddr_storage Address(const char* _Text) {
    sockaddr_storage storage{};
    auto* ipv4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* ipv6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, _Text, &ipv4->sin_addr) == 1) {
        ipv4->sin_family = AF_INET;
    } else if (inet_pton(AF_INET6, _Text, &ipv6->sin6_addr) == 1) {
        ipv6->sin6_family = AF_INET6;
    } else {
        ADD_FAILURE() << "bad address " << _Text;
    }
    return storage;
}

TEST(SystemNetworkReachabilityTest, CountsOnlyLiveInterfacesWithRoutableAddresses) {
    // Both flags are needed: the table gives the same routable address with only one of them and
    // expects a refusal.
    constexpr unsigned int c_Live = IFF_UP | IFF_RUNNING;
    const struct {
        unsigned int flags;
        const char* address;
        bool usable;
    } cases[] = {
        {c_Live, "192.168.1.20", true},
        {c_Live, "2001:db8::5", true},
        {IFF_UP, "192.168.1.20", false},
        {IFF_RUNNING, "192.168.1.20", false},
        {c_Live | IFF_LOOPBACK, "192.168.1.20", false},
        {c_Live, "127.0.0.1", false},
        {c_Live, "::1", false},
        {c_Live, "169.254.3.4", false},
        {c_Live, "fe80::1", false},
        {c_Live, "0.0.0.0", false},
    };
    for (const auto& testCase : cases) {
        const sockaddr_storage address = Address(testCase.address);
        EXPECT_EQ(SystemNetworkReachability::IsUsableInterface(testCase.flags,
                                                               reinterpret_cast<const sockaddr*>(&address)),
                  testCase.usable)
            << testCase.address << " flags " << testCase.flags;
    }
    // The system's interface list may hold entries without an address, so null has to be answered
    // with false and not read.
    EXPECT_FALSE(SystemNetworkReachability::IsUsableInterface(c_Live, nullptr));
}

TEST(SystemNetworkReachabilityTest, OverrideForcesTheAnswerUntilCleared) {
    SystemNetworkReachability network;
    // The real answer depends on the machine running the test, so it is only compared with itself
    // after the override is cleared.
    const bool system = network.IsReachable();
    network.SetOverride(false);
    EXPECT_FALSE(network.IsReachable());
    network.SetOverride(true);
    EXPECT_TRUE(network.IsReachable());
    network.SetOverride(std::nullopt);
    EXPECT_EQ(network.IsReachable(), system);
}

TEST(SystemNetworkReachabilityTest, AsksTheSystemAtMostOncePerRefreshInterval) {
    using namespace std::chrono_literals;
    // Time starts at zero and moves only when the test adds to it. The first call must still ask,
    // so a zero clock may not pass for a fresh answer.
    std::chrono::steady_clock::time_point now{};
    int asked = 0;
    bool system = true;
    SystemNetworkReachability network([&] { return now; },
                                      [&] {
                                          ++asked;
                                          return system;
                                      });
    EXPECT_TRUE(network.IsReachable());
    EXPECT_EQ(asked, 1);

    // Every frame of the next half second reuses the answer, even once the network went away.
    system = false;
    // 29 frames of 16 ms make 464 ms, which is still inside the interval.
    for (int frame = 0; frame < 29; ++frame) {
        now += 16ms;
        EXPECT_TRUE(network.IsReachable()) << "frame " << frame;
    }
    EXPECT_EQ(asked, 1);
    // Brings the clock to exactly one interval after the first question, so an answer of exactly
    // that age already counts as expired.
    now += SystemNetworkReachability::c_RefreshInterval - 29 * 16ms;
    EXPECT_FALSE(network.IsReachable()) << "half a second after the last question";
    EXPECT_EQ(asked, 2);

    // An override answers without asking, and leaves the kept answer as it was.
    network.SetOverride(true);
    // The kept answer is long out of date by now, yet the count stays at 2 because the override is
    // looked at first.
    now += 10s;
    EXPECT_TRUE(network.IsReachable());
    EXPECT_EQ(asked, 2);
    network.SetOverride(std::nullopt);
    system = true;
    // With the override gone, the kept false is older than the interval, so the system is asked
    // again and its new answer is returned.
    EXPECT_TRUE(network.IsReachable());
    EXPECT_EQ(asked, 3);
}

} // namespace
} // namespace engine
