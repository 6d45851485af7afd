/*
 * Asks the maker's service for a model's published version and tells whether it is above the
 * built-in one. Check_Version sends what Version_Request builds and passes the reply to
 * Is_Newer_Version, which compares both versions as whole numbers from Conv_Version.
 */
#include "app/version_check.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/int_text.h"
#include "app/model_catalogue.h"
#include "app/trim.h"
#include "app/web_links.h"

namespace {

constexpr std::string_view kNoVersionPublished = "VER. 0.000";

// The service and its pages were built for this client's headers; they stay as they were.
constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
constexpr const char* kAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

std::string upper_case(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

}  // namespace

int32_t Conv_Version(std::string_view Ver_str) {
    const size_t blank = Ver_str.find(' ');
    const std::string_view s = Trim(blank == std::string_view::npos ? Ver_str : Ver_str.substr(blank + 1));
    // Guards the index s[4] below. The character at s[1] is skipped unchecked, and text after the
    // fifth character is ignored.
    if (s.size() < 5) return -1;
    // The digit before the point and the three after it: "1.503" gives "1503".
    const std::string digits = {s[0], s[2], s[3], s[4]};
    const std::optional<int64_t> number = Parse_Decimal(digits);
    return number ? static_cast<int32_t>(*number) : -1;
}

bool Is_Newer_Version(std::string_view reply, std::string_view built_in) {
    const std::string_view trimmed = Trim(reply);
    // Upper case serves only the comparison with the constant, so "ver. 0.000" also counts as
    // nothing published.
    const std::string upper = upper_case(trimmed);
    if (upper.empty() || upper == kNoVersionPublished) return false;
    const int32_t built = Conv_Version(built_in);
    const int32_t remote = Conv_Version(trimmed);
    // Without this test an unreadable built-in version would lose to any readable reply, as -1 <
    // 1503.
    if (built == -1 || remote == -1) return false;
    return built < remote;
}

platform::Http_Request Version_Request(const Model_Info& model) {
    platform::Http_Request request;
    request.url = Version_Service_URL(model);
    request.user_agent = kUserAgent;
    request.accept = kAccept;
    return request;
}

bool Check_Version(const Model_Info& model) {
    const platform::Result<std::string> reply = platform::http_client().get(Version_Request(model));
    // The && keeps a failed request from being dereferenced.
    return reply && Is_Newer_Version(*reply, model.version);
}
