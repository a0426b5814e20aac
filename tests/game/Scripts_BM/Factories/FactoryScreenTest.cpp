// The factory screen's start of a production (the flight of resource icons and the start
// when the first one lands), its claim button, the enhancements window's statistics and the
// machines' guards, over one factory and an in-memory store.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FactoryFixture.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/Vector3Event.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/ScrollViewEntry.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts_BM/Effects/ItemUpgradeEffect_BM.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/FactoryDetail_BM.h"
#include "Scripts_BM/Factories/FactoryPerkDetail_BM.h"
#include "Scripts_BM/Factories/FactoryMachineEffects_BM.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Builds one open factory screen per test and drives it by hand. SetUp adds the products and
// perks, starts the factory, wires the screen to an icon pool and a claim button, and then opens
// it. Tap plays the part of a tapped product slot, and Flying lists the icons on their way. The
// tests call Update on those icons themselves, so they decide which icon lands when and can look
// at the queue and the holdings between two landings. The derived fixture adds perks and the
// enhancements window to the same screen.
class FactoryScreenTest : public FactoryFixture {
public:
    void SetUp() override {
        FactoryFixture::SetUp();
        token = Add<ProductValuable_BM>(collections->ProductValuablesCollection, 2, "Token");
        token->ResourceRequirements = {ResourceRequirements(ore, 0, 0)};  // comes to no units
        products->Collection.push_back(token);
        // Perks must exist before Start, so this hook is called here and a derived fixture
        // overrides it instead of adding its perks after the base SetUp.
        AddPerks();
        Start();
        engine::GameObject* object = scene->CreateObject("Screen");
        manager = object->AddComponent<FactoriesManager_BM>();
        engine::GameObject* iconTemplate = scene->CreateObject("Icon", &object->transform());
        auto* icon = iconTemplate->AddComponent<MoveToFactory_BM>();
        icon->SpriteRenderer = iconTemplate->AddComponent<engine::Image>();
        icon->DelayMax = 0;
        icon->Duration2 = 0;  // lands at its first step
        // The template is only a model for the pool's icons; switched off, it takes no part in the
        // scene itself.
        iconTemplate->SetActive(false);
        pool = ownPool.get();
        pool->Template = iconTemplate;
        pool->HowManyInit = 0;
        pool->Root = &object->transform();
        manager->MoveToFactoryPool = pool;
        manager->ClaimButton = scene->CreateObject("Claim", &object->transform())->AddComponent<engine::Button>();
        manager->Initialize();
        // The screen opens on whatever factory this global names, so it is set before ShowStart.
        Globals_BM::ActualFactory = factory;
        manager->ShowStart();
        slot = scene->CreateObject("Slot", &object->transform())->AddComponent<ScrollViewSlot>();
    }

    virtual void AddPerks() {}
    // Starts a production the way a tapped slot does, for one unit of the item. The slot holds a
    // pointer to the entry, which is why the entry is a member that outlives the call. Each tap
    // overwrites the entry of the one before.
    void Tap(IndexedItem* item) {
        entry.ProcessedItem = ProcessedIndexedItem(item, 1);
        slot->Entry = &entry;
        manager->StartProductionFromSlot(slot);
    }
    // Collects the icons that are in flight at this moment, in pool order. The result is a
    // snapshot: an icon that lands later stays in a list taken earlier, so a test has to call this
    // again to see the new state.
    std::vector<MoveToFactory_BM*> Flying() const {
        std::vector<MoveToFactory_BM*> flying;
        for (MoveToFactory_BM* icon : pool->All())
            if (icon->Flying()) flying.push_back(icon);
        return flying;
    }

    ProductValuable_BM* token = nullptr;
    FactoriesManager_BM* manager = nullptr;
    // The fixture owns the pool here; the raw pointer below and the screen's own pointer only
    // refer to it.
    std::unique_ptr<MoveToFactoryPool_BM> ownPool = std::make_unique<MoveToFactoryPool_BM>();
    MoveToFactoryPool_BM* pool = nullptr;
    ScrollViewSlot* slot = nullptr;
    ScrollViewEntry entry;
};

