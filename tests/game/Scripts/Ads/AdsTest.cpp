#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/Ads/AdsManager.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdvertNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/StaticsReset.h"

using Load = engine::StandInAdvertNetwork::LoadOutcome;
using Shown = engine::StandInAdvertNetwork::ShowOutcome;

namespace {

class AdsTest : public ::testing::Test {
protected:
    // The network becomes current before the scene is built, so the manager finds it from the
    // start. LoadScene only asks for the scene; ProcessPending runs the registered builder, which
    // fills the pointers below.
    void SetUp() override {
        testsupport::ResetAllStatics();
        engine::AdvertNetwork::SetCurrent(&network);
        network.showSeconds = 0.5;
        engine.scenes().Register(0, "ads", [this](engine::Scene& s) {
            ads = s.CreateObject("ads")->AddComponent<AdsManager>();
            AdsSettings settings;
            settings.RewardedProduction = "rewarded-live";
            settings.RewardedTest = "rewarded-test";
            settings.InterstitialProduction = "inter-live";
            settings.InterstitialTest = "inter-test";
            ads->ApplySettings(settings);
            engine::GameObject* b = s.CreateObject("offer");
            button = b->AddComponent<engine::Button>();
            button->targetGraphic = b->AddComponent<engine::Image>();
            icon = s.CreateObject("icon", &b->transform())->AddComponent<engine::Image>();
            desc = s.CreateObject("desc", &b->transform())->AddComponent<engine::Text>();
            desc->text = "Double";
            handler = b->AddComponent<AdShowHandler>();
            handler->AdButton = button;
            handler->IconImage = icon;
            handler->DescText = desc;
            handler->AdSuccessEvent.AddListener([this] { ++successes; });
            handler->AdFailEvent.AddListener([this] { ++failures; });
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        engine.Step();
    }
    // Unloads the scene while the network and the engine still exist, since the fixture's members
    // are destroyed only after this returns.
    void TearDown() override {
        engine.scenes().UnloadAll();
        testsupport::ResetAllStatics();
    }

    // Initialises the adverts and lets the first loads arrive.
    void StartAdverts() {
        ads->Initialize();
        engine.RunFrames(3);
    }
    // Turns seconds into frames at 60 a second and adds two spare ones, so 0.5 s runs 30 + 2 = 32
    // frames. The cast cuts fractions off, and the spare frames make up for that and for answers
    // that arrive one frame late.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<long long>(seconds * 60) + 2); }

    // Declared before the engine and so destroyed after it.
    engine::StandInAdvertNetwork network;
    engine::Engine engine;
    AdsManager* ads = nullptr;
    AdShowHandler* handler = nullptr;
    engine::Button* button = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* desc = nullptr;
    int successes = 0;
    int failures = 0;
};

TEST_F(AdsTest, EachRewardedOutcomeReachesTheScreenOnALaterFrameAndLeavesTheOfferUsable) {
    struct Case {
        const char* name;
        Shown outcome;
        int successes;
        int failures;
    };
    const std::vector<Case> cases = {
        {"watched to the end", Shown::RewardThenClose, 1, 0},
        {"closed before the reward", Shown::CloseWithoutReward, 0, 1},
        {"failed to open", Shown::FailToOpen, 0, 1},
    };
    StartAdverts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both counters start again for each case, so the expected values are plain 0 or 1 and not
        // running totals.
        successes = failures = 0;
        handler->Show(0);
        ASSERT_TRUE(button->interactable) << "an advert is loaded";
        network.ScriptShow(c.outcome);
        // Taken after the first load has arrived, so the one extra request checked below can only
        // come from this show.
        const int loadsBefore = network.loadsRequested;

        button->Click();
        EXPECT_EQ(successes + failures, 0) << "nothing is reported inside the tap";
        RunSeconds(network.showSeconds);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(network.loadsRequested, loadsBefore + 1) << "the next advert is loaded";

        // The offer picks the new advert up by itself: rewarded adverts stay alive.
        RunSeconds(1.0);
        EXPECT_TRUE(button->interactable);
        EXPECT_EQ(icon->color, engine::Color(1, 1, 1, 1));
        EXPECT_EQ(successes, c.successes) << "reported once";
    }
}

TEST_F(AdsTest, ATapWithoutALoadedAdvertFailsAtOnceAndTheOfferLightsUpOnceOneLoads) {
    // The scripted failure hits the rewarded load made during StartAdverts. The load that the
    // offer starts afterwards succeeds, and the last check depends on that.
    network.ScriptLoad(Load::Failed);
    // Must exist before StartAdverts, because the message is logged while those frames run.
    engine::LogCapture log;
    StartAdverts();
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : "));
    EXPECT_FALSE(ads->Rewarded.IsAdReady());

    handler->Show(0);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(icon->color, handler->semiTransparentColor);
    button->Click();  // a locked button takes no tap; the tap handler itself still fails at once
    handler->ShowAd();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);

