// Loot objects in a scene of their own: the fall and its bounces, the lying time, the
// collectors' pickups and flights, crediting once, and the loot still out when a level ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <memory>
#include <vector>

#include "Scripts/Objects/Collector.h"
#include "Scripts/SharedAssets/CollectiblesRuntimeSet.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/CollectibleEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Objects/Loot/CollectCaughtCharacter.h"
#include "Scripts_BM/Objects/Loot/CollectObject_BM.h"
#include "Scripts_BM/SharedAssets/CaughtCharactersPool.h"
#include "Scripts_BM/Objects/Loot/Collectible_BM.h"
#include "Scripts_BM/Objects/Loot/DisableObject_BM.h"
#include "Scripts_BM/Objects/Loot/DropObject_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObject_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObjectsPool.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

namespace {

// Each test takes loot from one pool into a scene with two collectors and steps the engine until
// the loot lies, flies, fades or is pooled again. Events link the parts: loot that has come to
// rest raises the currency's collect event, which queues it at both collectors; a started
// collector sends it flying, and its arrival raises the reward event that fills `credited`. A test
// that loops over cases keeps the same fixture, so collectors must be stopped and recorded results
// cleared between passes. Frame counts assume 60 steps a second.
struct Credit {
    IndexedItem* item;
    int quantity, multiplier;
    bool consumed;
    // Lets whole vectors of credits be compared in one expectation; the item is compared by
    // address, not by content.
    bool operator==(const Credit&) const = default;
};

class LevelLootTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        GameAssets::Reset();
        a = &GameAssets::Create();
        // Globals takes pointers into the assets made just above, so it has to come after Create.
        Globals::Initialize(nullptr, nullptr, a->basic, a->collections, a->events, a->audio, a->inGameTime, a->uiTime,
                            nullptr);
        auto& r = engine::AssetRegistry::Instance();
        queueA = r.Create<CollectiblesRuntimeSet>("QueueA");
        queueB = r.Create<CollectiblesRuntimeSet>("QueueB");
        // The builder runs during the load further down, not here; `lootTemplate` and both
        // collectors stay null until then.
        engine.scenes().Register(0, "t", [this](engine::Scene& s) {
            engine::GameObject* loot = s.CreateObject("loot");
            auto* d = loot->AddComponent<DroppedObject_BM>();
            d->SpriteRenderer = loot->AddComponent<engine::SpriteRenderer>();
            d->DropObjectScript = loot->AddComponent<DropObject_BM>();
            d->DropObjectScript->SpriteRenderer = d->SpriteRenderer;
            d->DropObjectScript->Speed = 3;
            d->DropObjectScript->DeclineCoef = 3;
            d->DisableObject = loot->AddComponent<DisableObject_BM>();
            d->CollectObject = loot->AddComponent<CollectObject_BM>();
            d->Collectible = loot->AddComponent<Collectible_BM>();
            // The same flight component is reached from the drop and from its collectible, so a
            // test can watch `d->CollectObject` to see a pickup that came through the collectible.
            d->Collectible->CollectObject = d->CollectObject;
            d->FadeOutObject = loot->AddComponent<ObjectFader>();
            d->FadeOutObject->FadedSprites = {d->SpriteRenderer};
            // 0.3 s is 18 frames, which the test of untaken loot adds to the lying time.
            d->FadeOutObject->Duration = 0.3f;
            lootTemplate = loot;
            // The tuples hold the addresses of the collector members, as the loop has yet to fill
            // them, but the queues themselves, which exist already. Both collectors begin
            // disabled, so a test decides when collecting starts.
            for (auto [collector, queue, x] : {std::tuple{&collectorA, queueA, -3.0f}, std::tuple{&collectorB, queueB, 3.0f}}) {
                engine::GameObject* object = s.CreateObject("collector");
                object->transform().SetPosition({x, 3, 0});
                *collector = object->AddComponent<Collector>();
                (*collector)->CollectiblesRuntimeSet = queue;
                (*collector)->SetEnabled(false);
            }
        });
        engine.scenes().LoadScene(0);
        // LoadScene leaves the load pending; it must be carried out here because the pool needs
        // the template on the next lines.
        engine.scenes().ProcessPending();
        pool = r.Create<DroppedObjectsPool>("Loot");
        pool->Template = lootTemplate;
        // No copies are made ahead, so the pool grows as Drop asks for instances.
        pool->HowManyInit = 0;
        pool->Initialize(nullptr);
        // The template is an object of the scene like any other; inactive, it takes no part in the
        // steps.
        lootTemplate->SetActive(false);

