/*
 * Runs the HTTPS client against a server on this machine and checks how each request ends. A test
 * sets a route on the server, starts a request with Get and then calls Poll in a loop, since the
 * answer is delivered through a callback during polling. The fixture makes the client accept the
 * server's own certificate authority and keeps the longest single Poll, so a test can also check
 * that polling does not block.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "support/LoopbackHttpsServer.h"

namespace {

using engine::HttpClient;
using engine::HttpLimits;
using engine::HttpResponse;
using Result = HttpResponse::Result;
using Clock = std::chrono::steady_clock;
using testsupport::LoopbackHttpsServer;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("bm-http-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        server_ = std::make_unique<LoopbackHttpsServer>(folder_);
        // A fatal failure in SetUp skips the test body, so no test runs against a server that did
        // not start.
        ASSERT_TRUE(server_->Running());
        client_.SetCaFile(server_->CaFile().string());
    }
    void TearDown() override {
        // The server goes first, because it was given the folder that is deleted next.
        server_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Polls like the frame loop until the answer arrives (or 5 s pass); records the longest Poll.
    std::optional<HttpResponse> Fetch(const std::string& url, const HttpLimits& limits) {
        std::optional<HttpResponse> answer;
        client_.Get(url, limits, [&answer](const HttpResponse& r) { answer = r; });
        EXPECT_FALSE(answer) << "answered inside Get";
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!answer && Clock::now() < deadline) {
            const auto before = Clock::now();
            client_.Poll();
            // Keeps the maximum over all fetches of one test; the sleep below lies outside the
            // measured span.
            longestPoll_ = std::max(longestPoll_, Clock::now() - before);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return answer;
    }

    std::filesystem::path folder_;
    std::unique_ptr<LoopbackHttpsServer> server_;
    HttpClient client_;
    Clock::duration longestPoll_{};
};

TEST_F(HttpClientTest, FetchesAFileOverCheckedHttps) {
    server_->Set("/tuning.json", {200, "{\"Items\":[]}"});
    const auto answer = Fetch(server_->Url("/tuning.json"), {});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, Result::Success) << answer->error;
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "{\"Items\":[]}");
    EXPECT_EQ(client_.Pending(), 0);
}

TEST_F(HttpClientTest, EveryFailureEndsWithItsKindAndNoBody) {
    // 300 KiB against the 64 KiB limit set below. It is served both with and without a length, so
    // the limit must also hold when the size is not announced beforehand.
    const std::string huge(300 * 1024, 'x');
    struct Case {
        const char* name;
        LoopbackHttpsServer::Route route;
        LoopbackHttpsServer::Certificate certificate;
        Result expected;
    };
    const Case cases[] = {
        {"missing file", {404, "not here"}, LoopbackHttpsServer::Certificate::Trusted, Result::ProtocolError},
        {"server error", {500, "oops"}, LoopbackHttpsServer::Certificate::Trusted, Result::ProtocolError},
        {"huge with a length", {200, huge}, LoopbackHttpsServer::Certificate::Trusted, Result::DataProcessingError},
        {"huge without a length", {200, huge, 0, false}, LoopbackHttpsServer::Certificate::Trusted,
         Result::DataProcessingError},
        {"untrusted certificate", {200, "x"}, LoopbackHttpsServer::Certificate::Untrusted, Result::ConnectionError},
        {"certificate of another host", {200, "x"}, LoopbackHttpsServer::Certificate::WrongHost,
         Result::ConnectionError},
        {"slower than the timeout", {200, "late", 3.0}, LoopbackHttpsServer::Certificate::Trusted,
         Result::ConnectionError},
    };
    HttpLimits limits;
    limits.connectTimeoutMs = 1000;
    // The slow route waits 3 seconds, far beyond these 400 ms, so that row can end only by the
    // timeout.
    limits.totalTimeoutMs = 400;
    limits.maxBytes = 64 * 1024;
    // All rows share one client and one path, so a failed request must leave the client fit for
    // the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->UseCertificate(c.certificate);
        server_->Set("/f", c.route);
        const auto start = Clock::now();
        const auto answer = Fetch(server_->Url("/f"), limits);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->result, c.expected) << answer->error;
        EXPECT_TRUE(answer->body.empty());
        EXPECT_FALSE(answer->error.empty());
        // Half of the slow route's 3 second delay: an answer within this bound did not wait for
        // the server.
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
    }
    // Not one frame waited on the network.
    EXPECT_LT(longestPoll_, std::chrono::milliseconds(250));
}

TEST_F(HttpClientTest, RefusesPlainHttpAndSurvivesNoServer) {
    server_->Set("/f", {200, "x"});
    // The port is the one the server really listens on, so the zero hits below show that the
    // client refused the scheme before any request reached the route.
    const std::string plain = "http://localhost:" + std::to_string(server_->Port()) + "/f";
    auto answer = Fetch(plain, {});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, Result::ConnectionError);
    EXPECT_EQ(server_->Hits("/f"), 0);

    // The address is taken while the server object still exists.
    const std::string url = server_->Url("/f");
    server_.reset();  // nothing listens on that port any more
    answer = Fetch(url, {});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, Result::ConnectionError);
}

TEST_F(HttpClientTest, ADestroyedClientNeverCallsBack) {
    server_->Set("/slow", {200, "late", 1.0});
    bool called = false;
    {
        HttpClient client;
        client.SetCaFile(server_->CaFile().string());
        client.Get(server_->Url("/slow"), {}, [&called](const HttpResponse&) { called = true; });
        // One Poll lets the request get under way; the count of 1 then proves it is unfinished
        // when the client is destroyed.
        client.Poll();
        EXPECT_EQ(client.Pending(), 1);
    }
    EXPECT_FALSE(called);
}

}  // namespace
