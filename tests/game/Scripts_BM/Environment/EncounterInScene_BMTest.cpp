/*
 * Drives one EncounterInScene_BM through Build, StopEncounterEffect and Hide inside a loaded
 * engine scene, and checks the picture, its placement and the effect copied from a template. The
 * scene callback creates the scenery and the template first; the encounter is filled in afterwards
 * because it points to that template. Build also depends on globals for the config, the position
 * and the replay flag, so the statics are reset before and after each test.
 */
#include <gtest/gtest.h>

#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Environment/EncounterEffect.h"
#include "Scripts_BM/Environment/EncounterInScene_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "support/StaticsReset.h"

namespace {

// A scenery and an encounter whose effect template (inactive, as templates are kept) plays
// one particle system after half a second.
class EncounterInScene_BMTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // This callback fills scenery, templateObject and effectTemplate, so they stay null until
        // the scene has been loaded and processed below.
        engine.scenes().Register(0, "t", [this](engine::Scene& s) {
            auto* root = s.CreateObject("scenery");
            scenery = root->AddComponent<EncounterInScene_BM>();
            scenery->ImageInScene = s.CreateObject("image", &root->transform())->AddComponent<engine::SpriteRenderer>();
            templateObject = s.CreateObject("effectTemplate");
            effectTemplate = templateObject->AddComponent<EncounterEffect>();
            effectTemplate->EfectsPS = {s.CreateObject("ps", &templateObject->transform())->AddComponent<engine::ParticleEffect>()};
            effectTemplate->Delay = 0.5f;
            templateObject->SetActive(false);
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        // The global keeps the address of a fixture member, so it is valid only while this fixture
        // lives.
        Globals_BM::Config_encounters_BM = &config;
        encounter = engine::AssetRegistry::Instance().Create<Encounter_BM>("TestEncounter");
        // The encounter shows its own embedded picture, so the test can compare sprites by
        // address.
        encounter->ImageInScene = &encounter->ImagePicture;
        encounter->ImagePosOffset = {1, 0.5f, 0};
        encounter->ImageScale = {2, 2, 1};
        encounter->EncounterEffect = effectTemplate;
        encounter->EffectPosOffset = {0, 1, 0};
        Globals_BM::actualEncounterPos = {12, 0, 0};
    }
    void TearDown() override { testsupport::ResetAllStatics(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    engine::Engine engine;
    Config_encounters_BM config;
    EncounterInScene_BM* scenery = nullptr;
    engine::GameObject* templateObject = nullptr;
    EncounterEffect* effectTemplate = nullptr;
    Encounter_BM* encounter = nullptr;
};

TEST_F(EncounterInScene_BMTest, ABuildPlacesThePictureAndStartsAFreshEffectAfterItsDelay) {
    scenery->Build(encounter);
    EXPECT_FLOAT_EQ(scenery->transform().position().x, 12);
    EXPECT_TRUE(scenery->ImageInScene->visible);
    EXPECT_EQ(scenery->ImageInScene->sprite, encounter->ImageInScene);
    // The x offset of 1 from SetUp is added to a further 0.5, giving 1.5, rather than replacing
    // it.
    EXPECT_FLOAT_EQ(scenery->ImageInScene->transform().localPosition().x, 0.5f + 1);
    EXPECT_FLOAT_EQ(scenery->ImageInScene->transform().localScale().x, 2);
    EncounterEffect* first = scenery->encounterEffect;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, effectTemplate);
    EXPECT_FLOAT_EQ(first->transform().localPosition().y, 1);
    engine::ParticleEffect* ps = first->EfectsPS.at(0);
    EXPECT_NE(ps, effectTemplate->EfectsPS[0]) << "the copy plays its own particles";
    // The two waits bracket the delay of 0.5 s: 20 steps must stay below it and 40 must pass it.
    // At 60 steps a second that is about 0.33 s and 0.67 s.
    Frames(20);
    EXPECT_FALSE(ps->IsPlaying());
    Frames(20);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FALSE(effectTemplate->EfectsPS[0]->IsPlaying());

    scenery->Build(nullptr);  // nothing to show: what is shown stays
    EXPECT_EQ(scenery->encounterEffect, first);
    EXPECT_TRUE(scenery->ImageInScene->visible);

    // The second Build must replace the effect, not add one. No frame runs before the old object
    // is asked whether it is destroyed.
    scenery->Build(encounter);
    EXPECT_NE(scenery->encounterEffect, nullptr);
    EXPECT_TRUE(first->gameObject().IsDestroyed()) << "the previous effect goes";
    scenery->StopEncounterEffect();
    EXPECT_EQ(scenery->encounterEffect, nullptr);
}

TEST_F(EncounterInScene_BMTest, AReplayBuildsNoEffectAndAHideClearsTheScenery) {
    Globals_BM::ReplayingLocation = true;
    scenery->Build(encounter);
    EXPECT_TRUE(scenery->ImageInScene->visible);
    EXPECT_EQ(scenery->encounterEffect, nullptr);

    Globals_BM::ReplayingLocation = false;
    // The flag is set on the template before Build, because the copy takes its settings from
    // there. StopEncounterEffect then leaves the copy alone, while Hide removes it regardless of
    // the flag.
    effectTemplate->StopAfterDialog = false;
    scenery->Build(encounter);
    scenery->StopEncounterEffect();
    ASSERT_NE(scenery->encounterEffect, nullptr) << "this effect stays after the dialog";
    scenery->Hide();
    EXPECT_FALSE(scenery->ImageInScene->visible);
    EXPECT_EQ(scenery->encounterEffect, nullptr);
}

}  // namespace
