/*
 * Checks three kinds of notice: a toast that works through queued messages, a health bar, and a
 * badge that pops in and may beat. SetUp puts one of each into a scene, steps a frame and
 * initializes the toast; tests initialize the bar or badge they use. The toast's effect is a
 * recorder that logs each run and then plays it, so a test can queue messages, run frames and read
 * the order from runs. Waits are counted in frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/UI/FilledImageFiller.h"
#include "Scripts/UI/GlobalMessage.h"
#include "Scripts/UI/GlobalMessageShow_FadeMove.h"
#include "Scripts/UI/HealthBar.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/UI/NotificationEffect.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/BadgeLook.h"
#include "support/StaticsReset.h"

namespace {

// Records each animation run the toast asks for, then plays it as the real effect does.
class RecordingFadeMove : public GlobalMessageShow_FadeMove {
public:
    // Both pointers must be set before the first run, as Go uses them unchecked.
    std::vector<std::string>* log = nullptr;
    const engine::Text* text = nullptr;
    // The label is read when the run is asked for, so the toast must have put the message into it
    // by then. Showing "a" from scratch logs "in slide a"; hiding it with another message waiting
    // logs "out fade a". The base call then gets the callback, which keeps the toast's sequence
    // going.
    void Go(bool showing, bool fromScratch, GeneralCallback callback) override {
        log->push_back(std::string(showing ? "in " : "out ") + (fromScratch ? "slide " : "fade ") + text->text);
        GlobalMessageShow_FadeMove::Go(showing, fromScratch, std::move(callback));
    }
};

class NoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        engine.scenes().Register(0, "notices", [this](engine::Scene& s) {
            engine::GameObject* root = s.CreateObject("toast");
            message = root->AddComponent<GlobalMessage>();
            message->Canvas = root->AddComponent<engine::Canvas>();
            message->MessageText = s.CreateObject("text", &root->transform())->AddComponent<engine::Text>();
            auto* effect = root->AddComponent<RecordingFadeMove>();
            // The effect writes straight into the fixture's runs, so it must be gone before the
            // fixture's members are.
            effect->log = &runs;
            effect->text = message->MessageText;
            effect->rt = root->AddComponent<engine::RectTransform>();
            effect->HiddenPos = {0, 100};
            effect->ShownPos = {0, 0};
            message->ShowEffect = effect;

            engine::GameObject* barObject = s.CreateObject("bar");
            bar = barObject->AddComponent<HealthBar>();
            bar->healthBarImage = barObject->AddComponent<engine::Image>();
            bar->ImageFiller = barObject->AddComponent<FilledImageFiller>();
            bar->ImageFiller->filledImage = bar->healthBarImage;
            bar->ShowHPNumbers = true;
            bar->healthBarText = barObject->AddComponent<engine::Text>();

            engine::GameObject* badgeObject = s.CreateObject("badge");
            badge = badgeObject->AddComponent<Notification>();
            badge->NotifImage = badgeObject->AddComponent<engine::Image>();
            badge->NotificationEffect = badgeObject->AddComponent<NotificationEffect_Scale>();
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        engine.Step();
        message->Initialize();
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so runs would go before engine. Unloading here
        // removes the recorder that points to runs while the vector still exists.
        engine.scenes().UnloadAll();
        testsupport::ResetAllStatics();
    }

    engine::Engine engine;
    GlobalMessage* message = nullptr;
    HealthBar* bar = nullptr;
    Notification* badge = nullptr;
    std::vector<std::string> runs;
};

TEST_F(NoticesTest, QueuedMessagesShowInOrderAndOnlyTheRunsEndsSlide) {
    for (const char* text : {"a", "b", "c"}) message->Show(text, nullptr);
    // The canvas comes on within Show itself, before a frame is stepped.
    EXPECT_TRUE(message->Canvas->enabled());
    // Eight seconds cover all three messages. Only the first way in and the last way out slide;
    // where one message follows another, both halves of the change fade.
    engine.RunFrames(60 * 8);
    EXPECT_EQ(runs, (std::vector<std::string>{"in slide a", "out fade a", "in fade b", "out fade b", "in fade c",
                                              "out slide c"}));
    EXPECT_TRUE(message->Ready);
    EXPECT_FALSE(message->Canvas->enabled());
}

TEST_F(NoticesTest, AMessageDuringTheSlideOutStartsANewRunAndNoneIsEverDropped) {
    message->Show("first", nullptr);
    engine.RunFrames(60 * 2 + 10);  // shown 1.5 s after sliding in: now sliding out
    ASSERT_EQ(runs.back(), "out slide first");
    // The way out was already chosen as a slide because nothing was waiting. This message
    // therefore cannot join that run, and the third entry, after the first message's in and out,
    // has to be a slide in.
    message->Show("late", nullptr);
    engine.RunFrames(60 * 4);
    EXPECT_EQ(runs[2], "in slide late");

    runs.clear();
    // One more than the starting size of 15, all queued before a frame runs, so the queue has to
    // grow while it is full.
    for (int i = 0; i < 16; ++i) message->Show("m" + std::to_string(i), nullptr);
    engine.RunFrames(60 * 40);
    int shown = 0;
    // Searching from position 0 tests for the prefix "in ", so each message counts once and its
    // way out does not.
    for (const auto& r : runs) shown += r.rfind("in ", 0) == 0;
    EXPECT_EQ(shown, 16) << "the starting size of 15 is no limit";
    EXPECT_EQ(runs.back(), "out slide m15");
}

TEST_F(NoticesTest, TheHealthBarShowsOnlyWhileHurtAndColoursByTheShareLeft) {
    bar->Initialize();
    bar->InitForGame(100, 100);
    EXPECT_FALSE(bar->shown);
    struct Case {
        float hp;
        bool shown;
        engine::Color colour;
    };
    const engine::Color green(0, 1, 0, 1), yellow(1, 0.92156863f, 0.015686275f, 1), red(1, 0, 0, 1);
    // The rows run in order on the same bar, so each starts from the state of the one before. 25
    // and 24 lie on either side of the change from yellow to red. At 0 and at full health the bar
    // is hidden.
    const std::vector<Case> cases = {{50, true, green}, {25, true, yellow}, {24, true, red}, {0, false, red},
                                     {100, false, red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        bar->Refresh(c.hp, false);
        engine.RunFrames(12);
        EXPECT_EQ(bar->shown, c.shown);
        EXPECT_FLOAT_EQ(bar->healthBarImage->fillAmount, c.hp / 100) << "the fill moves even when hidden";
        // The colour is compared only while the bar is shown, so the colours in the rows for 0 and
        // 100 are not checked.
        if (c.shown) {
            EXPECT_EQ(bar->healthBarImage->color, c.colour);
            EXPECT_TRUE(bar->healthBarImage->enabled());
            EXPECT_EQ(bar->healthBarText->text, std::to_string(static_cast<int>(c.hp)) + " / 100");
        } else {
            EXPECT_FALSE(bar->healthBarImage->enabled());
        }
    }
    bar->RefreshStats(0, 0);
    // With true the fill is set within the call, as no frame is stepped before the check. The full
    // health is 0 here, so the share cannot come from a division.
    bar->Refresh(5, true);
    EXPECT_FLOAT_EQ(bar->healthBarImage->fillAmount, 0) << "no full health fills to 0";
}

TEST_F(NoticesTest, ABadgeShownDuringItsHideIsOnlyRecolouredAndTheHideCompletes) {
    badge->Initialize();
    EXPECT_FALSE(badge->gameObject().activeSelf());
    const engine::Color gold(1, 0.8f, 0, 1), blue(0, 0, 1, 1);
    badge->Show(gold);
    EXPECT_TRUE(badge->gameObject().activeSelf());
    engine.RunFrames(30);
    EXPECT_EQ(badge->transform().localScale(), engine::Vec3(1, 1, 1));

    badge->Hide(false);
    // Three frames in, the hide is still running when the next Show arrives. That Show changes the
    // colour at once but neither stops nor reverses the hide, so the badge still ends up inactive.
    engine.RunFrames(3);
    badge->Show(blue);
    EXPECT_EQ(badge->NotifImage->color, blue);
    engine.RunFrames(30);
    EXPECT_FALSE(badge->shown);
    EXPECT_FALSE(badge->gameObject().activeSelf());
}

TEST_F(NoticesTest, ADressedBadgePopsInBeatsWhileUpAndStopsBeatingWhenItGoes) {
    engine::Scene* scene = engine.scenes().GetSceneByBuildIndex(0);
    engine::GameObject* object = scene->CreateObject("dressed");
    auto* dressed = object->AddComponent<Notification>();
    dressed->NotifImage = object->AddComponent<engine::Image>();
    // Supplies both the pop effect and the beat animation, and comes before Initialize so that the
    // badge starts up with them in place.
    DressBadge(*dressed);
    ASSERT_NE(dressed->NotificationEffect, nullptr);
    ASSERT_NE(dressed->NotifAnimation, nullptr);
    dressed->Initialize();

    dressed->Show(engine::Color(1, 0, 0, 1));
    // The beat is started by Show together with the pop, so both run at once for the first frames.
    EXPECT_TRUE(dressed->NotifAnimation->IsPlaying(Notification::kIdleClip));
    engine.RunFrames(3);
    EXPECT_LT(object->transform().localScale().x, 0.6f) << "the pop, not the beat, sets the size while it grows";
    engine.RunFrames(15);  // the pop is over
    // Both start outside the expected range, so the first frame replaces them.
    float largest = 0, smallest = 10;
    for (int frame = 0; frame < 100; ++frame) {
        engine.Step();
        largest = std::max(largest, object->transform().localScale().x);
        smallest = std::min(smallest, object->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.08f) << "the badge beats while it is up";
    // The beat only swells from the normal size and does not dip below it, apart from a small
    // tolerance.
    EXPECT_GE(smallest, 0.99f);

    dressed->Hide(false);
    // The beat must stop within the Hide call, before the badge starts to shrink, so that the two
    // do not both set the scale.
    EXPECT_FALSE(dressed->NotifAnimation->IsPlaying(Notification::kIdleClip));
    engine.RunFrames(20);
    EXPECT_FALSE(dressed->shown);
    EXPECT_FALSE(object->activeSelf());

    // A badge that is itself a small world canvas keeps its size and gets no beat.
    engine::GameObject* worldObject = scene->CreateObject("world");
    // A pop that ended at scale 1 would make this badge a hundred times too large, so its own
    // scale has to come through the show unchanged.
    worldObject->transform().SetLocalScale({0.01f, 0.01f, 1});
    auto* world = worldObject->AddComponent<Notification>();
    DressBadge(*world);
    EXPECT_EQ(world->NotifAnimation, nullptr);
    world->Initialize();
    world->Show(engine::Color(1, 0, 0, 1));
    engine.RunFrames(20);
    EXPECT_EQ(worldObject->transform().localScale(), engine::Vec3(0.01f, 0.01f, 1));
}

}  // namespace
