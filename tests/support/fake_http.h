#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/http_client.h"

// Answers HTTP requests from a script and records them, so no test reaches the
// network. Installs itself while it lives; with no reply left, a request fails
// as it would without a network.
class Fake_Http final : public platform::Http_Client {
public:
    Fake_Http() { platform::set_http_client(this); }
    ~Fake_Http() override { platform::set_http_client(nullptr); }

    std::vector<platform::Http_Request> requests;
    std::deque<platform::Result<std::string>> replies;

    platform::Result<std::string> get(const platform::Http_Request& request) override {
        requests.push_back(request);
        if (replies.empty()) return platform::Result<std::string>::failure("no network");
        platform::Result<std::string> reply = replies.front();
        replies.pop_front();
        return reply;
    }
};
