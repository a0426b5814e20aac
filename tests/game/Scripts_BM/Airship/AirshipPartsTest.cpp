// The airship's look and its stats text: propellers beating with its speed and wheels
// turning with its movement, the intake cycling on the in-game clock, and the two columns
// the detail and list windows show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipIntake.h"
#include "Scripts_BM/Airship/AirshipPartsEffects.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Rope/RopeDefinition.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

namespace {

// A bare vessel in an empty scene, with the game's shared assets behind it. Each test adds only
// the parts it examines, so the vessel starts with no propellers, wheels, intake or tool.
class AirshipPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        GameAssets::Reset();
        a = &GameAssets::Create();
        // The scene callback only stores the pointer; the objects are created after loading, once
        // SetUp has also put the configuration in place.
        engine.scenes().Register(0, "t", [this](engine::Scene& s) { scene = &s; });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        Globals::Initialize(nullptr, nullptr, a->basic, a->collections, a->events, a->audio, a->inGameTime, a->uiTime,
                            nullptr);
        Globals_BM::Config_airships_BM = a->airships;
        GlobalParameters::Initialize(*a->basic->Calculations);
        vessel = scene->CreateObject("Vessel")->AddComponent<AirshipVessel>();
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    // Parts are children of the vessel, so they travel with it when Fly moves it.
    engine::Transform* Part(const char* name) { return &scene->CreateObject(name, &vessel->transform())->transform(); }
    // The clock can still report zero, for instance before a frame has run; one sixtieth of a
    // second is then used instead.
    float Dt() const { return a->inGameTime->DeltaTime() > 0 ? a->inGameTime->DeltaTime() : 1.0f / 60.0f; }
    // Moves the vessel by `step` before each of `frames` frames.
    void Fly(float step, int frames) {
        for (int f = 0; f < frames; ++f) {
            // The step is taken before the frame so that the parts see it as movement during that
            // frame. The speed is the step times 60: a step of 0.02 is 1.2 a second.
            engine::Vec3 p = vessel->transform().position();
            vessel->transform().SetPosition({p.x + step, p.y, p.z});
            engine.RunFrames(1);
        }
    }

    engine::Engine engine;
    GameAssets* a = nullptr;
    engine::Scene* scene = nullptr;
    AirshipVessel* vessel = nullptr;
};

