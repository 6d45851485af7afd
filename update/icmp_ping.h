#pragma once

#include <functional>
#include <string>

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

// The real echo over IPv4: an unprivileged ICMP datagram socket, or a raw
// socket where the system allows no datagram one. Only an Echo Reply from the
// target address with our identifier and sequence number counts: our own
// request seen on loopback, or an unreachable message, is no answer.
class Icmp_Pinger final : public Pinger {
public:
    Echo_Result Echo(const std::string& host, int timeout_ms, const std::function<void()>& idle) override;
};

// The installed pinger (the ICMP one until a test installs its own).
Pinger& pinger();
void set_pinger(Pinger* pinger);

}  // namespace update