        gold = r.Create<Currency>("TestGold");
        gold->Index = 1;
        // These are the two events the collectors' lists are registered on below, which makes the
        // currency the only link between loot and collectors.
        gold->CollectMeEvent = a->collectMe;
        gold->CancelCollectEvent = a->cancelCollect;
        // Each collector has its own pair of lists on the shared events, so one announcement
        // reaches both and the same drop can sit in two queues.
        for (auto [collector, channelMe, channelCancel] :
             {std::tuple{&collectorA, &meA, &cancelA}, std::tuple{&collectorB, &meB, &cancelB}}) {
            // The lambdas copy this pointer; a reference to the loop's variable would dangle by
            // the time an event is raised.
            Collector* c = *collector;
            channelMe->AddListener([c](Collectible* x) { c->CollectValuable(x); });
            channelCancel->AddListener([c](Collectible* x) { c->CancelCollectValuable(x); });
            a->collectMe->RegisterListener(channelMe);
            a->cancelCollect->RegisterListener(channelCancel);
        }
        // A listener apart from the collectors, so announcements are counted whatever the queues
        // do with them.
        announced.AddListener([this](Collectible*) { ++announcements; });
        a->collectMe->RegisterListener(&announced);
        // Copies the fields out instead of keeping the pointer, so later comparisons do not depend
        // on how long the passed item lives.
        credits.AddListener([this](ProcessedIndexedItem* item, int multiplier, bool consumed) {
            this->credited.push_back({item->IndexedItem, item->Quantity, multiplier, consumed});
        });
        a->events->ItemRewardEvent->RegisterListener(&credits);
    }
    void TearDown() override {
        GameAssets::Reset();
        testsupport::ResetAllStatics();
    }

    // Takes an instance from the pool and starts its fall in the same call, with no step run yet.
    // A null `item` makes a bone, which has nothing to credit. Whether the instance is new or
    // reused is ignored.
    DroppedObject_BM* Drop(const ProcessedIndexedItem* item, engine::Vec3 from = {0, 1, 0}) {
        bool created = false;
        DroppedObject_BM* d = pool->GetInstance(created)->ObjectInPool;
        d->GoDrop(&bone, item, from, 0.7f, pool);
        return d;
    }
    // Looks for the pool entry that holds `d`. False means either that it is out or that the pool
    // has no entry for it.
    bool InPool(const DroppedObject_BM* d) const {
        for (const auto& e : pool->Pool)
            if (e->ObjectInPool == d) return e->Available;
        return false;
    }
    // Steps until `done` holds; the frames it took, or -1.
    template <class F> int Until(F done, int limit = 1200) {
        // The condition is tested before each step, so one that holds already gives 0 without
        // moving time; callers therefore check for at least 0. The default limit of 1200 frames is
        // 20 seconds.
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            engine.Step();
        }
        // Looks once more after the last step: with a limit of 5, a condition met by the fifth
        // step gives 5 and not -1.
        return done() ? limit : -1;
    }
    // The component that counts the lying time is enabled only from the report on, so this is
    // false during the fall, during the second of rest after it, and again after a pickup.
    static bool Lying(const DroppedObject_BM* d) { return d->DisableObject->enabled(); }

    engine::Engine engine;
    GameAssets* a = nullptr;
    engine::GameObject* lootTemplate = nullptr;
    DroppedObjectsPool* pool = nullptr;
    CollectiblesRuntimeSet* queueA = nullptr;
    CollectiblesRuntimeSet* queueB = nullptr;
    Collector* collectorA = nullptr;
    Collector* collectorB = nullptr;
    // Members, because the events are given their addresses and raise them throughout the test.
    CollectibleResponseList meA, meB, cancelA, cancelB, announced;
    ProcessedIndexedItemResponseList credits;
    Currency* gold = nullptr;
    engine::Sprite bone;
    int announcements = 0;
    std::vector<Credit> credited;
};

TEST_F(LevelLootTest, TwoDropsLeaveToOppositeSidesAndTheOneWithTheNegativeAngleStartsFaster) {
    DroppedObject_BM* first = Drop(nullptr);
    DroppedObject_BM* second = Drop(nullptr);
    // Read before any step, so these are the starting directions, not yet changed by the fall.
    const engine::Vec3 d1 = first->DropObjectScript->Direction, d2 = second->DropObjectScript->Direction;
    EXPECT_LT(d1.x, 0) << "a positive angle leans to the left";
    EXPECT_GT(d2.x, 0);
    const float length1 = std::hypot(d1.x, d1.y), length2 = std::hypot(d2.x, d2.y);
    // The two ranges, 1.0 to 1.2 and 1.4 to 1.6, do not overlap, so the second drop is faster by
    // at least 0.2 wherever in its range each one falls. The 1e-4 allows for float rounding.
    EXPECT_GE(length1, 1.0f - 1e-4f);
    EXPECT_LE(length1, 1.2f + 1e-4f);
    EXPECT_GE(length2, 1.4f - 1e-4f);
    EXPECT_LE(length2, 1.6f + 1e-4f);
}

