#include <gtest/gtest.h>

#include <QApplication>

#include "app/text_table.h"
#include "platform/http_client.h"
#include "update/icmp_ping.h"

namespace {

// Stands in for the network at the start of every test, until a test installs
// its own fake: a request or an echo that reaches it fails the test, so no
// window test can reach beyond this machine by forgetting its fake.
class No_Network final : public platform::Http_Client, public update::Pinger, public ::testing::EmptyTestEventListener {
public:
    platform::Result<std::string> get(const platform::Http_Request& request) override {
        ADD_FAILURE() << "a test asked the network for " << request.url;
        return platform::Result<std::string>::failure("no network in the tests");
    }
    update::Echo_Result Echo(const std::string& host, int, const std::function<void()>&) override {
        ADD_FAILURE() << "a test sent an echo to " << host;
        return {update::Echo_Outcome::Error, "no network in the tests"};
    }
    void OnTestStart(const ::testing::TestInfo&) override {
        platform::set_http_client(this);
        update::set_pinger(this);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        platform::set_http_client(nullptr);
        update::set_pinger(nullptr);
    }
};

}  // namespace

// Widget tests need one application object for the whole run; they run offscreen.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Windows read their texts by number; with the built-in table loaded a
    // test comparing a message with its text compares real words.
    Load_Default_Texts();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new No_Network);
    return RUN_ALL_TESTS();
}
