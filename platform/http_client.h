#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/result.h"

namespace platform {

// One plain GET whose reply body is read as text.
struct Http_Request {
    std::string url;  // http:// or https:// only
    std::string user_agent;
    std::string accept;  // the Accept header; none when empty
    // The whole exchange, connecting included, ends after this long as a failure.
    std::chrono::milliseconds time_limit{10000};
    // A longer body is a failure: the callers expect a short text and must not fill memory.
    std::size_t max_body_bytes = 4096;
};

// What the program asks of the network. The program uses the libcurl one; a test
// installs its own, so no test ever reaches the network.
class Http_Client {
public:
    virtual ~Http_Client() = default;
    // The body of a 2xx reply. Anything else (no network, time-out, a redirect,
    // an error status, a body over the limit) is an error.
    virtual Result<std::string> get(const Http_Request& request) = 0;
};

// HTTP/1.0, cookies off, redirects not followed, no proxy (the environment's
// proxy variables are ignored), no authentication.
class Curl_Http_Client final : public Http_Client {
public:
    Result<std::string> get(const Http_Request& request) override;
};

// The installed client; the libcurl one until another is installed.
Http_Client& http_client();
// nullptr puts the libcurl client back.
void set_http_client(Http_Client* client);

}  // namespace platform
