/*
 * Runs a chest from its appearance to its closing callback, and a single reveal on its own, by
 * stepping the engine frame by frame. Contents added under 1 are sprayed as loot objects and
 * credited only when a collector takes them; those added under 2 are revealed in turn and credited
 * as they rise. The chest fixture records the two routes in separate lists, and the reveal fixture
 * drives DropEquipmentFromChest_BM without a chest. Both rest on global statics and shared assets,
 * which are reset before and after every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts/Objects/Collector.h"
#include "Scripts/SharedAssets/CollectiblesRuntimeSet.h"
#include "Scripts_BM/Managers/GameDelayer.h"
#include "Scripts_BM/Objects/Loot/ChestOpen_BM.h"
#include "Scripts_BM/Objects/Loot/CollectObject_BM.h"
#include "Scripts_BM/Objects/Loot/Collectible_BM.h"
#include "Scripts_BM/Objects/Loot/DisableObject_BM.h"
#include "Scripts_BM/Objects/Loot/DropEquipmentFromChest_BM.h"
#include "Scripts_BM/Objects/Loot/DropObject_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObject_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObjectsPool.h"
#include "Scripts_BM/Tweens/MoveScale_BM.h"
#include "Scripts/SharedAssets/Events/CollectibleEvent.h"
#include "Scripts_BM/SharedAssets/ChestDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

namespace {

// Notes when and how much it is given in place of crediting anything. The list belongs to the
// test, which has to set the pointer before the chest opens, as Receive uses it unchecked.
class RecordingPotion : public PotionValuable_BM {
public:
    std::vector<std::pair<long long, int>>* received = nullptr;  // (frame, quantity)
    void Receive(int quantity) override { received->push_back({engine::Engine::Current().frameCount(), quantity}); }
};

using Drops = std::vector<std::pair<IndexedItem*, int>>;

// The chest in a scene of its own, with its countdown, its pictures and the reward channel
// recorded.
class ChestOpen_BMTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // The order matters: old assets go first, new ones are created, and only then can Globals
        // be handed pointers to them.
        GameAssets::Reset();
        a = &GameAssets::Create();
        Globals::Initialize(nullptr, nullptr, a->basic, a->collections, a->events, a->audio, a->inGameTime, a->uiTime,
                            nullptr);
        engine.scenes().Register(0, "t", [this](engine::Scene& s) {
            scene = &s;
            auto* root = s.CreateObject("chest");
            chest = root->AddComponent<ChestOpen_BM>();
            chest->DelayScript = root->AddComponent<GameDelayer>();
            // The three pictures hang under this object, so the one MoveScale on it grows and
            // shrinks them together.
            chest->RootGO = s.CreateObject("chestRoot", &root->transform());
            chest->ChestClosed = s.CreateObject("closed", &chest->RootGO->transform())->AddComponent<engine::SpriteRenderer>();
            chest->ChestOpenUpper = s.CreateObject("upper", &chest->RootGO->transform())->AddComponent<engine::SpriteRenderer>();
            chest->ChestOpenBottom = s.CreateObject("bottom", &chest->RootGO->transform())->AddComponent<engine::SpriteRenderer>();
            chest->BlockerCanvas = root->AddComponent<engine::Canvas>();
            chest->BlockerButton = root->AddComponent<engine::Button>();
            chest->MoveScale = chest->RootGO->AddComponent<MoveScale_BM>();
            // This time enters the expected length of a run twice, once for growing and once for
            // shrinking.
            chest->MoveScale->duration = 0.3f;
            auto* reveal = s.CreateObject("reveal", &root->transform());
            chest->DropEquipmentFromChest = reveal->AddComponent<DropEquipmentFromChest_BM>();
            chest->DropEquipmentFromChest->Root = &reveal->transform();
            chest->DropEquipmentFromChest->SpriteRenderer = reveal->AddComponent<engine::SpriteRenderer>();
            // The pool's template for sprayed loot. It carries its own drop, disable and collect
            // components, so a copy can fall, come to rest and ask to be collected.
            lootTemplate = s.CreateObject("loot");
            auto* loot = lootTemplate->AddComponent<DroppedObject_BM>();
            loot->SpriteRenderer = lootTemplate->AddComponent<engine::SpriteRenderer>();
            loot->DropObjectScript = lootTemplate->AddComponent<DropObject_BM>();
            loot->DropObjectScript->Speed = 3;
            loot->DropObjectScript->DeclineCoef = 3;
            loot->DisableObject = lootTemplate->AddComponent<DisableObject_BM>();
            loot->CollectObject = lootTemplate->AddComponent<CollectObject_BM>();
            loot->Collectible = lootTemplate->AddComponent<Collectible_BM>();
            loot->Collectible->CollectObject = loot->CollectObject;
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        auto& r = engine::AssetRegistry::Instance();
        chest->DroppedObjectsPool = r.Create<DroppedObjectsPool>("Loot");
        chest->DroppedObjectsPool->Template = lootTemplate;
        // No copies are made in advance. The pool is fully set up before the chest's Initialize
        // runs.
        chest->DroppedObjectsPool->HowManyInit = 0;
        chest->Initialize();
        gold = r.Create<Currency>("TestGold");
        gold->Index = 1;
        plastic = r.Create<ResourceValuable_BM>("TestPlastic");
        plastic->Index = 1;
        look = r.Create<ChestDefinition_BM>("TestLook");
        look->ChestClosed = &look->closedPicture;
        auto list = std::make_shared<ProcessedIndexedItemEvent::ListenerType>();
        list->AddListener([this](ProcessedIndexedItem* item, int multiplier, bool) {
            // The event carries the multiplier apart from the item, so the amount credited is the
            // product of the two.
            drops.push_back({item->IndexedItem, item->Quantity * multiplier});
        });
        a->events->ItemRewardEvent->RegisterListener(list.get());
        listener = list;
        // A loot object that has come to rest asks to be collected: that is a sprayed drop.
        for (Valuable* v : {static_cast<Valuable*>(gold), static_cast<Valuable*>(plastic)}) v->CollectMeEvent = a->collectMe;
        auto asks = std::make_shared<CollectibleResponseList>();
        // This listener only takes notes and collects nothing, so in tests without a collector no
        // sprayed object is ever credited.
        asks->AddListener([this](Collectible* c) { sprayed.push_back({c->ProcessedItem()->IndexedItem, c->ProcessedItem()->Quantity}); });
        a->collectMe->RegisterListener(asks.get());
        collectListener = asks;
    }
    void TearDown() override {
        GameAssets::Reset();
        testsupport::ResetAllStatics();
    }
    void Open() {
        chest->Open(look, {4, 0, 0}, true, [this] {
            ++callbacks;
            doneAt = engine.frameCount();
        });
    }
    // Stops at the callback or, without a word, after the limit; the default 1200 frames are 20 s.
    // The callers therefore check callbacks or doneAt afterwards. The count must be 0 on entry:
    // left at 1 from an earlier run, it would end the loop before the first step.
    void RunUntilDone(int limit = 1200) {
        for (int i = 0; i < limit && callbacks == 0; ++i) engine.Step();
    }

    engine::Engine engine;
    engine::Scene* scene = nullptr;
    GameAssets* a = nullptr;
    ChestOpen_BM* chest = nullptr;
    Currency* gold = nullptr;
    ResourceValuable_BM* plastic = nullptr;
    ChestDefinition_BM* look = nullptr;
    // The events are given raw pointers, so the fixture has to keep the response lists alive. A
    // shared_ptr to void hides their types and still destroys them correctly.
    std::shared_ptr<void> listener;
    std::shared_ptr<void> collectListener;
    engine::GameObject* lootTemplate = nullptr;
    Drops drops;    // credited through the item-reward channel
    Drops sprayed;  // loot objects that came to rest
    int callbacks = 0;
    // Below any real frame number, so a chest that never finishes fails the lower bound on its
    // duration.
    long long doneAt = -1;
};

TEST_F(ChestOpen_BMTest, AnEmptyChestGrowsOpensWaitsClosesAndCallsBackOnce) {
    Open();
    EXPECT_TRUE(chest->RootGO->activeSelf());
    EXPECT_EQ(chest->ChestClosed->sprite, &look->closedPicture);
    EXPECT_TRUE(chest->BlockerButton->interactable);
    RunUntilDone();
    // 0.3 grow, 1 in-game, 0.3 open, 2.5 in-game, 0.5, 0.3 shrink, 0.5.
    const double seconds = 0.3 + 1 + 0.3 + 2.5 + 0.5 + 0.3 + 0.5;
    // The phases add up to 5.4 s, about 324 frames. Each phase ends on a whole frame and may run
    // slightly over, which is what the ten frames of slack are for.
    EXPECT_GE(doneAt, static_cast<long long>(seconds * 60));
    EXPECT_LE(doneAt, static_cast<long long>(seconds * 60) + 10);
    EXPECT_FALSE(chest->BlockerButton->interactable);
    EXPECT_EQ(chest->RootGO->transform().localScale().x, 0.0f);
    engine.Step();
    // Two more seconds in which a chest that started again or reported twice would show itself.
    for (int i = 0; i < 120; ++i) engine.Step();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(drops.empty());
}

TEST_F(ChestOpen_BMTest, TheContentsAreSprayedAsLootObjectsThatAddUpToTheQuantity) {
    struct Case {
        IndexedItem* item;
        int quantity;
        std::vector<int> shares;
    };
    // Gold is split into at most 15 objects and plastic into at most 5; each gets the whole-number
    // share and the last also takes the remainder. For 40 gold the share is 40 / 15 = 2, so 14
    // objects hold 28 and the last holds 12. For 7 plastic the share is 1, and the last gets 7 - 4
    // = 3. Below the limit each object holds one, and a quantity of 0 still makes one object.
    const std::vector<Case> cases = {
        {gold, 3, {1, 1, 1}},
        {gold, 40, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 12}},
        {plastic, 7, {1, 1, 1, 1, 3}},
        {plastic, 0, {0}},
        {gold, -4, {}},  // collected, it would be a debit: not sprayed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        sprayed.clear();
        drops.clear();
        callbacks = 0;
        // Without this the item of the case before would be sprayed again beside the new one.
        chest->ResetContents();
        chest->AddItemToChest({c.item, c.quantity}, 1);
        Open();
        RunUntilDone();
        // The callback does not wait for the loot: these five seconds let objects still in the air
        // land and be recorded.
        for (int i = 0; i < 300; ++i) engine.Step();  // the last ones come to rest
        Drops expected;
        for (int share : c.shares) expected.push_back({c.item, share});
        // Both lists are sorted because the order in which objects come to rest is not part of the
        // rule.
        std::sort(sprayed.begin(), sprayed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sprayed, expected);
        EXPECT_TRUE(drops.empty()) << "nothing is credited until a collector takes it";
        // Removes this case's objects, so that the next one starts with none lying about.
        chest->DroppedObjectsPool->ClearPool();
    }
}

// An item of equipment the player has already found (its level is above 0).
struct FoundEquipment : EquipmentDefinition_BM {
    int Level() const override { return 1; }
};

TEST_F(ChestOpen_BMTest, SpecialItemsAreRevealedInTurnAndCreditedAsTheyRise) {
    auto& r = engine::AssetRegistry::Instance();
    std::vector<std::pair<long long, int>> received;
    auto* potion = r.Create<RecordingPotion>("TestPotion");
    potion->received = &received;
    auto* found = r.Create<FoundEquipment>("TestFoundSword");
    chest->AddItemToChest({potion, 2}, 2);
    // It stands between the two potions on purpose: the gap measured below leaves no room for a
    // reveal of its own.
    chest->AddItemToChest({found, 1}, 2);  // already found: passed over
    chest->AddItemToChest({potion, 3}, 2);
    Open();
    RunUntilDone(2400);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].second, 2);
    EXPECT_EQ(received[1].second, 3);
    // The second reveal starts when the first has flown (1 s delay, then 0.4 + 3 + 0.5 s).
    const long long gap = received[1].first - received[0].first;
    // Crediting happens as an item starts to rise, so the gap is the first one's 3.9 s of rise,
    // hang and flight plus the second one's delay of 1 s: 4.9 s, or 294 frames.
    EXPECT_GE(gap, static_cast<long long>((1 + 3.9) * 60));
    EXPECT_LE(gap, static_cast<long long>((1 + 3.9) * 60) + 4);
    EXPECT_EQ(callbacks, 1);

    // On a replay a potion is not given at all.
    received.clear();
    // RunUntilDone would return at once if the count still stood at 1.
    callbacks = 0;
    Globals_BM::ReplayingLocation = true;
    Open();
    RunUntilDone(2400);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ChestOpen_BMTest, TappingThroughTheRevealShortensItAndStillCreditsEverythingOnce) {
    // A collector stands by the chest and takes every loot object that comes to rest.
    auto& r = engine::AssetRegistry::Instance();
    auto* queue = r.Create<CollectiblesRuntimeSet>("TestQueue");
    engine::GameObject* collectorObject = scene->CreateObject("collector");
    collectorObject->transform().SetPosition({4, 3, 0});
    auto* collector = collectorObject->AddComponent<Collector>();
    collector->CollectiblesRuntimeSet = queue;
    // A second listener on the same event: the fixture's own keeps recording, and this one passes
    // each object to the collector. It is a local registered by pointer, so it has to outlive
    // every step taken below.
    CollectibleResponseList toCollector;
    toCollector.AddListener([collector](Collectible* c) { collector->CollectValuable(c); });
    a->collectMe->RegisterListener(&toCollector);
    // Started before the chest opens, so that the first object to land finds the collector at
    // work.
    collector->StartCollecting();

    std::vector<std::pair<long long, int>> received;
    auto* potion = r.Create<RecordingPotion>("TestPotion");
    potion->received = &received;
    chest->AddItemToChest({gold, 5}, 1);
    chest->AddItemToChest({plastic, 3}, 1);
    chest->AddItemToChest({potion, 2}, 2);
    Open();
    // The player taps on every frame, from the chest's appearance to its end.
    for (int i = 0; i < 1200 && callbacks == 0; ++i) {
        // The tap comes before the step, so each frame begins with one waiting, also in phases
        // that a tap must not shorten.
        chest->BlockerTapped();
        engine.Step();
    }
    ASSERT_EQ(callbacks, 1);
    // Untapped the reveal takes 1 s of delay and 3.9 s of rise, hang and flight; tapped only
    // the delay stays: 0.3 grow, 1, 0.3 open, 8 x 0.05 spray, 1, 0.5, 0.3 shrink, 0.5.
    const double tappedSeconds = 0.3 + 1 + 0.3 + 0.4 + 1 + 0.5 + 0.3 + 0.5;
    // The sum is 4.3 s, or 258 frames. A reveal that ignored the taps would add 3.9 s, 234 frames,
    // far more than the slack of 12.
    EXPECT_LE(doneAt, static_cast<long long>(tappedSeconds * 60) + 12);
    // Ten more seconds give the collector time to take what still lies there, and the continued
    // taps must not set the finished chest going again.
    for (int i = 0; i < 600; ++i) {
        chest->BlockerTapped();
        engine.Step();
    }
    EXPECT_EQ(callbacks, 1) << "the chest ends once";
    ASSERT_EQ(received.size(), 1u) << "the revealed potion is given once";
    EXPECT_EQ(received[0].second, 2);
    // Added up per item, since the objects may be collected in any order. The potion is missing
    // here because its own Receive records it and raises no reward event.
    std::map<IndexedItem*, int> credited;
    for (const auto& [item, quantity] : drops) credited[item] += quantity;
    EXPECT_EQ(credited, (std::map<IndexedItem*, int>{{gold, 5}, {plastic, 3}}))
        << "exactly the listed contents, each loot object once";
    // Five gold and three plastic are both within their limits, so every object holds one: 5 + 3 =
    // 8 credits.
    EXPECT_EQ(drops.size(), 8u);
}

TEST_F(ChestOpen_BMTest, WhetherASpecialItemIsGivenDependsOnItsKind) {
    auto& r = engine::AssetRegistry::Instance();
    auto* potion = r.Create<PotionValuable_BM>("P");
    auto* newSword = r.Create<EquipmentDefinition_BM>("NewSword");
    auto* oldSword = r.Create<FoundEquipment>("OldSword");
    auto* blueprint = r.Create<Blueprint>("B");
    auto* artefact = r.Create<Artefact>("A");
    struct Case {
        const IndexedItem* item;
        bool respect;
        bool replaying;
        bool given;
    };
    // Equipment goes by its level alone: new it is given even on a replay, already found it is
    // not. Potions, blueprints and gold are held back only in the rows where both flags are set.
    // No item at all, or an artefact, is refused even with both flags off.
    const Case cases[] = {
        {nullptr, false, false, false}, {newSword, true, true, true},    {oldSword, false, false, false},
        {potion, true, false, true},    {potion, true, true, false},     {potion, false, true, true},
        {blueprint, true, true, false}, {blueprint, true, false, true},  {blueprint, false, true, true},
        {gold, true, true, false},      {gold, false, true, true},       {artefact, false, false, false},
    };
    for (const Case& c : cases) {
        // The question is asked of a static method that takes only the item and the respect flag,
        // so the replay state has to be in the global before the call.
        Globals_BM::ReplayingLocation = c.replaying;
        EXPECT_EQ(ChestOpen_BM::WillItemBeDroppedFromTheChest(c.item, c.respect), c.given)
            << (c.item ? c.item->name() : "none") << " respect " << c.respect << " replaying " << c.replaying;
    }
}

TEST_F(ChestOpen_BMTest, AddingFillsTheFirstFreeEntryAndResourcesFollowTheLevel) {
    for (int i = 0; i < 6; ++i) chest->AddItemToChest({gold, i + 1}, 1);
    EXPECT_EQ(chest->chestContents.size(), 6u) << "five free entries, then one appended";
    chest->ResetContents();
    // Resetting blanks the entries and keeps them, so the list stays six long and still counts as
    // empty. Code that walks it has to skip entries without an item.
    EXPECT_EQ(chest->chestContents.size(), 6u);
    EXPECT_TRUE(chest->IsContentsEmpty());
    const std::vector<ResourceRequirements> requirements = {{gold, 2, 1.5f}, {plastic, 4, 0.0f}};
    // The gold starts at 2 and grows by two steps of 1.5, giving 5; the plastic has a growth of 0
    // and stays at 4. They go into the first free entries in the order of the list, and the null
    // arguments are accepted.
    chest->AddResourcesForItem(nullptr, requirements, nullptr, 2, 3);
    EXPECT_EQ(chest->chestContents[0].IndexedItem, gold);
    EXPECT_EQ(chest->chestContents[0].Quantity, 5);
    EXPECT_EQ(chest->chestContents[1].IndexedItem, plastic);
    EXPECT_EQ(chest->chestContents[1].Quantity, 4);
    EXPECT_EQ(chest->chestContents[2].IndexedItem, nullptr);
}

}  // namespace

namespace {

// One reveal on its own: the item rises, hangs with its quantity, then flies to the first
// hero while it fades; a tap ends the phase it is in.
class ChestRevealTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        GameAssets::Reset();
        a = &GameAssets::Create();
        Globals::Initialize(nullptr, nullptr, a->basic, a->collections, a->events, a->audio, a->inGameTime, a->uiTime,
                            nullptr);
        engine.scenes().Register(0, "t", [this](engine::Scene& s) {
            auto* root = s.CreateObject("reveal");
            reveal = root->AddComponent<DropEquipmentFromChest_BM>();
            reveal->Root = &root->transform();
            // Picture and label are children of the root, so moving the root alone carries both
            // along.
            reveal->SpriteRenderer = s.CreateObject("picture", &root->transform())->AddComponent<engine::SpriteRenderer>();
            auto* label = s.CreateObject("label", &root->transform());
            reveal->QuantityCanvas = label->AddComponent<engine::Canvas>();
            reveal->QuantityText = label->AddComponent<engine::Text>();
            auto* heroObject = s.CreateObject("hero");
            // The chest stands at x 4 in the tests, so a flight to this hero shows as a falling x.
            heroObject->transform().SetPosition({-2, 0, 0});
            hero = heroObject->AddComponent<Character_BM>();
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        // Put straight into the collection, which makes this hero its first entry and so the goal
        // of the flight.
        a->activePlayers->Collection = {hero};
        reveal->ActivePlayers = a->activePlayers;
        reveal->Initialize();
        gold = engine::AssetRegistry::Instance().Create<Currency>("Gold");
    }
    void TearDown() override {
        GameAssets::Reset();
        testsupport::ResetAllStatics();
    }
    // Returns how many steps it took, or -1 at the limit. The flag is looked at before each step,
    // so a reveal that ends on the very last step allowed also gives -1.
    int StepsUntilDone(int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done) return i;
            engine.Step();
        }
        return -1;
    }

    engine::Engine engine;
    GameAssets* a = nullptr;
    DropEquipmentFromChest_BM* reveal = nullptr;
    Character_BM* hero = nullptr;
    Currency* gold = nullptr;
    bool done = false;
};

TEST_F(ChestRevealTest, TheItemRisesHangsWithItsQuantityAndFliesFadingToTheFirstHero) {
    // The true asks for the first item's delay of one second; the other reveal test passes false
    // and sees the rise begin without it.
    reveal->Go({gold, 3}, {4, 0, 0}, true, [this] { done = true; });
    for (int i = 0; i < 59; ++i) engine.Step();
    EXPECT_FALSE(reveal->SpriteRenderer->visible) << "the first item waits a second";
    // Now 89 frames, 1.48 s: the delay of 1 s and the rise of 0.4 s are over and the hang, phase
    // 2, has begun.
    for (int i = 0; i < 30; ++i) engine.Step();
    EXPECT_EQ(reveal->Phase, 2);
    EXPECT_FLOAT_EQ(reveal->Root->position().y, 3.0f) << "it hangs at the top of its rise";
    EXPECT_TRUE(reveal->QuantityText->enabled());
    EXPECT_EQ(reveal->QuantityText->text, "3");
    // Now 274 frames, 4.57 s: the hang ended at 4.4 s, and the flight, phase 3, runs until 4.9 s.
    for (int i = 0; i < 185; ++i) engine.Step();
    ASSERT_EQ(reveal->Phase, 3);
    EXPECT_FALSE(reveal->QuantityText->enabled());
    for (int i = 0; i < 15; ++i) engine.Step();
    EXPECT_LT(reveal->Root->position().x, 4.0f) << "on its way to the hero";
    EXPECT_LT(reveal->SpriteRenderer->color.a, 0.8f);
    ASSERT_GE(StepsUntilDone(30), 0);
    // The tolerance allows for a last frame that stops a little short of the hero.
    EXPECT_NEAR(reveal->Root->position().x, -2.0f, 0.2f);
    EXPECT_FALSE(reveal->SpriteRenderer->visible);
}

TEST_F(ChestRevealTest, ATapEndsTheHangAtOnceAndAnEmptyPartyBringsTheItemBackDown) {
    // With no hero to fly to, the last phase has to choose the chest as its goal.
    a->activePlayers->Collection.clear();
    reveal->Go({gold, 1}, {4, 0, 0}, false, [this] { done = true; });
    // Without the delay, 40 frames or 0.67 s are enough to pass the rise of 0.4 s.
    for (int i = 0; i < 40; ++i) engine.Step();
    ASSERT_EQ(reveal->Phase, 2);
    EXPECT_FALSE(reveal->QuantityText->enabled()) << "a single item shows no quantity";
    // The tap is only noted here. The phase changes in the next step, so one has to run before the
    // check.
    reveal->BlockerTapped();
    engine.Step();
    EXPECT_EQ(reveal->Phase, 3) << "the three seconds' hang ended on the next frame";
    // The way down takes 0.5 s, 30 frames, so a limit of 40 leaves some room.
    ASSERT_GE(StepsUntilDone(40), 0);
    EXPECT_NEAR(reveal->Root->position().y, 0.0f, 0.15f) << "back down to the chest";
}

}  // namespace

namespace {

TEST_F(ChestOpen_BMTest, PlasticsAreSplitOverConsecutiveKindsFromTheFirstAcceptedOneTheLastTakingTheRest) {
    auto& r = engine::AssetRegistry::Instance();
    auto* plastics = r.Create<IndexedItemCollection>("TestPlastics");
    std::vector<ResourceValuable_BM*> kinds;
    // The order of this list matters: consecutive kinds are those that follow each other in the
    // collection, here bag, cup, bottle.
    for (auto [name, type] : {std::pair{"Bag", RESOURCE_TYPE_BM::PLA_BAG}, std::pair{"Cup", RESOURCE_TYPE_BM::PLA_CUP},
                              std::pair{"Bottle", RESOURCE_TYPE_BM::PLA_BOTTLE}}) {
        auto* kind = r.Create<ResourceValuable_BM>(name);
        kind->ResourceType = type;
        plastics->Collection.push_back(kind);
        kinds.push_back(kind);
    }
    // AddPlasticsFrom is not passed a collection; it finds this one through the basic config that
    // SetUp gave to Globals, so it has to be set before the first call.
    a->basic->PlasticValuablesCollection = plastics;
    struct Case {
        std::optional<RESOURCE_TYPE_BM> first;
        int total, kinds;
        std::vector<std::pair<IndexedItem*, int>> added;
    };
    // Each kind gets total / kinds in whole numbers and the last one asked for also takes the
    // rest: 7 over 3 gives 2, 2 and 3, while 2 over 3 gives 0, 0 and 2. From the bottle, 4 over 2
    // makes a share of 2, but no second kind follows, so the other 2 are not added. With 0 kinds
    // nothing is added, and no division may take place.
    const std::vector<Case> cases = {
        {RESOURCE_TYPE_BM::PLA_BAG, 7, 3, {{kinds[0], 2}, {kinds[1], 2}, {kinds[2], 3}}},
        {RESOURCE_TYPE_BM::PLA_BAG, 2, 3, {{kinds[0], 0}, {kinds[1], 0}, {kinds[2], 2}}},
        {RESOURCE_TYPE_BM::PLA_CUP, 5, 2, {{kinds[1], 2}, {kinds[2], 3}}},
        {RESOURCE_TYPE_BM::PLA_BOTTLE, 4, 2, {{kinds[2], 2}}},  // the list ends: what it has
        {std::nullopt, 4, 2, {}},                                   // the factory accepts no plastic
        {RESOURCE_TYPE_BM::PLA_BAG, 4, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        chest->ResetContents();
        chest->AddPlasticsFrom(c.first, c.total, c.kinds);
        std::vector<std::pair<IndexedItem*, int>> added;
        // Blank entries left by the reset are skipped, but an entry with an item and a quantity of
        // 0 counts, as the second row expects.
        for (const ProcessedIndexedItem& e : chest->chestContents)
            if (e.IndexedItem) added.push_back({e.IndexedItem, e.Quantity});
        EXPECT_EQ(added, c.added);
    }
}

}  // namespace