TEST_F(AirshipPartsTest, PropellersBeatWithTheSpeedAndWheelsTurnOnlyWhenItReallyMoves) {
    engine::Transform* propeller = Part("Propeller");
    engine::Transform* wheel = Part("Wheel");
    vessel->PropellerTransforms = {propeller};
    vessel->WheelTransforms = {wheel};
    auto* parts = vessel->gameObject().AddComponent<AirshipPartsEffects>();
    // A straight line in place of the configured curve, so the propeller's scale shows its phase
    // directly: at t = 0.2 the scale is 0.7.
    parts->PropellerAnimation = [](float t) { return 0.5f + t; };
    vessel->AirshipPartsEffects = parts;
    parts->Initialize(vessel);
    vessel->StartPartsRotations();
    engine.RunFrames(1);  // the start leaves 0.01 behind: the first frame counts it

    const float t0 = parts->t;
    Fly(0.005f, 6);  // 0.3 a second at 60 frames: slow, the idle beat
    // At 0.3 a second the coefficient stays at its lower value of 0.75. Six frames at one sixtieth
    // of a second then advance the phase by 6 / 60 × 0.75 = 0.075.
    EXPECT_FLOAT_EQ(parts->propellerSpeedCoef, 0.75f);
    EXPECT_NEAR(parts->t - t0, 6 * Dt() * 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(wheel->localRotation(), 0.0f) << "under 0.01 a frame the wheels stay";
    EXPECT_FLOAT_EQ(propeller->localScale().y, 0.5f + parts->t);

    Fly(0.02f, 3);  // 1.2 a second
    // Here the coefficient is the speed itself. The wheels turn by the distance covered, 3 × 0.02
    // = 0.06, times the configured rotation speed.
    EXPECT_NEAR(parts->propellerSpeedCoef, 1.2f, 1e-3f);
    EXPECT_NEAR(wheel->localRotation(), 3 * 0.02f * a->airships->WheelsRotationSpeed, 1e-2f);

    vessel->StopPartsRotations();
    // The vessel keeps moving after the stop, so an unchanged phase shows that the stop holds even
    // when there is movement to react to.
    const float stopped = parts->t;
    Fly(0.02f, 3);
    EXPECT_FLOAT_EQ(parts->t, stopped);
}

TEST_F(AirshipPartsTest, TheIntakeCyclesItsPicturesOnTheInGameClockAndStandsStillInAPause) {
    // The pictures are blank and are told apart only by address, so the vector must not be resized
    // once the intake holds pointers into it.
    std::vector<engine::Sprite> pictures(3);
    auto* renderer = scene->CreateObject("Intake", &vessel->transform())->AddComponent<engine::SpriteRenderer>();
    auto* intake = vessel->gameObject().AddComponent<AirshipIntake>();
    intake->AirshipIntakeEntries.push_back({renderer, {&pictures[0], &pictures[1], &pictures[2]}});
    vessel->AirshipIntake = intake;
    vessel->StartIntakeEffects();
    // Gives -1 until the intake has set its first picture, so the change to picture 0 is counted
    // as well.
    auto shown = [&]() -> int {
        for (int i = 0; i < 3; ++i)
            if (renderer->sprite == &pictures[static_cast<std::size_t>(i)]) return i;
        return -1;
    };

    std::vector<int> sequence;
    int framesBetween = 0, lastChange = 0;
    // The loop ends after five changes; the limit of 120 frames makes an intake that stands still
    // fail the check instead of looping forever.
    for (int f = 1; f <= 120 && sequence.size() < 5; ++f) {
        const int before = shown();
        engine.RunFrames(1);
        if (shown() != before) {
            sequence.push_back(shown());
            // Overwritten at each change, so what remains is the gap between the fourth and the
            // fifth. The wait before the first picture is left out.
            framesBetween = f - lastChange;
            lastChange = f;
        }
    }
    EXPECT_EQ(sequence, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_NEAR(framesBetween * Dt(), 0.2f, 2.5f * Dt()) << "about every 0.2 s";

    a->inGameTime->Hold(CustomTime::HoldPause, 0.0f);
    const int paused = shown();
    // Sixty frames are about a second, enough for five changes at 0.2 s. Five steps in a cycle of
    // three would end on a different picture, so a clock that kept running would be noticed.
    engine.RunFrames(60);
    EXPECT_EQ(shown(), paused);
    a->inGameTime->Release(CustomTime::HoldPause);
}

TEST_F(AirshipPartsTest, TheStatsColumnsReadTheLevelsFiguresAndItsCatchingTool) {
    const std::string yes = LocalizationManager::Localize("Yes"), no = LocalizationManager::Localize("No");
    struct Case {
        int index;
        float speed, cooldown;
        int collectors;
        bool rope, plasticsOnly;
        std::string values;
    };
    // The speed figures fit (speed - 0.3) × 100 with the fraction dropped: 0.5 gives 20, and 0.999
    // gives 69 instead of 70. The health figure follows the vessel's index, while the level line
    // shows the 3 passed in. Without a tool the last line is a dash, even though the first row has
    // `plasticsOnly` set.
    const Case cases[] = {
        {10, 0.5f, 1.0f, 2, false, true, "3\n20\n2\n1.00\n63\n" + no + "\n-"},
        {1, 0.6f, 0.75f, 1, true, true, "3\n30\n1\n0.75\n51\n" + yes + "\n" + yes},
        {2, 0.999f, 2.0f, 0, true, false, "3\n69\n0\n2.00\n53\n" + yes + "\n" + no},
    };
    const RopeDefinition rope;
    for (const Case& c : cases) {
        vessel->Index = c.index;
        vessel->Speed = c.speed;
        vessel->Cooldown = c.cooldown;
        // Only the number of collectors is shown, so null entries are enough.
        vessel->Collectors.assign(static_cast<std::size_t>(c.collectors), nullptr);
        // A default rope will do, because the column only tells whether the vessel has one.
        vessel->RopeDefinition = c.rope ? &rope : nullptr;
        vessel->CatchedPlasticsOnly = c.plasticsOnly;
        std::string labels, values;
        vessel->GetStatsDescription(3, labels, values);
        EXPECT_EQ(values, c.values) << "level object " << c.index;
        EXPECT_EQ(labels, LocalizationManager::Localize("Level_capital") + ":\n" + LocalizationManager::Localize("Motion_speed") +
                              ":\n" + LocalizationManager::Localize("Number_of_collectors") + ":\n" +
                              LocalizationManager::Localize("Collectors_cooldown") + ":\n" +
                              LocalizationManager::Localize("Airship_total_HP") + ":\n" +
                              LocalizationManager::Localize("Catching") + ":\n" + LocalizationManager::Localize("Plastics_only") + ":");
    }
}

}  // namespace