TEST(FactoryScreenIcons, AStackSendsOneIconPerUnitUpToFiveThenAFifthMoreAndNeverMoreThanTen) {
    const struct {
        int quantity, icons;
    } cases[] = {{-2, 0}, {0, 0}, {1, 1}, {3, 3}, {5, 5}, {6, 6}, {7, 6}, {12, 7}, {40, 10}, {1000, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(FactoriesManager_BM::IconsForStack(c.quantity), c.icons) << c.quantity << " units";
}

TEST_F(FactoryScreenTest, TheProductionStartsWhenTheFirstIconLandsEvenWhenAnotherLandsBeforeIt) {
    Give(ore, 5);
    Give(bag, 2);
    Give(cup, 4);
    Tap(lantern);  // three plastics (bags first, then a cup) and two ore
    ASSERT_TRUE(manager->Busy());
    // Taken before the second tap, so index 0 is the first icon of the first tap, the one whose
    // landing starts the production.
    const std::vector<MoveToFactory_BM*> flying = Flying();
    ASSERT_EQ(flying.size(), 5u) << "two for the bags, one for the cup, two for the ore";
    EXPECT_EQ(ore->Holding(), 5) << "nothing is taken while the icons fly";

    // A second tap while they fly is ignored.
    Tap(lantern);
    EXPECT_EQ(Flying().size(), 5u);

    // Lands the icons from the last down to index 1. The index is unsigned, so the loop stops at i
    // > 0; that leaves the first icon in the air and keeps the index from wrapping below zero.
    for (std::size_t i = flying.size() - 1; i > 0; --i) flying[i]->Update();
    EXPECT_TRUE(manager->Busy()) << "the later icons landed first";
    EXPECT_EQ(Queued(), 0);
    // Only this landing queues the product and takes the resources: ore goes from 5 to 3, and the
    // 2 bags and 4 cups together from 6 to 3.
    flying[0]->Update();
    EXPECT_FALSE(manager->Busy());
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(ore->Holding(), 3);
    EXPECT_EQ(bag->Holding() + cup->Holding(), 3);
    EXPECT_EQ(pool->InUse(), 0) << "every icon went back to the pool";
}

TEST_F(FactoryScreenTest, OnlyTheFirstTwoPlasticStacksFly) {
    Give(ore, 2);
    Give(bag, 1);
    Give(bag2, 1);
    Give(cup, 1);
    // Without the limit there would be five icons here: three for the plastics and two for the
    // ore. The third plastic stack still counts towards the product but sends no icon.
    Tap(lantern);  // the three plastics come as three stacks of one
    EXPECT_EQ(Flying().size(), 4u) << "two plastic stacks and two ore";
}

TEST_F(FactoryScreenTest, AProductWhoseRequirementsComeToNothingStartsAtOnceAndLeavesTheScreenFree) {
    Tap(token);
    EXPECT_TRUE(Flying().empty());
    EXPECT_FALSE(manager->Busy()) << "nothing flies, so nothing would end the wait";
    EXPECT_EQ(Queued(), 1);
    // The second tap tells a free screen from a blocked one: had the first start left the screen
    // busy, this tap would be ignored, as it is while icons fly, and the queue would stay at 1.
    Tap(token);
    EXPECT_EQ(Queued(), 2) << "a later start is not refused";
}

TEST_F(FactoryScreenTest, TheClaimButtonIsUsableExactlyWhileGoodsWaitAndAClaimCreditsThem) {
    EXPECT_TRUE(manager->ClaimButton->gameObject().activeSelf());
    EXPECT_FALSE(manager->ClaimButton->interactable) << "without automatic claim the empty storage shows, greyed";
    Give(ore, 2);
    Give(bag, 3);
    // Goes through the fixture and not through a tap, so no icons are involved and the test looks
    // only at storage and button.
    ASSERT_TRUE(Produce(lantern, 1));
    // Far more time than one lantern takes; another test here finishes one after 241. The check
    // then moves the product to storage, and RefreshAll lets the button follow.
    Advance(3600);
    check->EvaluateProduction();
    manager->RefreshAll();
    ASSERT_EQ(Stored(), 1);
    EXPECT_TRUE(manager->ClaimButton->interactable);
    // The claim is measured against the holding just before it, so the test does not depend on
    // what the player starts with.
    const int before = lantern->Holding();
    manager->ClaimProductsFromButton();
    EXPECT_EQ(lantern->Holding(), before + 1);
    EXPECT_EQ(Stored(), 0);
    // No refresh is called between the claim and this line, so the claim itself has to grey the
    // button again.
    EXPECT_FALSE(manager->ClaimButton->interactable);
}

// The enhancements window over the same factory, with two perks: one of a single level and
// an automatic claim.
// Opening the screen tells where its factory stands in the world, then that it has opened.
TEST_F(FactoryScreenTest, OpeningTheScreenReportsItsFactorysPlaceAndThenThatItHasOpened) {
    Vector3Event place;
    GameEvent opened;
    ResponseList<engine::Vec3> placeListener;
    ResponseList<> openedListener;
    // Both listeners write to this one list, which is what makes the order of two separate events
    // visible.
    std::vector<std::string> heard;
    placeListener.AddListener([&](engine::Vec3 at) {
        // The coordinates are cut to whole numbers so that the place can be compared as plain
        // text.
        heard.push_back("place " + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)));
    });
    openedListener.AddListener([&] { heard.push_back("opened"); });
    place.RegisterListener(&placeListener);
    opened.RegisterListener(&openedListener);
    manager->CameraPositionEvent = &place;
    manager->ShowFactoryFinishEvent = &opened;
    // SetUp has already opened the screen once, before these listeners existed. It is hidden and
    // opened again, with the factory named anew, so that the whole opening is heard.
    manager->Hide();
    Globals_BM::ActualFactory = factory;
    manager->ShowStart();
    EXPECT_EQ(heard, (std::vector<std::string>{"place -20,0", "opened"}));
    EXPECT_EQ(manager->SwitchingToFactory, nullptr);
}

