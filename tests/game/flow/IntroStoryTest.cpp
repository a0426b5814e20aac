// The intro's story on a fresh store, frame by frame: three fireballs end the band of enemies
// (the first two one each, the third the rest at once under one white flash), five strokes of
// lightning wake the five sleeping plastics with a thunder each, the last fireball turns them
// into living plastics, and the story ends by itself once, in the loading scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Tweens/ObjectShake.h"
#include "Scripts/UI/Fader.h"
#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "engine/render/Sprite.h"
#include "Scripts_BM/SceneTools/CharacterStats_INTRO.h"
#include "Scripts_BM/SceneTools/Intro_BM.h"
#include "Scripts_BM/SceneTools/LightningFlash_BM.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"

namespace {

Intro_BM* FindIntro(testsupport::HeadlessGame& game) {
    engine::Scene* scene = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Intro);
    engine::GameObject* object = scene ? scene->Find("Intro") : nullptr;
    return object ? object->GetComponent<Intro_BM>() : nullptr;
}

bool BodyShown(const Character_BM* unit) {
    const auto* builder = dynamic_cast<const CharacterBuilder_BM*>(unit->CharacterBuilder);
    return builder && builder->ScaleTransform && builder->ScaleTransform->gameObject().activeInHierarchy();
}

using IntroStoryTest = testsupport::WholeGameTest;

TEST_F(IntroStoryTest, FireballsEndTheBandLightningWakesThePlasticsAndTheStoryEndsOnce) {
    testsupport::HeadlessGame game(store);
    game.skipIntro = false;
    game.Start();
    game.RunFrames(2);
    Intro_BM* intro = FindIntro(game);
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->Enemies.size(), 4u);
    ASSERT_EQ(intro->PlasticsAnimators.size(), 5u);
    ASSERT_EQ(intro->PlasticsAlive.size(), 5u);
    ASSERT_NE(intro->LightningFlash, nullptr);
    for (Character_BM* unit : intro->Enemies) {
        ASSERT_NE(dynamic_cast<CharacterStats_INTRO*>(unit->CharacterStats), nullptr);
        EXPECT_FLOAT_EQ(unit->CharacterStats->TotalHealthPoints(), 2.0f) << "one from the body, one from the gear";
    }
    for (Character_BM* plastic : intro->PlasticsAlive) EXPECT_FALSE(BodyShown(plastic)) << "the living plastics wait unseen";
    // The first enemy leaves two bones; the others' definitions have none and leave nothing.
    auto* boned = dynamic_cast<CharacterDefinition_BM*>(intro->EnemiesDef[0]);
    ASSERT_NE(boned, nullptr);
    for (Character_BM* unit : intro->Enemies) {
        const auto* definition = dynamic_cast<const CharacterDefinition_BM*>(unit->ActualDefinition());
        ASSERT_TRUE(definition && definition->DroppedObjects.DroppedBones.empty());
    }
    engine::Sprite bone;
    bone.size = {0.4f, 0.2f};
    boned->DroppedObjects.DroppedBones = {&bone, &bone};

    // Seconds since the intro's first frame at which each thing was first seen.
    const double start = game.engine().realtimeSinceStartup();
    auto now = [&] { return game.engine().realtimeSinceStartup() - start; };
    std::vector<double> fireballs, enemyGone(4, -1), flashSeen, wokenAt;
    std::vector<int> flashesAtEnemyGone(4, -1);
    double plasticsAliveAt = -1, lastFrame = 0;
    int flashSpriteShown = 0, shakes = 0;
    bool flashWasOn = false;
    while (Intro_BM* story = FindIntro(game)) {
        if (story->Finishing()) break;
        if (static_cast<int>(fireballs.size()) < story->FireballsFired()) fireballs.push_back(now());
        for (std::size_t k = 0; k < 4; ++k)
            if (enemyGone[k] < 0 && !story->Enemies[k]->gameObject().activeSelf()) {
                enemyGone[k] = now();
                flashesAtEnemyGone[k] = story->ShakesAndFlashes();
            }
        const bool flashOn = story->LightningFlash->SpriteRenderer->enabled();
        if (flashOn && !flashWasOn) ++flashSpriteShown;
        flashWasOn = flashOn;
        if (story->CameraShake->enabled()) ++shakes;
        if (static_cast<int>(wokenAt.size()) < story->PlasticsWoken()) wokenAt.push_back(now());
        if (plasticsAliveAt < 0 && std::all_of(story->PlasticsAlive.begin(), story->PlasticsAlive.end(), BodyShown))
            plasticsAliveAt = now();
        lastFrame = now();
        ASSERT_LT(lastFrame, 40.0) << "the story never ends";
        game.RunFrames(1);
    }

    // Fireball 1 leaves at 8.95 s; then 0.9 s and 1.4 s later the next two.
    ASSERT_EQ(fireballs.size(), 4u) << "three at the band, one at the woken plastics";
    EXPECT_NEAR(fireballs[0], 8.95, 0.1);
    EXPECT_NEAR(fireballs[1] - fireballs[0], 0.9, 0.05);
    EXPECT_NEAR(fireballs[2] - fireballs[1], 1.4, 0.05);
    // Each of the first two fireballs ends its own enemy before the next is thrown; the third
    // ends the other two in one frame, under one white flash.
    EXPECT_GT(enemyGone[0], fireballs[0]);
    EXPECT_LT(enemyGone[0], fireballs[1]);
    EXPECT_GT(enemyGone[1], fireballs[1]);
    EXPECT_LT(enemyGone[1], fireballs[2]);
    EXPECT_GT(enemyGone[2], fireballs[2]);
    EXPECT_DOUBLE_EQ(enemyGone[2], enemyGone[3]);
    EXPECT_EQ(flashesAtEnemyGone[1], 0) << "the first two hits only shake the camera";
    EXPECT_EQ(flashesAtEnemyGone[2], 1);
    EXPECT_GT(shakes, 0);
    EXPECT_EQ(intro->BonesDropped(), 2);
    boned->DroppedObjects.DroppedBones.clear();

    // Five strokes, each waking one plastic with a thunder (the sounds are on by default).
    EXPECT_EQ(flashSpriteShown, 5);
    ASSERT_EQ(wokenAt.size(), 5u);
    EXPECT_NEAR(wokenAt[0], 18.1, 0.1);
    EXPECT_NEAR(wokenAt[4] - wokenAt[0], 2.5 + 0.15 + 3 * 0.3, 0.05);
    EXPECT_EQ(intro->SoundsPlayed(), 5);
    // The last fireball makes them living plastics; the sleeping ones are gone.
    EXPECT_GT(plasticsAliveAt, fireballs[3]);
    for (engine::Animator* sleeping : intro->PlasticsAnimators) EXPECT_FALSE(sleeping->gameObject().activeSelf());
    EXPECT_EQ(intro->ShakesAndFlashes(), 2);

    EXPECT_NEAR(lastFrame, 29.3, 0.2) << "the story's own length";
    EXPECT_EQ(store.GetInt("IntroShown", 0), 1);
    game.RunFrames(120);
    const auto& events = game.SceneEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "load 2"), 1);
}

