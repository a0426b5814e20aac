// Addresses reach the browser only when they are web addresses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

using namespace engine;

namespace {

// Checks that Open lets through web addresses and refuses the rest, logging one line per refusal.
// The first test uses the recording opener, current after a reset; the second installs a subclass
// whose Launch notes what passed the check. Both share static state, so each resets it first and
// last.
const std::vector<std::string> kRefused{
    "file:///etc/passwd",
    "javascript:alert(1)",
    "",
    "http://",
    "https:///etc/passwd",
    "ftp://example.org/",
    "calc.exe",
    "/usr/bin/xterm",
    "https://example.org/ && rm -rf ~",
    "https://example.org/\nfile:///etc/passwd",
    " https://example.org/",
};

TEST(UrlOpenerTest, OnlyWebAddressesAreOpened) {
    UrlOpener::ResetForTests();
    for (const std::string& url : kRefused) {
        SCOPED_TRACE(url);
        // Made anew for each address, so the single line expected below belongs to that address
        // alone.
        LogCapture log;
        EXPECT_FALSE(UrlOpener::Current().Open(url));
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("Refused"));
    }
    EXPECT_TRUE(UrlOpener::Recording().opened.empty());

    const std::vector<std::string> accepted{"https://brindlemoor.example/store", "HTTP://example.org/a?b=1#c"};
    for (const std::string& url : accepted) EXPECT_TRUE(UrlOpener::Current().Open(url)) << url;
    // Compares order and spelling too: the upper-case HTTP scheme is accepted and recorded
    // unchanged.
    EXPECT_EQ(UrlOpener::Recording().opened, accepted);
    UrlOpener::ResetForTests();
}

TEST(UrlOpenerTest, TheCurrentOpenerGetsOnlyCheckedAddresses) {
    UrlOpener::ResetForTests();
    struct Platform : UrlOpener {
        std::vector<std::string> launched;
        bool answer = true;

    protected:
        bool Launch(const std::string& url) override {
            launched.push_back(url);
            return answer;
        }
    } platform;
    UrlOpener::SetCurrent(&platform);
    EXPECT_EQ(&UrlOpener::Current(), &platform);
    EXPECT_FALSE(UrlOpener::Current().Open("file:///etc/passwd"));
    EXPECT_TRUE(UrlOpener::Current().Open("https://example.org/"));
    platform.answer = false;  // the platform could not open it
    EXPECT_FALSE(UrlOpener::Current().Open("https://example.org/later"));
    // The file address never reached Launch; the later one did, and its false came back through
    // Open.
    EXPECT_EQ(platform.launched, (std::vector<std::string>{"https://example.org/", "https://example.org/later"}));
    EXPECT_TRUE(UrlOpener::Recording().opened.empty());

    // The opener is a local object, so it must be unset before the test returns.
    UrlOpener::SetCurrent(nullptr);
    EXPECT_EQ(&UrlOpener::Current(), &UrlOpener::Recording());
    UrlOpener::ResetForTests();
}

}  // namespace
