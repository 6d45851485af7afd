/*
 * Checks the HTTP client against a real socket: a networked test starts a small server on a
 * loopback port, fetches a URL from it and then looks at both ends, the result the client returned
 * and the request head the server recorded. The heads pass from the server's thread to the test
 * under a mutex. A server must outlive the request made to it, and its destructor stops and joins
 * the thread. Refusals of any kind show as a result that converts to false.
 */
#include "platform/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A one-thread HTTP server on the loopback interface: it records each request's
// head and answers with the scripted reply, or, with silent set, never answers.
class Loopback_Server {
public:
    explicit Loopback_Server(std::string reply, bool silent = false) : reply_(std::move(reply)), silent_(silent) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so the kernel picks a free one and getsockname() reads it back
        // below; several servers can thus exist at once, as in the body limit test.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 4) != 0)
            throw std::runtime_error("no loopback socket");
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started only once the socket listens and the port is known. A client that connects
        // before accept() runs simply waits in the backlog.
        thread_ = std::thread([this] { serve(); });
    }
    // Shutting the listener down wakes a blocked accept() with an error, which ends serve().
    ~Loopback_Server() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        // The thread uses this object's members, so it has to finish before they go; destroying a
        // std::thread that is still joinable would also terminate the process.
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // The request heads seen so far.
    std::vector<std::string> requests() {
        // The caller gets a copy made under the lock, so it can read the heads while the server
        // thread goes on.
        const std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    void serve() {
        for (;;) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string head;
            char buffer[1024];
            // A head can arrive in several pieces, so they are joined until the blank line that
            // ends it. If the client closes early, the incomplete head is recorded all the same.
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                head.append(buffer, static_cast<size_t>(got));
            }
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                // Recorded before the reply is sent, so a test whose get() returned on that reply
                // is sure to find the head.
                requests_.push_back(head);
            }
            // Reading on keeps the connection open without an answer; closing it here would give
            // the client an early end instead of a wait.
            if (silent_) {
                while (::recv(client, buffer, sizeof buffer, 0) > 0) {
                }  // until the client gives up
            } else {
                ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            }
            ::close(client);
        }
    }

    std::string reply_;
    bool silent_;
    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

platform::Http_Request request_for(const std::string& url) {
    platform::Http_Request request;
    request.url = url;
    request.user_agent = "Test Agent/1.0";
    request.accept = "text/plain";
    request.time_limit = std::chrono::milliseconds(2000);
    return request;
}

TEST(Curl_Http_Client, SendsOneHttp10GetWithItsHeadersAndReturnsTheBody) {
    // There is no Content-Length, so the body ends where the server closes the connection.
    Loopback_Server server("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\nVER. 1.503");
    platform::Curl_Http_Client client;
    const auto reply = client.get(request_for(server.url("/home/download/GetversionSW.asp?nomesw=CX59101")));
    // Stops the test on a failure, as the next line dereferences the reply.
    ASSERT_TRUE(reply) << reply.message();
    EXPECT_EQ(*reply, "VER. 1.503");
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& head = requests[0];
    // With start position 0, rfind() can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(head.rfind("GET /home/download/GetversionSW.asp?nomesw=CX59101 HTTP/1.0\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("\r\nUser-Agent: Test Agent/1.0\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nAccept: text/plain\r\n"), std::string::npos) << head;
    EXPECT_EQ(head.find("Cookie"), std::string::npos) << head;
}

TEST(Curl_Http_Client, EveryReplyButASuccessIsAnError) {
    const char* replies[] = {
        "HTTP/1.0 302 Found\r\nLocation: /elsewhere\r\n\r\n",
        "HTTP/1.0 404 Not Found\r\n\r\nVER. 1.503",
        "HTTP/1.0 500 Internal Server Error\r\n\r\n",
        "not an HTTP reply",
    };
    // The 404 carries a plausible version as its body, so the status has to decide, not the
    // content.
    for (const char* reply : replies) {
        Loopback_Server server(reply);
        platform::Curl_Http_Client client;
        EXPECT_FALSE(client.get(request_for(server.url("/v")))) << reply;
        // The redirect's relative Location leads back to this same server, so following it would
        // show as a second request.
        EXPECT_EQ(server.requests().size(), 1u) << "a redirect is not followed: " << reply;
    }
}

TEST(Curl_Http_Client, ABodyOverTheLimitIsAnError) {
    Loopback_Server server("HTTP/1.0 200 OK\r\n\r\n" + std::string(5000, 'x'));
    platform::Curl_Http_Client client;
    platform::Http_Request request = request_for(server.url("/v"));
    EXPECT_FALSE(client.get(request));
    // The same 5000 bytes pass once the limit is 6000, which shows that the size alone caused the
    // refusal above.
    request.max_body_bytes = 6000;
    Loopback_Server again("HTTP/1.0 200 OK\r\n\r\n" + std::string(5000, 'x'));
    request.url = again.url("/v");
    EXPECT_TRUE(client.get(request));
}

TEST(Curl_Http_Client, AServerThatNeverAnswersEndsAtTheTimeLimit) {
    Loopback_Server server("", true);
    platform::Curl_Http_Client client;
    platform::Http_Request request = request_for(server.url("/v"));
    request.time_limit = std::chrono::milliseconds(300);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.get(request));
    // Five seconds is far above the 300 ms limit, so a slow machine passes while a client that
    // ignores the limit does not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(Curl_Http_Client, IgnoresTheEnvironmentsProxy) {
    Loopback_Server server("HTTP/1.0 200 OK\r\n\r\nVER. 1.000");
    ::setenv("http_proxy", "http://127.0.0.1:9", 1);
    ::setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
    // Created after the variables are set, so it would meet them whether it read them at
    // construction or at the request. They are removed again below because the whole process
    // shares the environment.
    platform::Curl_Http_Client client;
    const auto reply = client.get(request_for(server.url("/v")));
    ::unsetenv("http_proxy");
    ::unsetenv("ALL_PROXY");
    EXPECT_TRUE(reply) << reply.message();
}

TEST(Curl_Http_Client, RefusesSchemesOtherThanHttp) {
    platform::Curl_Http_Client client;
    // libcurl can read file: URLs itself, so without a restriction a local file could come back as
    // a successful reply.
    EXPECT_FALSE(client.get(request_for("file:///etc/hostname")));
}

}  // namespace