TEST_F(LevelLootTest, ADropBouncesThreeTimesRestsOnTheGroundAndReportsASecondLater) {
    const ProcessedIndexedItem coins(gold, 2);
    DroppedObject_BM* d = Drop(&coins);
    int bounces = 0, phase = 1;
    const int rest = Until([&] {
        // A bounce is seen as a change of Phase between two looks, one look per frame; two changes
        // within a single step would count as one.
        if (d->DropObjectScript->Phase != phase) ++bounces, phase = d->DropObjectScript->Phase;
        return d->DropObjectScript->DropFinished;
    });
    ASSERT_GE(rest, 0);
    EXPECT_EQ(bounces, 3);
    // Compared exactly: the drop must be set on the line, not merely come close to it.
    EXPECT_EQ(d->transform().position().y, 0.0f) << "it lies on the ground line";
    EXPECT_EQ(announcements, 0) << "not collectable while it falls";
    // This count starts afresh at the moment of rest, so one second is 60 frames.
    const int reported = Until([&] { return Lying(d); });
    EXPECT_NEAR(reported, 60, 2) << "it reports after lying still for a second";
    EXPECT_EQ(announcements, 1);
    // Neither collector has been started; queueing depends on the announcement alone.
    EXPECT_EQ(queueA->Collection.size(), 1u) << "every listening collector queues it";
    EXPECT_EQ(queueB->Collection.size(), 1u);
}

TEST_F(LevelLootTest, UntakenLootAndBonesFadeBackToThePoolAfterTheirLyingTimeUncredited) {
    const ProcessedIndexedItem coins(gold, 2);
    // The cast gives both list elements one type, without which the list could not be deduced from
    // a null pointer and an address.
    for (const ProcessedIndexedItem* item : {static_cast<const ProcessedIndexedItem*>(nullptr), &coins}) {
        SCOPED_TRACE(item ? "loot" : "bone");
        announcements = 0;
        DroppedObject_BM* d = Drop(item);
        ASSERT_GE(Until([&] { return Lying(d); }), 0);
        EXPECT_EQ(announcements, item ? 1 : 0) << "a bone is never announced";
        // Counted from the first lying frame: 2.3 s at 60 frames is 138, give or take 4.
        const int gone = Until([&] { return InPool(d); });
        // Two seconds of lying, then the fade of 0.3 s.
        EXPECT_NEAR(gone, (2 + 0.3) * 60, 4);
        // No collector was started, so only the cancel event can have taken the coins out. The
        // bone was never in a queue.
        EXPECT_TRUE(queueA->Collection.empty()) << "withdrawn from the queues";
    }
    EXPECT_TRUE(credited.empty());
}

TEST_F(LevelLootTest, ACollectorTakesOneItemEverySecondFrameOrOnePerCooldown) {
    struct Case {
        bool cooldown;
        int gap;  // frames between the first and the second pickup
    };
    // A cooldown of three seconds makes 180 frames; without one, a frame passes between two
    // pickups.
    for (const Case c : {Case{false, 2}, Case{true, 180}}) {
        SCOPED_TRACE(c.cooldown);
        collectorA->SetApplyCooldown(c.cooldown);
        std::vector<DroppedObject_BM*> drops;
        const ProcessedIndexedItem coins(gold, 1);
        for (int i = 0; i < 3; ++i) drops.push_back(Drop(&coins));
        // They land at different times; none may time out before the last has landed.
        for (DroppedObject_BM* d : drops) d->DisableObject->Duration = 60;
        ASSERT_GE(Until([&] { return Lying(drops[0]) && Lying(drops[1]) && Lying(drops[2]); }), 0);
        collectorA->StartCollecting();
        std::vector<int> startFrame(3, -1);
        // 400 frames leave room for the first pickup and two cooldowns of 180 after it.
        for (int frame = 0; frame < 400; ++frame) {
            engine.Step();
            // A pickup shows as the flight being enabled; the look into the pool catches a flight
            // already over. Each slot is written once, so it keeps the first such frame.
            for (int i = 0; i < 3; ++i)
                if (startFrame[static_cast<std::size_t>(i)] < 0 &&
                    (drops[static_cast<std::size_t>(i)]->CollectObject->enabled() || InPool(drops[static_cast<std::size_t>(i)])))
                    startFrame[static_cast<std::size_t>(i)] = frame;
        }
        // Which drop goes first is left open, only the spacing counts: 7, 3, 5 becomes 3, 5, 7
        // with a gap of 2.
        std::sort(startFrame.begin(), startFrame.end());
        // After sorting, a drop that was never taken (-1) stands first, so this one check covers
        // all three.
        ASSERT_GE(startFrame[0], 0);
        EXPECT_NEAR(startFrame[1] - startFrame[0], c.gap, c.cooldown ? 2 : 0);
        collectorA->StopCollecting();
        // The next pass uses the same pool and queues, and collectorB, never started, took nothing
        // out of its own.
        pool->ClearPool();
        queueA->Clear();
        queueB->Clear();
        credited.clear();
    }
}

