/*
 * Fetches one URL with libcurl and returns the reply body or an error text. get() sets up a fresh
 * handle for each call, and while the transfer runs libcurl hands the reply piece by piece to
 * append_body, which collects it in a Body on get()'s stack. The outcome is then checked in a
 * fixed order: body too long, transfer error, HTTP status. Callers reach the client through one
 * shared pointer, which a test can redirect.
 */
#include "platform/http_client.h"

#include <curl/curl.h>

#include <memory>

namespace platform {
namespace {

struct Body {
    std::string text;
    std::size_t limit;
    bool too_long = false;
};

size_t append_body(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the text never exceeds the limit: with 4096, a body of exactly
    // 4096 bytes passes and one more byte stops the transfer.
    if (body->text.size() + bytes > body->limit) {
        body->too_long = true;
        return 0;  // ends the transfer with a write error
    }
    body->text.append(data, bytes);
    return bytes;
}

void init_curl_once() {
    // The static makes the global set-up run once, even when several threads make the first call
    // together.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

Curl_Http_Client curl_client;
Http_Client* installed = &curl_client;

}  // namespace

Result<std::string> Curl_Http_Client::get(const Http_Request& request) {
    init_curl_once();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return Result<std::string>::failure("The HTTP client could not be started.");
    // libcurl keeps only a pointer to this list, so it must live until the transfer is over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
    if (!request.accept.empty()) headers.reset(curl_slist_append(nullptr, ("Accept: " + request.accept).c_str()));

    Body body{{}, request.max_body_bytes};
    char error_text[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // An empty proxy switches every proxy off, also the one the environment names.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.time_limit.count()));
    curl_easy_setopt(c, CURLOPT_USERAGENT, request.user_agent.c_str());
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, append_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);

    const CURLcode done = curl_easy_perform(c);
    // Comes before the general check because the stopped transfer also makes done a write error,
    // whose text would hide the real cause.
    if (body.too_long) return Result<std::string>::failure("The reply of " + request.url + " is too long.");
    if (done != CURLE_OK)
        return Result<std::string>::failure(request.url + ": " +
                                            (error_text[0] ? error_text : curl_easy_strerror(done)));
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // With redirects not followed, a 302 arrives here as a completed transfer and is refused.
    if (status < 200 || status > 299)
        return Result<std::string>::failure(request.url + ": HTTP status " + std::to_string(status));
    return body.text;
}

Http_Client& http_client() { return *installed; }
// Only the pointer is kept, so the client must outlive its time as the installed one.
void set_http_client(Http_Client* client) { installed = client ? client : &curl_client; }

}  // namespace platform