// Adds two perks and the enhancements window to the factory screen. The perk panel is shared:
// screen and window point at the same one, so a perk chosen in the window is the one the panel
// sells.
class FactoryDetailTest : public FactoryScreenTest {
public:
    // Runs inside the base SetUp, before the factory starts. Each pair is a level's value and its
    // price, so the first perk gives 25 for 20 gold and the second costs 5. One pair means one
    // level, and a single purchase reaches the maximum.
    void AddPerks() override {
        speed = Perk(1, FACTORY_PERK_TYPE::TIME_REDUCTION, {{25, 20}});
        autoClaim = Perk(2, FACTORY_PERK_TYPE::AUTO_CLAIM, {{0, 5}});
    }
    void SetUp() override {
        FactoryScreenTest::SetUp();
        engine::GameObject* object = scene->CreateObject("Detail");
        panel = object->AddComponent<FactoryPerkDetail_BM>();
        manager->PerkDetail = panel;
        detail = object->AddComponent<FactoryDetail_BM>();
        detail->Screen = manager;
        detail->FactoryPerkDetail = panel;
        detail->BuyButton = scene->CreateObject("Buy", &object->transform())->AddComponent<engine::Button>();
        detail->MaxxedButtonText = scene->CreateObject("Maxxed", &object->transform())->AddComponent<engine::Text>();
        detail->StatsValues = scene->CreateObject("Values", &object->transform())->AddComponent<engine::Text>();
        detail->ClaimButton = scene->CreateObject("DetailClaim", &object->transform())->AddComponent<engine::Button>();
        manager->FactoryDetail = detail;
        // Initialize comes last, once the screen, the panel, the buttons and the texts are all in
        // place.
        detail->Initialize();
    }
    // Tells whether an object is switched on. That is separate from a button's interactable flag:
    // a button can be shown and still be greyed out.
    static bool Shown(const engine::Component* c) { return c->gameObject().activeSelf(); }
    FactoryPerk_BM *speed = nullptr, *autoClaim = nullptr;
    FactoryPerkDetail_BM* panel = nullptr;
    FactoryDetail_BM* detail = nullptr;
};