TEST_F(IntroStoryTest, TheSoundButtonSilencesTheThunderAndTheFirstLevelStartsWithBothVolumesOff) {
    testsupport::HeadlessGame game(store);
    game.skipIntro = false;
    game.Start();
    game.RunFrames(90);  // the cover has lifted
    Intro_BM* intro = FindIntro(game);
    ASSERT_NE(intro, nullptr);
    engine::Scene* scene = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Intro);
    auto* sound = scene->Find("SoundButton")->GetComponent<engine::Button>();
    ASSERT_TRUE(game.runner().Tap(*sound));
    EXPECT_TRUE(intro->MusicBlockedIcon->enabled()) << "the cross shows over the speaker";
    // The cross does not take the taps: a second tap turns the sounds back on, a third off.
    ASSERT_TRUE(game.runner().Tap(*sound));
    EXPECT_EQ(store.GetInt("SoundsVolume", -1), 50);
    ASSERT_TRUE(game.runner().Tap(*sound));
    while (FindIntro(game) && !FindIntro(game)->Finishing()) game.RunFrames(1);
    EXPECT_EQ(intro->PlasticsWoken(), 5);
    EXPECT_EQ(intro->SoundsPlayed(), 0) << "the thunder stays silent";
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));
    EXPECT_EQ(store.GetInt("MusicVolume", -1), 0);
    EXPECT_EQ(store.GetInt("SoundsVolume", -1), 0);
}

}  // namespace