    RunSeconds(1.0);
    EXPECT_TRUE(button->interactable) << "the load the offer started has arrived";
}

TEST_F(AdsTest, BeforeInitialisationNothingLoadsAndRewardedRequestsFail) {
    EXPECT_FALSE(ads->IsRewardedAdReady());
    EXPECT_FALSE(ads->IsInterstitialAdReady());
    // After initialisation a readiness query may start a load by itself; before it, the two
    // queries above must request nothing.
    EXPECT_EQ(network.loadsRequested, 0);
    int fails = 0;
    // With no advert to show, the two kinds answer differently: a rewarded request calls its
    // failure callback, while an interstitial simply continues, so the game is not held up.
    ads->Rewarded.ShowRewardedAd(nullptr, "", [&] { ++fails; });
    EXPECT_EQ(fails, 1);
    int continued = 0;
    ads->Interstitial.ShowInterstitialAd([&] { ++continued; });
    EXPECT_EQ(continued, 1);
}

TEST_F(AdsTest, TheInterstitialContinuesExactlyOnceWhateverHappens) {
    struct Case {
        const char* name;
        bool loaded;
        Shown outcome;
        int countAfter;  // the request count, 1 before
    };
    const std::vector<Case> cases = {
        {"closed", true, Shown::RewardThenClose, 0},
        {"failed to open", true, Shown::FailToOpen, 1},
        {"not loaded", false, Shown::RewardThenClose, 1},
    };
    StartAdverts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunSeconds(0.1);
        // Drops the advert that has already loaded, which is how the third case gets its empty
        // state.
        if (!c.loaded) ads->Interstitial.Shutdown();
        ASSERT_EQ(ads->Interstitial.IsAdReady(), c.loaded);
        // Starting from 1 tells the outcomes apart: a closed advert sets the count back to 0,
        // while one that failed to open or was never loaded leaves it at 1.
        ads->Interstitial.interstitialRequestCount = 1;
        network.ScriptShow(c.outcome);
        int continued = 0;
        ads->Interstitial.ShowInterstitialAd([&] { ++continued; });
        // Without an advert the continuation may run inside the call, so the check for a later
        // frame covers only the loaded cases.
        if (c.loaded) {
            EXPECT_EQ(continued, 0) << "a shown advert reports on a later frame";
        }
        RunSeconds(network.showSeconds + 0.5);
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(ads->Interstitial.interstitialRequestCount, c.countAfter);
        ads->IsInterstitialAdReady();  // the not-loaded case starts its load here
    }
}

TEST_F(AdsTest, TestModeChoosesTheTestUnitsAndMarksTheOfferOnce) {
    // Raised after SetUp has applied the settings, so the choice between live and test units has
    // to be made in Initialize and not when the settings arrive.
    Globals::AdsTestMode = true;
    StartAdverts();
    EXPECT_EQ(ads->Rewarded.UnitID, "rewarded-test");
    EXPECT_EQ(ads->Interstitial.adUnitID, "inter-test");
    ASSERT_TRUE(ads->Rewarded.RewardedAd());
    EXPECT_EQ(ads->Rewarded.RewardedAd()->unitId(), "rewarded-test");
    // The second Show must find the marker already in place; adding it each time would give the
    // text two "(T)" endings.
    handler->Show(0);
    handler->Hide();
    handler->Show(0);
    EXPECT_EQ(desc->text, "Double<size=25> (T)</size>");
}

TEST_F(AdsTest, ShowWaitsItsDelayOnAnActiveButtonAndNotOnAnInactiveOne) {
    StartAdverts();
    handler->Hide();
    handler->Show(0.35f);
    EXPECT_FALSE(icon->enabled());
    RunSeconds(0.35);
    EXPECT_TRUE(icon->enabled());
    EXPECT_TRUE(button->interactable);

    handler->Hide();
    handler->gameObject().SetActive(false);
    handler->Show(0.35f);
    EXPECT_TRUE(icon->enabled()) << "an inactive button is shown at once";
}

TEST(AdsSettingsTest, ReadsTheUnitIdsAndKeepsDefaultsForBadEntries) {
    std::istringstream good(R"({"rewarded_production":"a","rewarded_test":"b","interstitial_production":"c",
        "interstitial_test":"d","banner":"e","stand_in_show_seconds":2.5})");
    const AdsSettings s = AdsSettings::Read(good, "ads.json");
    EXPECT_EQ(s.RewardedProduction, "a");
    EXPECT_EQ(s.InterstitialTest, "d");
    EXPECT_EQ(s.BannerUnitID, "e");
    EXPECT_EQ(s.StandInShowSeconds, 2.5);

    engine::LogCapture log;
    // One value has the wrong type and the other is out of range. Each falls back alone: the unit
    // id stays empty and the duration keeps its default of 5 seconds.
    std::istringstream bad(R"({"rewarded_production":3,"stand_in_show_seconds":-1})");
    const AdsSettings b = AdsSettings::Read(bad, "ads.json");
    EXPECT_EQ(b.RewardedProduction, "");
    EXPECT_EQ(b.StandInShowSeconds, 5.0);
    EXPECT_TRUE(log.Contains("ads.json: \"rewarded_production\""));
}

}  // namespace
