/*
 * Checks how echo replies are told from other ICMP traffic, and how Icmp_Pinger resolves a host
 * and reports the outcome. The matching tests need no network: they build packets byte by byte and
 * pass them to Is_Matching_Echo_Reply with a sender address. The pinger tests give it a resolver
 * of their own, so they decide which address, if any, is pinged.
 */
#include "update/icmp_ping.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace update;

using Bytes = std::vector<uint8_t>;

// These addresses are in network byte order, as inet_addr returns them, and so is the value that
// System_Resolve gives below.
const uint32_t Target = inet_addr("192.168.2.205");
const uint32_t Other = inet_addr("192.168.2.206");
// Expects identifier 0x1234 and sequence 0 from Target, with no IP header in front of the message.
const Echo_Expected Ours{Target, 0x1234, 0, false};

// An ICMP echo message as it travels: type, code, checksum, identifier and
// sequence in network byte order, then the data.
Bytes Icmp(uint8_t type, uint16_t identifier, uint16_t sequence, const std::string& data = "abcdefgh",
           uint8_t code = 0) {
    // High byte first: 0x1234 travels as 0x12, 0x34. The checksum stays zero, so a match must not
    // depend on it.
    Bytes b{type, code, 0, 0, uint8_t(identifier >> 8), uint8_t(identifier), uint8_t(sequence >> 8), uint8_t(sequence)};
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// The same message behind a 20-byte IPv4 header (as a raw socket hands it over).
Bytes With_Ip_Header(const Bytes& icmp, uint8_t version_and_length = 0x45) {
    Bytes b(20, 0);
    // The high half is the IP version and the low half the header length in 4-byte words: 0x45 is
    // IPv4 with 5 * 4 = 20 bytes.
    b[0] = version_and_length;
    b[9] = 1;  // protocol ICMP
    b.insert(b.end(), icmp.begin(), icmp.end());
    return b;
}

bool Matches(const Bytes& packet, uint32_t from, const Echo_Expected& expected = Ours) {
    return Is_Matching_Echo_Reply(packet.data(), packet.size(), from, expected);
}

// Each refused case spoils one thing in the accepted packet. The swapped identifier catches a
// missing byte-order conversion, and the truncated header has 7 of the 8 bytes needed.
TEST(EchoReplyMatchTest, OnlyTheReplyToOurEchoCounts) {
    EXPECT_TRUE(Matches(Icmp(0, 0x1234, 0), Target));
    const struct {
        const char* what;
        Bytes packet;
        uint32_t from;
    } refused[] = {
        {"a reply from another address", Icmp(0, 0x1234, 0), Other},
        {"another identifier", Icmp(0, 0x1235, 0), Target},
        {"identifier with its bytes swapped", Icmp(0, 0x3412, 0), Target},
        {"another sequence", Icmp(0, 0x1234, 1), Target},
        {"our own request seen again", Icmp(8, 0x1234, 0), Target},
        {"destination unreachable", Icmp(3, 0x1234, 0), Target},
        {"an echo reply with a code", Icmp(0, 0x1234, 0, "abcdefgh", 1), Target},
        {"a reply without data", Icmp(0, 0x1234, 0, ""), Target},
        {"a truncated header", Bytes{0, 0, 0, 0, 0x12, 0x34, 0}, Target},
        {"nothing", Bytes{}, Target},
    };
    for (const auto& c : refused) EXPECT_FALSE(Matches(c.packet, c.from)) << c.what;
}

TEST(EchoReplyMatchTest, RawPacketsCarryTheIpHeaderFirst) {
    Echo_Expected raw = Ours;
    raw.raw = true;
    EXPECT_TRUE(Matches(With_Ip_Header(Icmp(0, 0x1234, 0)), Target, raw));
    // An IP header with options (24 bytes) moves the ICMP message.
    Bytes with_options = With_Ip_Header(Icmp(0, 0x1234, 0), 0x46);
    // Length 6 in 0x46 means 24 bytes, so four option bytes go in at offset 20, between the fixed
    // header and the ICMP message.
    with_options.insert(with_options.begin() + 20, {1, 1, 1, 0});
    EXPECT_TRUE(Matches(with_options, Target, raw));

    // The length cases work out as follows: 0x4F claims 15 * 4 = 60 bytes in a packet of 36, and
    // 0x44 claims 16, less than the 20 an IPv4 header must have. The bare message has 34 bytes,
    // enough for a header and an echo, so size alone would not refuse it.
    const struct {
        const char* what;
        Bytes packet;
    } refused[] = {
        {"our own request on loopback", With_Ip_Header(Icmp(8, 0x1234, 0))},
        {"another identifier", With_Ip_Header(Icmp(0, 0x4321, 0))},
        {"another sequence", With_Ip_Header(Icmp(0, 0x1234, 7))},
        {"the ICMP message cut off", Bytes(With_Ip_Header(Icmp(0, 0x1234, 0, "")))},
        {"only part of an IP header", Bytes{0x45, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"a header length past the packet", With_Ip_Header(Icmp(0, 0x1234, 0), 0x4F)},
        {"a header length under the minimum", With_Ip_Header(Icmp(0, 0x1234, 0), 0x44)},
        {"not IPv4", With_Ip_Header(Icmp(0, 0x1234, 0), 0x65)},
        {"the bare ICMP message", Icmp(0, 0x1234, 0, "abcdefghijklmnopqrstuvwxyz")},
    };
    for (const auto& c : refused) EXPECT_FALSE(Matches(c.packet, Target, raw)) << c.what;
}

// The resolver's message must reach the result's detail, and the resolver is asked exactly once.
// The empty idle function is accepted on this path.
TEST(IcmpPingerTest, AHostThatCannotBeResolvedIsAnErrorAndNothingIsSent) {
    std::vector<std::string> asked;
    Icmp_Pinger icmp([&](const std::string& host) {
        asked.push_back(host);
        return platform::Result<uint32_t>::failure("cannot resolve \"" + host + "\"");
    });
    const Echo_Result result = icmp.Echo("converter.plant", 200, {});
    EXPECT_EQ(result.outcome, Echo_Outcome::Error);
    EXPECT_NE(result.detail.find("converter.plant"), std::string::npos) << result.detail;
    EXPECT_EQ(asked, std::vector<std::string>{"converter.plant"});
}

// A dotted address needs no name lookup; the result must be in network byte order, hence htonl.
TEST(IcmpPingerTest, TheSystemResolverReadsADottedAddressItself) {
    const auto address = System_Resolve("127.0.0.1");
    ASSERT_TRUE(address) << address.message();
    EXPECT_EQ(*address, htonl(INADDR_LOOPBACK));
}

TEST(IcmpPingerTest, LoopbackAnswersWhenTheSystemAllowsAnIcmpSocket) {
    // The resolver may only hand over loopback: nothing leaves this machine.
    Icmp_Pinger icmp([](const std::string& host) -> platform::Result<uint32_t> {
        if (host != "127.0.0.1") return platform::Result<uint32_t>::failure("not loopback");
        return htonl(INADDR_LOOPBACK);
    });
    int idles = 0;
    const Echo_Result result = icmp.Echo("127.0.0.1", 2000, [&] { ++idles; });
    // Opening an ICMP socket can need rights that the test machine does not grant, so an error
    // skips the test; a missing reply still fails it.
    if (result.outcome == Echo_Outcome::Error) GTEST_SKIP() << "no ICMP socket here: " << result.detail;
    EXPECT_EQ(result.outcome, Echo_Outcome::Reply) << result.detail;
}

}  // namespace