TEST_F(FactoryDetailTest, BuyingTheLastLevelShowsMaxedAndTheNewValueInTheStatistics) {
    Give(gold, 20);
    detail->Show(factory);
    ASSERT_EQ(detail->ActualPerk(), speed) << "the first perk is selected";
    EXPECT_TRUE(Shown(detail->BuyButton));
    EXPECT_TRUE(detail->BuyButton->interactable);
    EXPECT_FALSE(Shown(detail->MaxxedButtonText));
    EXPECT_EQ(detail->StatsValues->text.substr(0, 3), "0 %");
    // Pays the 20 gold and swaps the button for the maxed text at once; the checks that follow run
    // before anyone is told of the upgrade.
    detail->UpgradePerk();
    EXPECT_EQ(gold->Holding(), 0);
    EXPECT_FALSE(Shown(detail->BuyButton));
    EXPECT_TRUE(Shown(detail->MaxxedButtonText));
    // The test passes the news on by hand, to the factory first and then to the window, whose text
    // is read only after both have had it.
    factory->PerkUpgraded();
    detail->PerkUpgraded(factory);
    EXPECT_EQ(detail->StatsValues->text.substr(0, 4), "25 %");
}

// The perk panel's pointer slides under a tapped slot at its own height (at once on request),
// and only a purchase that was paid chimes and bursts over the slot.
TEST_F(FactoryDetailTest, ThePointerSlidesUnderTheTappedSlotAndOnlyAPaidPurchaseChimesAndBurstsThere) {
    engine::GameObject* root = scene->CreateObject("PanelCanvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::RectTransform>()->sizeDelta = {1280, 720};
    // Makes a slot at the given x and at height 80. The slots share a parent with the pointer, so
    // their anchored positions can be compared directly, and 80 differs from the pointer's -40 so
    // that a copied height would show.
    auto slotAt = [&](const char* name, float x) {
        engine::GameObject* object = scene->CreateObject(name, &root->transform());
        object->AddComponent<engine::RectTransform>()->anchoredPosition = {x, 80};
        return object->AddComponent<ScrollViewSlot>();
    };
    ScrollViewSlot* left = slotAt("Left", -100);
    ScrollViewSlot* right = slotAt("Right", 150);
    engine::GameObject* pointer = scene->CreateObject("Pointer", &root->transform());
    auto* move = pointer->AddComponent<RectTransformMove>();
    move->rt = pointer->AddComponent<engine::RectTransform>();
    move->rt->anchoredPosition = {0, -40};
    move->From = move->To = {0, -40};
    move->Duration = 0.2f;
    panel->PointerRT = move;
    panel->UpgradeEffectPS = scene->CreateObject("Burst")->AddComponent<engine::ParticleEffect>();
    engine::AudioClip chime;
    panel->UpgradeSound = &chime;
    AudioEvent playSound;
    AudioResponseList heard;
    std::vector<engine::AudioClip*> played;
    heard.AddListener([&](engine::AudioClip* clip) { played.push_back(clip); });
    playSound.RegisterListener(&heard);
    events->PlaySoundEvent = &playSound;
    panel->Initialize();
    // Runs n frames, stepping the engine and then updating the slide by hand. Thirty frames are
    // half a second at 60 a second, well beyond the slide's 0.2 seconds.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step();
            move->Update();
        }
    };

    panel->Show(speed, right);
    EXPECT_EQ(move->rt->anchoredPosition.x, 0.0f) << "a tap slides, it does not jump";
    frames(30);
    EXPECT_FLOAT_EQ(move->rt->anchoredPosition.x, 150.0f);
    EXPECT_FLOAT_EQ(move->rt->anchoredPosition.y, -40.0f) << "the pointer keeps its own height";
    panel->ActualPerkSlot = left;
    // Passing true skips the slide: the pointer is checked on the next line with no frame in
    // between.
    panel->RefreshPointerPosition(true);
    EXPECT_FLOAT_EQ(move->rt->anchoredPosition.x, -100.0f);

    // Not enough gold: nothing bought, no chime, no burst.
    panel->Show(speed, right);
    EXPECT_FALSE(panel->UpgradePerk());
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(panel->UpgradeEffectPS->IsPlaying());
    Give(gold, 20);
    ASSERT_TRUE(panel->UpgradePerk());
    // Comparing with a list of exactly one clip also proves that the refused purchase before it
    // made no sound.
    EXPECT_EQ(played, std::vector<engine::AudioClip*>{&chime});
    EXPECT_TRUE(panel->UpgradeEffectPS->IsPlaying());
    const engine::Vec3 burst = panel->UpgradeEffectPS->transform().position(), slot = right->transform().position();
    EXPECT_FLOAT_EQ(burst.x, slot.x);
    EXPECT_FLOAT_EQ(burst.y, slot.y);
    // The event is a local of this test while the configuration belongs to the fixture, so the
    // pointer is cleared before the event goes out of scope.
    events->PlaySoundEvent = nullptr;
}

