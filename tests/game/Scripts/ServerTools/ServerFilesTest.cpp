/*
 * Tests the files the game fetches over HTTPS (tuning values, enemy weights and news) against a
 * local server whose routes, delays and certificates each test sets. The fixture points the
 * settings at that server, Build adds the server tools to the scene, and RunUntil steps the engine
 * in real time until a download has had its effect. Results are read from GlobalParameters,
 * Globals, the rosters and the news window, and the marks of messages already shown go to a
 * preferences store. A last test reads the settings file and checks how bad settings are handled.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "Scripts/ServerTools/EnemyForLocationsServerParameters.h"
#include "Scripts/ServerTools/ServerMessage.h"
#include "Scripts/ServerTools/ServerParameters.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/SharedAssets/EnemiesForLocation.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/ServerToolsScene.h"
#include "support/LoopbackHttpsServer.h"
#include "support/SceneTest.h"
#include "support/TestPictures.h"

namespace {

using testsupport::LoopbackHttpsServer;
using Clock = std::chrono::steady_clock;

class ServerFilesTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        GlobalParameters::ResetForTests();
        // The server is constructed with this folder and supplies the certificate file the HTTP
        // client is told to use, so folder, server and client setting have to come in this order.
        folder_ = testsupport::UniqueTempDir("server-files");
        server_ = std::make_unique<LoopbackHttpsServer>(folder_);
        ASSERT_TRUE(server_->Running());
        engine::HttpClient::SetDefaultCaFile(server_->CaFile().string());
        LoadSaveTools::SetStore(&store_);
        settings_.ParametersFileURL = server_->Url("/tuning.json");
        settings_.EnemiesFileURL = server_->Url("/enemies.tsv");
        settings_.MessageFileURL = server_->Url("/news.json");
        // Tight limits make the failure cases end quickly. A tuning file padded with 64 KiB of
        // spaces exceeds the 16 KiB allowed here, and a delayed route outlasts the one-second
        // limit.
        settings_.FileLimits = {1000, 500, 16 * 1024};
        settings_.PictureLimits = {1000, 500, 64 * 1024};
        settings_.PictureFolder = folder_ / "news";
    }
    void TearDown() override {
        // The store is a member of this fixture, so it is detached before the fixture is destroyed
        // and its pointer would dangle.
        LoadSaveTools::SetStore(nullptr);
        engine::HttpClient::SetDefaultCaFile({});
        GlobalParameters::ResetForTests();
        // The server goes before the folder it was given is deleted.
        server_.reset();
        std::filesystem::remove_all(folder_);
        SceneTest::TearDown();
    }

    // The settings are passed as they stand at the call. Some tests call this twice; the second
    // set of objects then shares the scene and the preferences store with the first.
    ServerToolsObjects Build() { return AddServerTools(*scene, nullptr, nullptr, nullptr, settings_); }

    // Frames run as the game runs them until `done` holds or `seconds` of real time pass.
    bool RunUntil(const std::function<bool()>& done, double seconds = 3) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            // The condition is tested before the deadline, so one met in the very last frame still
            // counts, and one that already holds returns true without running a frame.
            if (Clock::now() > deadline) return false;
            engine.Step();
            // Downloads take real time, so a short sleep keeps the loop from spinning through
            // frames while it waits.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Returns the bytes of a picture 8 pixels wide, to be served as a response body; the news test
    // checks that width after the download.
    std::string Png() {
        const auto file = folder_ / "picture.png";
        EXPECT_TRUE(testsupport::WriteWhitePng(file, 8));
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::filesystem::path folder_;
    std::unique_ptr<LoopbackHttpsServer> server_;
    engine::MemoryPreferences store_;
    ServerSettings settings_;
};

TEST_F(ServerFilesTest, TheTuningFileOverridesValuesAndSetsTheRunFlags) {
    // The second record must have no effect: BaseSalePrice stays at the -99998 of the first one
    // and does not become 1.
    server_->Set("/tuning.json", {200, R"({"Items": [
        {"Allow_cheats": true, "Ads_test_mode": false, "Dummy_identificator": 7,
         "EnemyStatValueCoef": 0.75, "BaseSalePrice": -99998, "GoldRewardedForAd_01": -99999},
        {"BaseSalePrice": 1}]})"});
    // Set to a value of its own first, so that the check below can tell a kept value from one
    // overwritten with -99999.
    GlobalParameters::GoldRewardedForAd_01 = 50;
    ServerToolsObjects tools = Build();
    int hookCalls = 0;
    tools.parameters->CheatsMenuServerParametersLoaded = [&hookCalls] { ++hookCalls; };
    engine::GameObject* panel = tools.parameters->CheatsMenu;

    tools.parameters->ReadServerParameters();
    // A hit only shows that the request reached the server. Waiting for the client to have nothing
    // pending as well makes sure the answer has been dealt with before the values are checked.
    ASSERT_TRUE(RunUntil([&] { return server_->Hits("/tuning.json") == 1 && tools.parameters->Client().Pending() == 0; }));
    EXPECT_FLOAT_EQ(GlobalParameters::EnemyStatValueCoef, 0.75f);
    EXPECT_EQ(GlobalParameters::BaseSalePrice, -99998);  // only -99999 means "not given"
    EXPECT_EQ(GlobalParameters::GoldRewardedForAd_01, 50);
    EXPECT_TRUE(Globals::CheatsAllowedOnServer);
    EXPECT_FALSE(Globals::AdsTestMode);
    EXPECT_EQ(Globals::DummyServerDataIdentificator, 7);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_FALSE(Globals::ErrorLoadingServerParameters);

    // A later reading that no longer allows cheats keeps them allowed; a record without
    // Ads_test_mode means test mode.
    server_->Set("/tuning.json", {200, R"({"Items": [{"Allow_cheats": false}]})"});
    // The hook runs for this reading too, because it depends on the flag that stayed set and not
    // on the false in the new file. The panel therefore stays the same object.
    tools.parameters->ReadServerParameters();
    ASSERT_TRUE(RunUntil([&] { return server_->Hits("/tuning.json") == 2 && tools.parameters->Client().Pending() == 0; }));
    EXPECT_TRUE(Globals::CheatsAllowedOnServer);
    EXPECT_TRUE(Globals::AdsTestMode);
    EXPECT_EQ(hookCalls, 2);
    EXPECT_EQ(tools.parameters->CheatsMenu, panel);
}

TEST_F(ServerFilesTest, WithoutCheatsAllowedThePanelGoes) {
    server_->Set("/tuning.json", {200, R"({"Items": [{"Allow_cheats": false}]})"});
    ServerToolsObjects tools = Build();
    bool called = false;
    tools.parameters->CheatsMenuServerParametersLoaded = [&called] { called = true; };
    tools.parameters->ReadServerParameters();
    // The cleared pointer is the sign that the answer was handled. A file that forbids cheats is a
    // valid answer, so the error flag stays off and the hook is not called.
    ASSERT_TRUE(RunUntil([&] { return tools.parameters->CheatsMenu == nullptr; }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(Globals::ErrorLoadingServerParameters);
    // One more frame lets the destroyed panel leave the scene before it is searched for by name.
    engine.Step();
    EXPECT_EQ(scene->Find("CheatsPanel"), nullptr);
}

TEST_F(ServerFilesTest, AFailedTuningFileKeepsTheBuiltInValuesAndSetsTheErrorFlag) {
    // This answer would change both the coefficient and the cheats flag, so a case that wrongly
    // accepted it would be noticed in the checks below.
    const std::string good = R"({"Items": [{"Allow_cheats": true, "EnemyStatValueCoef": 0.75}]})";
    struct Case {
        const char* name;
        LoopbackHttpsServer::Route route;
        LoopbackHttpsServer::Certificate certificate = LoopbackHttpsServer::Certificate::Trusted;
    };
    // Each case spoils one thing. The padding of the huge file is plain white space, which JSON
    // permits, so its size alone makes it fail; the case without an Items list differs from a good
    // file in one capital letter.
    const Case cases[] = {
        {"wrong certificate", {200, good}, LoopbackHttpsServer::Certificate::Untrusted},
        {"slow server", {200, good, 3.0}},
        {"huge file", {200, good + std::string(64 * 1024, ' ')}},
        {"bad status", {404, good}},
        {"empty answer", {200, ""}},
        {"malformed JSON", {200, R"({"Items": [{"EnemyStatValueCoef": 0.75)"}},
        {"no Items list", {200, R"({"items": [{"EnemyStatValueCoef": 0.75}]})"}},
        {"first record not an object", {200, R"({"Items": [0.75]})"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalParameters::ResetForTests();
        // The loop waits for this flag, so one left over from the case before would end the wait
        // before the new answer came.
        Globals::ErrorLoadingServerParameters = false;
        Globals::CheatsAllowedOnServer = false;
        server_->UseCertificate(c.certificate);
        server_->Set("/tuning.json", c.route);
        ServerToolsObjects tools = Build();
        engine::GameObject* panel = tools.parameters->CheatsMenu;
        const float before = GlobalParameters::EnemyStatValueCoef;
        const auto start = Clock::now();
        tools.parameters->ReadServerParameters();
        ASSERT_TRUE(RunUntil([&] { return Globals::ErrorLoadingServerParameters; }));
        // The bound is the one-second limit plus some slack, which shows that the slow server is
        // given up on and not waited out.
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
        EXPECT_EQ(GlobalParameters::EnemyStatValueCoef, before);
        EXPECT_FALSE(Globals::CheatsAllowedOnServer);
        // A failed download leaves the panel alone, unlike a valid file that forbids cheats, which
        // removes it.
        EXPECT_EQ(tools.parameters->CheatsMenu, panel);
    }
}

TEST_F(ServerFilesTest, TheEnemiesFileChangesTheWeightsOfTheLocationsItNames) {
    // The rosters are created before Build, which is expected to find both of them in the asset
    // registry.
    auto* first = engine::AssetRegistry::Instance().Create<EnemiesForLocation>("roster-1");
    first->Index = 1;
    first->MeleeEnemiesWeight = 10;
    first->RangedEnemiesWeight = 20;
    auto* second = engine::AssetRegistry::Instance().Create<EnemiesForLocation>("roster-2");
    second->Index = 2;
    second->MeleeEnemiesWeight = 30;
    // A header, a row per roster (with a comma decimal, an out-of-range chance and a text
    // weight that keep their values), a location nobody has and Windows line ends.
    server_->Set("/enemies.tsv", {200,
                                  "Index\tName\tAbility\tPlastic\tMelee\tRanged\tMagic\r\n"
                                  "1\tReedbank\t0.25\t0,5\t40\t50\t60\r\n"
                                  "9\tNowhere\t0.9\t0.9\t1\t1\t1\r\n"
                                  "2\tFen\t1.5\t0.125\tmany\t-3\t70\textra\r\n"});
    // These values are not set by the test, so they are noted here to check later that the bad
    // cells left them alone.
    const float firstPlastic = first->PlasticProbability, secondAbility = second->AutomaticAbilityProbab;
    const int secondRanged = second->RangedEnemiesWeight;
    ServerToolsObjects tools = Build();
    ASSERT_EQ(tools.enemies->EnemiesStatsDefinitions.size(), 2u);
    tools.enemies->ReadEnemyForLocations();
    // One value from the first row and one from the last are awaited, so the whole text has been
    // applied when the checks start.
    ASSERT_TRUE(RunUntil([&] { return first->MeleeEnemiesWeight == 40 && second->MagicEnemiesWeight == 70; }));
    EXPECT_FLOAT_EQ(first->AutomaticAbilityProbab, 0.25f);
    EXPECT_EQ(first->PlasticProbability, firstPlastic);
    EXPECT_EQ(first->RangedEnemiesWeight, 50);
    EXPECT_EQ(first->MagicEnemiesWeight, 60);
    EXPECT_EQ(second->AutomaticAbilityProbab, secondAbility);
    EXPECT_FLOAT_EQ(second->PlasticProbability, 0.125f);
    EXPECT_EQ(second->MeleeEnemiesWeight, 30);
    EXPECT_EQ(second->RangedEnemiesWeight, secondRanged);
    // The header, the unknown location 9 and unreadable cells are skipped without counting as an
    // error.
    EXPECT_FALSE(Globals::ErrorLoadingServerParameters);

    // A short row for a known location stops the reading; the rows before it stay.
    EXPECT_FALSE(tools.enemies->ApplyEnemiesText("1\tA\t0.1\t0.1\t1\t2\t3\n2\tB\t0.2\n1\tA\t0.3\t0.3\t9\t9\t9\n"));
    // The first row set this weight to 1. The short second row ended the reading, so the 9 in the
    // third row was not applied.
    EXPECT_EQ(first->MeleeEnemiesWeight, 1);
    EXPECT_TRUE(Globals::ErrorLoadingServerParameters);
}

TEST_F(ServerFilesTest, AFailedEnemiesFileKeepsTheRosters) {
    auto* roster = engine::AssetRegistry::Instance().Create<EnemiesForLocation>("roster-1");
    roster->MeleeEnemiesWeight = 10;
    // The row served here is well formed and would set the weight to 99, so the certificate for
    // another host is the one reason for the failure.
    server_->UseCertificate(LoopbackHttpsServer::Certificate::WrongHost);
    server_->Set("/enemies.tsv", {200, "1\tA\t0.1\t0.1\t99\t2\t3\n"});
    ServerToolsObjects tools = Build();
    tools.enemies->ReadEnemyForLocations();
    ASSERT_TRUE(RunUntil([&] { return Globals::ErrorLoadingServerParameters; }));
    EXPECT_EQ(roster->MeleeEnemiesWeight, 10);
}

// Serves three messages of which just the third may be shown: the first is marked as seen in the
// store, and the second has status 0.
class NewsTest : public ServerFilesTest {
protected:
    void SetUp() override {
        ServerFilesTest::SetUp();
        // The base set-up has to run first, since the server and its addresses are needed for the
        // picture route and for the news text that refers to it.
        server_->Set("/p1.png", {200, Png()});
        server_->Set("/news.json", {200, R"({"Items": [
            {"Index": 1, "Status": 1, "Text1": "old news"},
            {"Index": 2, "Status": 0, "Text1": "withdrawn"},
            {"Index": 3, "Status": 1, "Text1": "The fen fair opens", "Text2": "Come along",
             "Image1URL": ")" + server_->Url("/p1.png") + R"(",
             "URL1": "https://brindlemoor.invalid/fair", "URLButtonText1": "Read more"}]})"});
        store_.SetInt(ServerMessage::ShownKey(1), 1);
    }
};

TEST_F(NewsTest, TheFirstUnseenMessageShowsOnceItsPictureArrivesAndOnlyOnce) {
    ServerToolsObjects tools = Build();
    ServerMessage* news = tools.news;
    news->CheckServerMessages();
    // The message waits for its picture, so its text is still hidden right after the check has
    // been started.
    EXPECT_FALSE(news->MessageText1->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return news->MenuWindow->IsShown(); }));
    EXPECT_EQ(news->MessageText1->text, "The fen fair opens");
    EXPECT_EQ(news->MessageText2->text, "Come along");
    EXPECT_FALSE(news->MessageText3->gameObject().activeSelf());
    ASSERT_NE(news->MessageImage1->sprite, nullptr);
    EXPECT_TRUE(news->MessageImage1->gameObject().activeSelf());
    EXPECT_EQ(news->DownloadedTexture.width, 8);
    EXPECT_FALSE(news->MessageImage2->gameObject().activeSelf());
    EXPECT_EQ(store_.GetInt(ServerMessage::ShownKey(3)), 1);
    // A message that was passed over gets no mark; the mark belongs to the one that was shown.
    EXPECT_EQ(store_.GetInt(ServerMessage::ShownKey(2)), 0);

    // Button 1 has a caption and an address: shown, and it opens that address.
    EXPECT_TRUE(news->MessageButton1->gameObject().activeSelf());
    EXPECT_EQ(news->MessageButtonText1->text, "Read more");
    EXPECT_FALSE(news->MessageButton2->gameObject().activeSelf());
    // Calling the listeners directly takes the place of a click. The address opened is then read
    // from the recording opener.
    for (auto& listener : news->MessageButton1->onClick) listener();
    ASSERT_EQ(engine::UrlOpener::Recording().opened.size(), 1u);
    EXPECT_EQ(engine::UrlOpener::Recording().opened[0], "https://brindlemoor.invalid/fair");

    // The next reading finds nothing new.
    news->Hide();
    // The old window must be closed before the second set of objects is built and checked.
    RunUntil([&] { return !news->MenuWindow->IsShown(); });
    ServerToolsObjects again = Build();
    again.news->CheckServerMessages();
    // Nothing can signal that a window will not open, so the test gives it half a second. The hit
    // count below confirms that the news file was really read a second time.
    RunUntil([&] { return again.news->MenuWindow->IsShown(); }, 0.5);
    EXPECT_FALSE(again.news->MenuWindow->IsShown());
    EXPECT_EQ(server_->Hits("/news.json"), 2);
}

TEST_F(NewsTest, AMessageWhosePictureNeverArrivesIsOfferedAgain) {
    server_->Set("/p1.png", {200, Png(), 3.0});  // slower than the timeout
    ServerToolsObjects tools = Build();
    tools.news->CheckServerMessages();
    // The wait is longer than the one-second picture limit, so the download has been given up by
    // the time the window is checked.
    RunUntil([&] { return tools.news->MenuWindow->IsShown(); }, 1.2);
    EXPECT_FALSE(tools.news->MenuWindow->IsShown());
    EXPECT_EQ(server_->Hits("/p1.png"), 1);
    // The mark is not written until the message is shown, which is why the second attempt below
    // can offer it again.
    EXPECT_EQ(store_.GetInt(ServerMessage::ShownKey(3)), 0);

    server_->Set("/p1.png", {200, Png()});
    ServerToolsObjects again = Build();
    again.news->CheckServerMessages();
    ASSERT_TRUE(RunUntil([&] { return again.news->MenuWindow->IsShown(); }));
    EXPECT_EQ(again.news->MessageText1->text, "The fen fair opens");
    EXPECT_EQ(store_.GetInt(ServerMessage::ShownKey(3)), 1);
}

TEST_F(NewsTest, ASeenMessageStaysSeenAfterARestart) {
    const auto file = folder_ / "preferences.sqlite3";
    {
        // The inner block closes the database before it is opened again, so the mark checked
        // afterwards must have come from the file.
        engine::SqlitePreferences disk(file);
        LoadSaveTools::SetStore(&disk);
        // The set-up marked message 1 in the memory store only. Without the same mark here,
        // message 1 would be the first unseen one and message 3 would not be shown.
        disk.SetInt(ServerMessage::ShownKey(1), 1);
        ServerToolsObjects tools = Build();
        tools.news->CheckServerMessages();
        ASSERT_TRUE(RunUntil([&] { return tools.news->MenuWindow->IsShown(); }));
        // The tools are pointed back at the fixture's store before this one is destroyed at the
        // end of the block.
        LoadSaveTools::SetStore(&store_);
    }
    engine::SqlitePreferences reopened(file);
    LoadSaveTools::SetStore(&reopened);
    EXPECT_EQ(reopened.GetInt(ServerMessage::ShownKey(3)), 1);
    ServerToolsObjects tools = Build();
    tools.news->CheckServerMessages();
    RunUntil([&] { return tools.news->MenuWindow->IsShown(); }, 0.5);
    EXPECT_FALSE(tools.news->MenuWindow->IsShown());
    LoadSaveTools::SetStore(&store_);
}

TEST_F(NewsTest, AMessageWithoutAFirstPictureShowsAtOnce) {
    // This replaces the news list of the set-up. With no picture address there is no download to
    // wait for, and with neither caption nor address the first button stays hidden.
    server_->Set("/news.json", {200, R"({"Items": [{"Index": 5, "Status": 1, "Text3": "Short notice"}]})"});
    ServerToolsObjects tools = Build();
    tools.news->CheckServerMessages();
    ASSERT_TRUE(RunUntil([&] { return tools.news->MenuWindow->IsShown(); }));
    EXPECT_EQ(tools.news->MessageText3->text, "Short notice");
    EXPECT_FALSE(tools.news->MessageButton1->gameObject().activeSelf());
    EXPECT_EQ(store_.GetInt(ServerMessage::ShownKey(5)), 1);
}

}  // namespace

namespace {

TEST(ServerSettingsTest, TheShippedSettingsReadWholeAndBadValuesKeepTheDefaults) {
    const ServerSettings shipped = ServerSettings::ReadFile(BM_SOURCE_DIR "/assets/config/server.json");
    // Any setting that cannot be used is listed in Faults, so an empty list means that the whole
    // file was accepted.
    EXPECT_TRUE(shipped.Faults.empty());
    for (const std::string* url : {&shipped.ParametersFileURL, &shipped.EnemiesFileURL, &shipped.MessageFileURL})
        EXPECT_TRUE(url->starts_with("https://")) << *url;
    EXPECT_EQ(shipped.FileLimits.totalTimeoutMs, 10000);
    EXPECT_EQ(shipped.FileLimits.maxBytes, 262144u);

    // Four unusable values: a number as an address, a timeout of zero, a negative size and a
    // fractional size. Each adds one fault, and its setting keeps the default.
    const ServerSettings bad = ServerSettings::FromJson(
        R"({"news_url": 5, "total_timeout_seconds": 0, "max_file_bytes": -1, "max_picture_bytes": 1.5})");
    EXPECT_EQ(bad.Faults.size(), 4u);
    EXPECT_TRUE(bad.MessageFileURL.empty());
    EXPECT_EQ(bad.FileLimits.totalTimeoutMs, engine::HttpLimits{}.totalTimeoutMs);
    EXPECT_EQ(bad.FileLimits.maxBytes, engine::HttpLimits{}.maxBytes);
    // Text that is not JSON at all counts as a single fault, and the call still returns settings.
    EXPECT_EQ(ServerSettings::FromJson("not json").Faults.size(), 1u);
}

}  // namespace
