#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/result.h"

// One ICMP echo to the converter, as the update and ping windows send it.
namespace update {

enum class Echo_Outcome {
    Reply,     // an Echo Reply with data came from the target, carrying our identifier and sequence
    No_Reply,  // nothing that counts came before the time-out
    Error,     // the host cannot be resolved, or no ICMP socket can be had
};

struct Echo_Result {
    Echo_Outcome outcome = Echo_Outcome::No_Reply;
    std::string detail;  // why, for Error (for the log, not for the window)
};

// The payload the converters expect in the echo request.
inline constexpr const char* Echo_Payload = "abcdefghijklmnopqrstuvwa";
// The echo client's receive time-out unless a window sets its own.
inline constexpr int Default_Echo_Timeout_ms = 5000;

class Pinger {
public:
    virtual ~Pinger() = default;
    // Sends one echo (sequence number 0) to `host`, a name or dotted address,
    // and waits for the answer at most `timeout_ms`. While it waits, `idle` is
    // called every 10 ms so that the caller's windows stay responsive.
    virtual Echo_Result Echo(const std::string& host, int timeout_ms, const std::function<void()>& idle) = 0;
};

// What the answer to one echo must carry. Addresses are IPv4 in network byte
// order, as the socket layer holds them; identifier and sequence in host order.
struct Echo_Expected {
    uint32_t target = 0;
    uint16_t identifier = 0;
    uint16_t sequence = 0;
    bool raw = false;  // a raw socket hands over the IP header in front of the ICMP message
};

// True only for the answer to our echo: a packet of at least an ICMP header
// plus data that came from the target, of type Echo Reply with code 0, our
// identifier and our sequence. Our own request seen again on loopback, an
// unreachable message, a truncated packet or anyone else's reply is no answer.
bool Is_Matching_Echo_Reply(const uint8_t* packet, std::size_t size, uint32_t from, const Echo_Expected& expected);

// Turns the host the user typed into an IPv4 address (network byte order).
using Host_Resolver = std::function<platform::Result<uint32_t>(const std::string& host)>;
// The system's resolver (a dotted address is read without asking anyone).
platform::Result<uint32_t> System_Resolve(const std::string& host);

// The real echo over IPv4: an unprivileged ICMP datagram socket, or a raw
// socket where the system allows no datagram one. Only what
// Is_Matching_Echo_Reply accepts counts as an answer.
class Icmp_Pinger final : public Pinger {
public:
    Icmp_Pinger() : resolve_(System_Resolve) {}
    explicit Icmp_Pinger(Host_Resolver resolve) : resolve_(std::move(resolve)) {}
    Echo_Result Echo(const std::string& host, int timeout_ms, const std::function<void()>& idle) override;

private:
    Host_Resolver resolve_;
};

// The installed pinger (the ICMP one until a test installs its own).
Pinger& pinger();
void set_pinger(Pinger* pinger);

}  // namespace update