TEST_F(FactoryDetailTest, WithAutomaticClaimTheEmptyStorageHidesBothClaimButtonsAndGoodsLeftShowThem) {
    Give(gold, 5);
    detail->Show(factory);
    detail->SlotTapped(nullptr);  // an empty slot selects nothing
    EXPECT_EQ(detail->ActualPerk(), nullptr);
    EXPECT_FALSE(Shown(detail->BuyButton));
    // The empty slot has left no perk selected, so the automatic claim is handed to the panel
    // directly before it is bought.
    panel->Show(autoClaim);
    ASSERT_TRUE(panel->UpgradePerk());
    factory->PerkUpgraded();
    ASSERT_TRUE(stats->AutomaticClaim());
    manager->RefreshAll();
    // The screen and the window each have a claim button of their own, so both are refreshed
    // before either is checked.
    detail->RefreshFinished(false);
    EXPECT_FALSE(Shown(manager->ClaimButton));
    EXPECT_FALSE(Shown(detail->ClaimButton));

    // Goods left in storage (stored before the perk) keep both usable.
    auto* storage = factory->Finished();
    // Puts a lantern straight into storage without a production, so goods are waiting although
    // automatic claim is on.
    storage->AddItem(true, lantern, 1, 1, 1, 240);
    manager->RefreshAll();
    detail->RefreshFinished(false);
    EXPECT_TRUE(Shown(manager->ClaimButton) && manager->ClaimButton->interactable);
    EXPECT_TRUE(Shown(detail->ClaimButton) && detail->ClaimButton->interactable);
}

TEST(FactoryDetailStats, AFullLineOrStorageReadsInRedCapacityFirst) {
    // The arguments are the percentage, the line's capacity and use, the storage's capacity and
    // use, and the last line's bonus. Here the line is full at 3 of 3 and turns red, while the
    // storage with 1 of 2 reads "2 / 1", capacity first, and stays plain.
    const std::string full = FactoryDetail_BM::StatsValuesText(25, 3, 3, 2, 1, 4);
    EXPECT_EQ(full.substr(0, full.find('\n')), "25 %");
    EXPECT_NE(full.find("<color=#FF0000>3 / 3</color>"), std::string::npos) << full;
    EXPECT_NE(full.find("\n2 / 1\n"), std::string::npos) << "storage not full: plain";
    EXPECT_EQ(full.substr(full.rfind('\n') + 1, 4), "+ 4 ");
    // The reverse case: the line holds 2 of 3 and is plain, the storage is full at 2 of 2 and is
    // red. Together the two texts show that each pair is coloured by its own numbers.
    const std::string free = FactoryDetail_BM::StatsValuesText(0, 3, 2, 2, 2, 0);
    EXPECT_NE(free.find("\n3 / 2\n"), std::string::npos) << free;
    EXPECT_NE(free.find("<color=#FF0000>2 / 2</color>"), std::string::npos) << free;
}

// Tests single machine effects in a bare scene, with no factory around them. Go starts an effect
// and the tests call Update directly, one call for each frame.
class MachineEffectsTest : public ::testing::Test {
protected:
    // Makes an effect of the requested type, with an image to draw on only when asked; leaving the
    // image out is how the tests get a machine with nothing to draw.
    template <class Effect> Effect* Machine(bool withSprite) {
        engine::GameObject* object = scene.CreateObject("Machine");
        auto* effect = object->AddComponent<Effect>();
        if (withSprite) effect->Sprite = object->AddComponent<engine::Image>();
        return effect;
    }
    engine::Engine engine;
    // The member called engine does not hide the namespace here, because a name in front of :: is
    // looked up among namespaces and types only.
    engine::Scene scene{0, "machines"};
};