TEST_F(LevelLootTest, ACollectedDropIsCreditedOnceWhicheverCollectorsStillHaveItQueued) {
    // Both at once, or the second only after the first has brought it in and it is back in
    // its pool.
    for (bool together : {true, false}) {
        SCOPED_TRACE(together);
        credited.clear();
        const ProcessedIndexedItem coins(gold, 4);
        DroppedObject_BM* d = Drop(&coins);
        ASSERT_GE(Until([&] { return Lying(d); }), 0);
        collectorA->StartCollecting();
        if (together) collectorB->StartCollecting();
        ASSERT_GE(Until([&] { return InPool(d); }), 0) << "it flew in and went back to its pool";
        collectorB->StartCollecting();
        // Four seconds in which a second credit from a stale queue entry would show up.
        for (int i = 0; i < 240; ++i) engine.Step();
        // Comparing the whole list checks the number of credits along with their content.
        EXPECT_EQ(credited, (std::vector<Credit>{{gold, 4, 1, false}}));
        // Left running, a collector could take the next pass's drop before that pass starts it.
        collectorA->StopCollecting();
        collectorB->StopCollecting();
    }
}

TEST_F(LevelLootTest, ADropTakenInItsLastMomentStopsItsLyingTimeAndArrives) {
    const ProcessedIndexedItem coins(gold, 1);
    DroppedObject_BM* d = Drop(&coins);
    ASSERT_GE(Until([&] { return Lying(d); }), 0);
    // 0.02 s is a little over one frame, so the pickup falls into the last frame or two before the
    // fade would begin.
    ASSERT_GE(Until([&] { return d->DisableObject->t >= d->DisableObject->Duration - 0.02f; }), 0);
    collectorA->StartCollecting();
    ASSERT_GE(Until([&] { return d->CollectObject->enabled(); }, 5), 0);
    // Had the lying time run on, it would have ended within the next frames and started the fade
    // in mid-flight.
    EXPECT_FALSE(d->DisableObject->enabled());
    ASSERT_GE(Until([&] { return InPool(d); }), 0);
    EXPECT_FALSE(d->FadeOutObject->enabled()) << "it never faded while flying";
    EXPECT_EQ(credited.size(), 1u);
}

TEST_F(LevelLootTest, StoppingTheCollectorDuringAFlightCancelsItUncredited) {
    const ProcessedIndexedItem coins(gold, 1);
    DroppedObject_BM* d = Drop(&coins);
    ASSERT_GE(Until([&] { return Lying(d); }), 0);
    collectorA->StartCollecting();
    ASSERT_GE(Until([&] { return d->CollectObject->enabled(); }, 5), 0);
    // One step, so that the flight is cancelled under way and not in the frame it began.
    engine.Step();
    collectorA->StopCollecting();
    // Five seconds is well over the 138 frames in which untaken loot is back in its pool, so
    // staying out is a lasting state and not just a slow return.
    for (int i = 0; i < 300; ++i) engine.Step();
    EXPECT_FALSE(d->CollectObject->enabled());
    EXPECT_FALSE(InPool(d)) << "it stays until its pool is cleared";
    EXPECT_TRUE(credited.empty());
}

