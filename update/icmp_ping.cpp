/*
 * Sends one ICMP echo request over IPv4 and decides whether an incoming packet answers it. Echo
 * resolves the host, opens a socket, builds and sends the request, then reads packets until one
 * matches, a wait fails or the deadline passes. Socket::raw, set when the socket is opened, steers
 * both ends: it decides who supplies the identifier and whether an IP header must be skipped in
 * the answer. Callers get their pinger through pinger(), which prefers an installed one to the
 * built-in.
 */
#include "update/icmp_ping.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace update {
namespace {

constexpr uint8_t Icmp_Echo_Request = 8;
constexpr uint8_t Icmp_Echo_Reply = 0;
constexpr uint16_t Echo_Sequence = 0;
constexpr int Idle_Slice_ms = 10;

// Holds the descriptor for the length of one echo. The destructor closes it at each early return
// of Echo and skips -1, which means that no socket was opened.
struct Socket {
    int fd = -1;
    bool raw = false;  // raw sockets deliver the IP header and need our own identifier and checksum
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

// Adds the data as big-endian 16-bit words, folds the carries back into the low 16 bits and
// returns the complement. A last odd byte counts as the high half of a word. The bytes 08 00 alone
// give 0x0800 and so 0xF7FF.
uint16_t Internet_Checksum(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2) sum += uint32_t(data[i]) << 8 | data[i + 1];
    if (size % 2) sum += uint32_t(data[size - 1]) << 8;
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return uint16_t(~sum);
}

// The counter goes into the high byte, so that successive echoes of one process differ: process
// 0x1234 uses 0x1234, then 0x1334. The values repeat after 256 calls.
uint16_t Next_Raw_Identifier() {
    static std::atomic<uint16_t> counter{0};
    return uint16_t((::getpid() & 0xFFFF) ^ (counter++ << 8));
}

std::string Errno_Text(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool Open_Socket(Socket& s, std::string& detail) {
    s.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s.fd >= 0) return true;
    // Taken now, because the next socket call may overwrite errno.
    const std::string datagram_error = Errno_Text("ICMP datagram socket");
    s.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s.fd >= 0) {
        s.raw = true;
        return true;
    }
    detail = datagram_error + "; " + Errno_Text("raw ICMP socket");
    return false;
}

Pinger* installed = nullptr;

}  // namespace

bool Is_Matching_Echo_Reply(const uint8_t* packet, size_t size, uint32_t from, const Echo_Expected& expected) {
    if (from != expected.target) return false;
    if (expected.raw) {
        if (size < sizeof(ip)) return false;
        // The low four bits give the header length in 32-bit words: 0x45 means 5 words, 20 bytes.
        // A length under 20 or beyond the packet is refused before the pointer moves.
        const size_t header = size_t(packet[0] & 0x0F) * 4;
        if ((packet[0] >> 4) != 4 || header < sizeof(ip) || header > size) return false;
        packet += header;
        size -= header;
    }
    if (size <= sizeof(icmphdr)) return false;  // a reply must carry data
    icmphdr reply;
    std::memcpy(&reply, packet, sizeof reply);
    if (reply.type != Icmp_Echo_Reply || reply.code != 0) return false;
    return ntohs(reply.un.echo.id) == expected.identifier && ntohs(reply.un.echo.sequence) == expected.sequence;
}

platform::Result<uint32_t> System_Resolve(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0 || !found) {
        return platform::Result<uint32_t>::failure("cannot resolve \"" + host + "\": " + ::gai_strerror(rc));
    }
    // Read before freeaddrinfo releases the list. The cast holds because the hints ask for AF_INET
    // only; the first address found is used.
    const uint32_t address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(found);
    return address;
}

Echo_Result Icmp_Pinger::Echo(const std::string& host, int timeout_ms, const std::function<void()>& idle) {
    using Clock = std::chrono::steady_clock;
    Echo_Result result;
    const platform::Result<uint32_t> address = resolve_(host);
    if (!address) {
        result.outcome = Echo_Outcome::Error;
        result.detail = address.message();
        return result;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = *address;
    Socket s;
    if (!Open_Socket(s, result.detail)) {
        result.outcome = Echo_Outcome::Error;
        return result;
    }

    const uint16_t identifier = s.raw ? Next_Raw_Identifier() : 0;  // the kernel sets it on a datagram socket
    std::vector<uint8_t> request(sizeof(icmphdr) + std::strlen(Echo_Payload));
    icmphdr header{};
    header.type = Icmp_Echo_Request;
    header.un.echo.id = htons(identifier);
    header.un.echo.sequence = htons(Echo_Sequence);
    std::memcpy(request.data(), &header, sizeof header);
    std::memcpy(request.data() + sizeof header, Echo_Payload, std::strlen(Echo_Payload));
    // The sum must be taken while the checksum field is still zero, and is then stored high byte
    // first. The request is 8 header bytes plus 24 of payload, 32 in all.
    const uint16_t checksum = Internet_Checksum(request.data(), request.size());
    request[2] = uint8_t(checksum >> 8);
    request[3] = uint8_t(checksum & 0xFF);

    if (::sendto(s.fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) <
        0) {
        result.outcome = Echo_Outcome::Error;
        result.detail = Errno_Text("sending the echo");
        return result;
    }

    Echo_Expected expected{target.sin_addr.s_addr, identifier, Echo_Sequence, s.raw};
    if (!s.raw) {
        // The kernel puts its own identifier into a datagram echo: the socket's port.
        sockaddr_in bound{};
        socklen_t bound_size = sizeof bound;
        if (::getsockname(s.fd, reinterpret_cast<sockaddr*>(&bound), &bound_size) != 0) {
            // Without it every real reply would be refused and the echo would look unanswered.
            result.outcome = Echo_Outcome::Error;
            result.detail = Errno_Text("reading the echo socket's identifier");
            return result;
        }
        expected.identifier = ntohs(bound.sin_port);
    }

    // Fixed once, so that foreign packets cannot lengthen the wait. A time-out of zero or less
    // ends in No_Reply without a single poll.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    std::vector<uint8_t> packet(1024);  // the echo client's packet size
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{s.fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(std::min<long long>(left, Idle_Slice_ms)));
        if (ready < 0 && errno != EINTR) {
            result.outcome = Echo_Outcome::Error;
            result.detail = Errno_Text("waiting for the reply");
            return result;
        }
        if (ready > 0) {
            sockaddr_in from{};
            socklen_t from_size = sizeof from;
            const ssize_t got =
                ::recvfrom(s.fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&from), &from_size);
            if (got > 0 && Is_Matching_Echo_Reply(packet.data(), size_t(got), from.sin_addr.s_addr, expected)) {
                result.outcome = Echo_Outcome::Reply;
                return result;
            }
            continue;  // something else came in: keep waiting for ours
        }
        if (idle) idle();
    }
    result.outcome = Echo_Outcome::No_Reply;
    return result;
}

Pinger& pinger() {
    static Icmp_Pinger icmp;
    return installed ? *installed : icmp;
}

// The pointer is kept but not owned, so the object must outlive its use here. Null brings the
// built-in pinger back.
void set_pinger(Pinger* pinger) { installed = pinger; }

}  // namespace update