TEST_F(MachineEffectsTest, AMachineWithNothingToDrawOrABeltWithNoWidthStaysIdle) {
    // The first five have no sprite. The last belt has one but was given no width, so it is the
    // width alone that keeps it idle.
    FactoryMachineEffect_BM* idle[] = {Machine<FanWorking_BM>(false), Machine<WheelRotate_BM>(false),
                                       Machine<GaugeWorking_BM>(false), Machine<OverheatBar_BM>(false),
                                       Machine<ScrollSprite_BM>(false), Machine<ScrollSprite_BM>(true)};
    for (FactoryMachineEffect_BM* machine : idle) {
        machine->Go();
        EXPECT_FALSE(machine->Running()) << machine->gameObject().name();
    }
    // The counterpart: with a sprite the same kind of machine does start, so the idle results
    // above do not come from a Go that never works.
    auto* fan = Machine<FanWorking_BM>(true);
    fan->Go();
    EXPECT_TRUE(fan->Running());
    fan->Stop();
    EXPECT_FALSE(fan->Running());
}

TEST_F(MachineEffectsTest, AGaugeWithAZeroSpanSwingsBackEveryFrameAndStaysFinite) {
    auto* gauge = Machine<GaugeWorking_BM>(true);
    // With both limits at zero, the swing's span can only be zero, and dividing the elapsed time
    // by it would give no finite angle.
    gauge->DurationMin = gauge->DurationMax = 0;
    gauge->Go();
    for (int frame = 0; frame < 5; ++frame) {
        const float sign = gauge->Sign;
        gauge->t = 0.01f;  // any time past a zero span
        gauge->Update();
        EXPECT_EQ(gauge->Sign, -sign);
        EXPECT_TRUE(std::isfinite(gauge->transform().localRotation()));
    }
}

TEST_F(MachineEffectsTest, AGaugeKeptToTheUpperHalfTurnsBackWhenItPointsDown) {
    auto* gauge = Machine<GaugeWorking_BM>(true);
    gauge->OnlyUpperHalf = true;
    // A span of 100 is far too long to run out in one update, so the turn can only come from the
    // needle pointing straight down at 180.
    gauge->DurationMin = gauge->DurationMax = 100;
    gauge->Go();
    gauge->transform().SetLocalRotation(180);
    const float sign = gauge->Sign;
    gauge->Update();
    EXPECT_EQ(gauge->Sign, -sign);
}

TEST_F(MachineEffectsTest, ABeltWrapsItsOffsetPastOne) {
    auto* belt = Machine<ScrollSprite_BM>(true);
    belt->Belt = &scene.CreateObject("Stripes")->transform();
    belt->Width = 30;
    belt->Speed = 0.25f;
    belt->Go();
    ASSERT_TRUE(belt->Running());
    // Four steps of 0.25 reach exactly 1.0, which is still kept; wrapping comes only with the next
    // step. A quarter is exact in binary, so no rounding error creeps into the sum.
    for (int frame = 0; frame < 4; ++frame) belt->Update();
    EXPECT_FLOAT_EQ(belt->offset.x, 1.0f);
    belt->Update();
    EXPECT_FLOAT_EQ(belt->offset.x, 0.25f);
    // The belt is shifted by offset times width: 0.25 * 30 = 7.5.
    EXPECT_FLOAT_EQ(belt->Belt->localPosition().x, 7.5f);
}

TEST_F(MachineEffectsTest, AnItemPopEndsAtItsCurvesEndUnrotatedAndCallsBackOnceEvenWithNoDuration) {
    // Neither zero nor a negative duration can serve as a divisor for progress, so both have to
    // count as already finished.
    for (const float duration : {0.0f, -1.0f}) {
        auto* pop = scene.CreateObject("Pop")->AddComponent<ItemUpgradeEffect_BM>();
        pop->Duration = duration;
        pop->ScaleCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 1.25f);
        pop->transform().SetLocalRotation(40);
        int calls = 0;
        pop->Go([&calls] { ++calls; });
        pop->Update();
        // The second update would expose a repeated callback; the count must stay at 1.
        pop->Update();
        EXPECT_EQ(calls, 1) << duration;
        EXPECT_FALSE(pop->enabled());
        // The curve runs from 0.5 at time 0 to 1.25 at time 1, so 1.25 shows that the pop ended on
        // the curve's last value.
        EXPECT_FLOAT_EQ(pop->transform().localScale().x, 1.25f);
        EXPECT_EQ(pop->transform().localRotation(), 0);
    }
}

