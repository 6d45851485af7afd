/*
 * Checks how a version reply is read, when it counts as newer and what request is sent to get it.
 * Conv_Version turns a text into a whole number, Is_Newer_Version compares such a number with the
 * built-in version, and Check_Version fetches the reply for a model and compares it. Fake_Http
 * stands in for the network, handing out the prepared replies and keeping the requests.
 */
#include "app/version_check.h"

#include <gtest/gtest.h>

#include <string>

#include "app/model_catalogue.h"
#include "support/fake_http.h"

namespace {

TEST(Conv_Version, ReadsDigitPointThreeDigitsAfterTheFirstBlank) {
    // The number is the version without its separator: "VER. 1.503" gives 1503, and -1 marks a
    // text that cannot be read. The digits must sit in fixed places, so 10.000 and 1.5 are
    // refused. The separator may be another character, as 1,503 shows, and a minus in the first
    // place gives a negative number.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"VER. 1.503", 1503},       {"1.503", 1503},      {"VER. 1.503 beta", 1503}, {"  VER.   1.503  ", -1},
        {"VER. 10.000", -1},        {"VER.1.503", -1},    {"VER. 1.5", -1},          {"", -1},
        {"VER. 0.000", 0},          {"VER. 2.002", 2002}, {"VER. 1,503", 1503},      {"VER. 1.5a3", -1},
        {"VER. \t1.503\r\n", 1503}, {"VER. -.503", -503},
    };
    for (const auto& c : cases) EXPECT_EQ(Conv_Version(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Is_Newer_Version, AnnouncesOnlyAStrictlyNewerReadableVersion) {
    // Compared with 1.502: 1.503 is newer, while the same version, an older one or an unreadable
    // reply such as an error page is not.
    const struct {
        const char* reply;
        bool newer;
    } cases[] = {
        {"VER. 1.503", true},
        {"VER. 1.502", false},
        {"VER. 0.999", false},
        {"ver. 1.503", true},
        {"VER. 0.000", false},
        {"ver. 0.000", false},
        {"VER.1.503", false},
        {"VER. 1.5", false},
        {"", false},
        {"\r\n  VER. 1.600 \r\n\r\n", true},
        {" \t ", false},
        {"VER. 10.000", false},
        {"<html>Server Error</html>", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Is_Newer_Version(c.reply, "1.502"), c.newer) << '"' << c.reply << '"';
    // The built-in side must be readable too. Were it simply counted as -1, the comparison 1503 >
    // -1 would announce an update.
    EXPECT_FALSE(Is_Newer_Version("VER. 1.503", "unknown"));
}

TEST(Check_Version, AsksTheServiceForTheModelAndComparesWithItsBuiltInVersion) {
    // Model 99 expects the same code and version as model 0, the fallback for a number the
    // catalogue does not know.
    const struct {
        int model;
        const char* query_code;
        const char* just_newer;
        const char* same;
    } cases[] = {
        {0, "CX59101", "VER. 1.503", "VER. 1.502"},
        {1006, "CX59107", "VER. 1.115", "VER. 1.114"},
        {99, "CX59101", "VER. 1.503", "VER. 1.502"},
        {17, "CX59118", "VER. 1.001", "VER. 1.000"},
    };
    for (const auto& c : cases) {
        Fake_Http http;
        // Answers the two calls below in this order: one step above the built-in version, then
        // exactly that version.
        http.replies = {std::string(c.just_newer), std::string(c.same)};
        const Model_Info& model = Model_Catalogue(c.model);
        EXPECT_TRUE(Check_Version(model)) << c.model;
        EXPECT_FALSE(Check_Version(model)) << c.model;
        ASSERT_EQ(http.requests.size(), 2u);
        EXPECT_EQ(http.requests[0].url,
                  std::string("http://www.velmaro.com/home/download/GetversionSW.asp?nomesw=") + c.query_code);
    }
}

TEST(Check_Version, SendsTheServicesHeadersWithABoundedWait) {
    Fake_Http http;
    // The result does not matter here; the call is made for the request it leaves behind.
    Check_Version(Model_Catalogue(0));
    ASSERT_EQ(http.requests.size(), 1u);
    const platform::Http_Request& request = http.requests[0];
    EXPECT_EQ(request.user_agent, "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(request.accept, "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(request.time_limit, std::chrono::seconds(10));
}

TEST(Check_Version, AFailedRequestIsNoNewerVersion) {
    Fake_Http http;
    // A failure of the connection itself, as opposed to an unreadable reply, must also count as no
    // news.
    http.replies = {platform::Result<std::string>::failure("host not found")};
    EXPECT_FALSE(Check_Version(Model_Catalogue(0)));
}

}  // namespace