TEST_F(LevelLootTest, LootStillOutWhenTheLevelEndsIsCreditedOnceButTimedOutLootAndBonesAreNot) {
    enum class When { Falling, Lying, Flying, Fading, Bone };
    struct Case {
        When when;
        int credits;
    };
    // Falling loot has not been announced yet and still counts. Fading loot has already run out
    // its lying time, so it is worth nothing any more.
    for (const Case c : {Case{When::Falling, 1}, Case{When::Lying, 1}, Case{When::Flying, 1}, Case{When::Fading, 0},
                         Case{When::Bone, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.when));
        credited.clear();
        const ProcessedIndexedItem coins(gold, 3);
        DroppedObject_BM* d = Drop(c.when == When::Bone ? nullptr : &coins);
        if (c.when != When::Falling) {
            ASSERT_GE(Until([&] { return Lying(d); }), 0);
        }
        if (c.when == When::Fading) {
            ASSERT_GE(Until([&] { return d->FadeOutObject->enabled(); }), 0);
        }
        if (c.when == When::Flying) {
            collectorA->StartCollecting();
            ASSERT_GE(Until([&] { return d->CollectObject->enabled(); }, 5), 0);
        }
        // Called in whatever state the case has reached; no step follows before the pool is
        // checked, so both the credit and the return have to happen inside this call.
        d->GatherNow();
        EXPECT_TRUE(InPool(d));
        // A collector that still had it queued, or a flight that would have arrived, adds nothing.
        collectorA->StartCollecting();
        collectorB->StartCollecting();
        for (int i = 0; i < 240; ++i) engine.Step();
        EXPECT_EQ(static_cast<int>(credited.size()), c.credits);
        // The cases without a credit leave the list empty, and there is no first element to look
        // at.
        if (c.credits) {
            EXPECT_EQ(credited[0], (Credit{gold, 3, 1, false}));
        }
        collectorA->StopCollecting();
        collectorB->StopCollecting();
    }
}

TEST_F(LevelLootTest, ANetCarriesACollectableItemToTheCollectorsAndAnyOtherItemStraightBack) {
    auto& r = engine::AssetRegistry::Instance();
    auto* nets = r.Create<CaughtCharactersPool>("Nets");
    engine::Scene* scene = engine.scenes().GetSceneByBuildIndex(0);
    engine::GameObject* object = scene->CreateObject("net");
    auto* net = object->AddComponent<CollectCaughtCharacter>();
    net->NetSpriteRenderer = object->AddComponent<engine::SpriteRenderer>();
    // The picture is a child of the net, so it belongs to the template's hierarchy and moves with
    // it.
    net->CharacterSpriteRenderer = scene->CreateObject("picture", &object->transform())->AddComponent<engine::SpriteRenderer>();
    net->CollectScript = object->AddComponent<CollectObject_BM>();
    net->CollectibleScript = object->AddComponent<Collectible_BM>();
    net->CollectibleScript->CollectObject = net->CollectScript;
    nets->Template = object;
    // With a single instance in the pool, `inPool` need only look at the front entry, and the
    // second `take` gets the same net again.
    nets->HowManyInit = 1;
    nets->Initialize(nullptr);
    object->SetActive(false);
    auto take = [&] {
        bool created = false;
        return nets->GetInstance(created)->ObjectInPool;
    };
    auto inPool = [&](CollectCaughtCharacter* c) { return nets->Pool.front()->ObjectInPool == c && nets->Pool.front()->Available; };

    CollectCaughtCharacter* carried = take();
    EXPECT_FALSE(carried->NetSpriteRenderer->visible) << "hidden while pooled";
    carried->Go({gold, 1}, {1, 0.5f, 0}, 0.7f, nets);
    EXPECT_TRUE(carried->NetSpriteRenderer->visible);
    EXPECT_TRUE(carried->CharacterSpriteRenderer->visible);
    // Unlike a drop, a net has no fall or rest to wait for: Go itself makes the announcement,
    // before any step.
    EXPECT_EQ(queueA->Collection.size(), 1u) << "it asks the collectors at once";
    collectorA->StartCollecting();
    ASSERT_GE(Until([&] { return inPool(carried); }), 0);
    EXPECT_EQ(credited, (std::vector<Credit>{{gold, 1, 1, false}}));
    EXPECT_FALSE(carried->NetSpriteRenderer->visible);

    // A bone-like item (no valuable) is not shown or carried and is back at once.
    CollectCaughtCharacter* empty = take();
    empty->Go({nullptr, 1}, {1, 0.5f, 0}, 0.7f, nets);
    EXPECT_TRUE(inPool(empty));
    EXPECT_FALSE(empty->NetSpriteRenderer->visible);
    // Still the one credit from the first carry.
    EXPECT_EQ(credited.size(), 1u);
}

}  // namespace