// A factory's own machines: the permanent ones while it is shown, the others while it is
// shown and operating, the lamp's picture with them; a running machine is not restarted
// when the status is refreshed again.
class FactoryMachinesTest : public FactoryFixture {
protected:
    // Unlike the helper of the bare machine tests, this one gives every machine an image, since a
    // machine without one would stay idle whatever the factory did.
    template <class Effect> Effect* Machine(const char* name) {
        engine::GameObject* object = scene->CreateObject(name);
        auto* effect = object->AddComponent<Effect>();
        effect->Sprite = object->AddComponent<engine::Image>();
        return effect;
    }
};

TEST_F(FactoryMachinesTest, MachinesRunWhileTheShownFactoryOperatesAndThePermanentOnesWhileItIsShown) {
    auto* fan = Machine<FanWorking_BM>("Fan");
    auto* gauge = Machine<GaugeWorking_BM>("Gauge");
    auto* ventilator = Machine<FanWorking_BM>("Ventilator");
    auto* sparks = scene->CreateObject("Sparks")->AddComponent<engine::ParticleEffect>();
    auto* lamp = scene->CreateObject("Lamp")->AddComponent<engine::Image>();
    // The two pictures are empty and are told apart by address alone, which is all the lamp checks
    // compare.
    const engine::Sprite on, off;
    factory->Fans = {fan};
    factory->Gauges = {gauge};
    factory->ParticleEffects = {sparks};
    factory->FansPermanent = {ventilator};
    factory->LightSprite = lamp;
    factory->LightOnSprite = &on;
    factory->LightOffSprite = &off;
    const auto running = [&] { return fan->Running() && gauge->Running() && sparks->IsPlaying(); };

    Give(ore, 2);
    Give(bag, 3);
    ASSERT_TRUE(Produce(lantern, 1));
    // The product is already in production here but the factory has not been shown, so operating
    // alone must not start a machine.
    factory->ProductionStarted();
    EXPECT_FALSE(fan->Running()) << "a hidden factory runs nothing";
    EXPECT_FALSE(ventilator->Running());

    factory->Show();
    EXPECT_TRUE(running());
    EXPECT_TRUE(ventilator->Running());
    EXPECT_EQ(lamp->sprite, &on);
    // A marker value: no update runs before the check, so only a restart of the needle could
    // change it, and exact equality is right.
    gauge->t = 0.05f;  // the needle is on its way
    factory->ProductionStarted();
    EXPECT_EQ(gauge->t, 0.05f) << "a refresh leaves a running needle on its way";

    Advance(241);
    check->EvaluateProduction();
    factory->ProductionFinished();
    // Written with "or" so that each of the three must have stopped; the negation of running()
    // would already hold if just one had.
    EXPECT_FALSE(fan->Running() || gauge->Running() || sparks->IsPlaying()) << "nothing in production";
    EXPECT_EQ(lamp->sprite, &off);
    EXPECT_TRUE(ventilator->Running()) << "still shown";

    factory->Hide();
    EXPECT_FALSE(ventilator->Running());
}

TEST_F(FactoryMachinesTest, APlasticStackIsTakenWholeOrNotAtAll) {
    Give(bag, 3);
    EXPECT_TRUE(factory->OnPlasticConsumed(ProcessedIndexedItem(bag, 2)));
    EXPECT_EQ(bag->Holding(), 1);
    // One bag is left and five are asked for. The call answers false and the single bag stays, so
    // a failed request never takes a part of the stack.
    EXPECT_FALSE(factory->OnPlasticConsumed(ProcessedIndexedItem(bag, 5)));
    EXPECT_EQ(bag->Holding(), 1);
}

}  // namespace
