// The developer scenes, reached only from the cheat panel's row once the tuning file allows
// cheats: each button of the row loads its scene, each scene's buttons do what they say when
// pressed by pointer, and its back button starts the game again from its first scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Environment/EncounterInScene_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EnemyEquipmentGroups.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/TestScenes/CHEATS_GAMESTATEDISPLAY.h"
#include "Scripts_BM/TestScenes/ENVIRONMENT_TEST.h"
#include "Scripts_BM/Rope/Rope.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/TestScenes/TEST_2.h"
#include "Scripts_BM/TestScenes/TEST_ROPE.h"
#include "Scripts_BM/TestScenes/TEST_SCENE.h"
#include "Scripts_BM/UI/CHEATS.h"
#include "Scripts_BM/UI/ShineEffect.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/RopeScene.h"
#include "scenes/TestScenes.h"
#include "support/HeadlessGame.h"
#include "support/SceneColours.h"
#include "support/WholeGameTest.h"

namespace {

// Drives the whole game headless from the main menu through the cheat panel into a developer scene
// and back out by that scene's own button. Scenes are looked up by build index, and the lookup
// gives null for a scene that is not loaded, which is how the helpers tell where the game stands.
// Open waits for the menu first, so one test can visit several scenes in turn, as long as it has
// left the one before by its back button. Component pointers belong to the scene they were found
// in and are not used after leaving it.
class TestScenesTest : public testsupport::WholeGameTest {
protected:
    // The shooter is reset while the base fixture still stands; the base is taken down last, the
    // reverse of SetUp, where it comes first.
    void TearDown() override {
        shooter.Reset();
        testsupport::WholeGameTest::TearDown();
    }
    testsupport::SceneColours shooter;
    // The base goes first because the store is written right after it. Both values are in the
    // store before a test builds its HeadlessGame from it, so the game finds them when it starts.
    void SetUp() override {
        testsupport::WholeGameTest::SetUp();
        store.SetInt("IntroShown", 1);
        store.SetInt("FirstGameStart", 0);
    }
    engine::Scene* Scene(testsupport::HeadlessGame& game, int index) {
        return game.engine().scenes().GetSceneByBuildIndex(index);
    }
    // False covers a scene that is not loaded, a missing object, an object without a button and a
    // tap that did not land. The button is looked up afresh on each call, since a scene that was
    // left and opened again has new objects.
    bool TapIn(testsupport::HeadlessGame& game, int index, const char* name) {
        engine::Scene* scene = Scene(game, index);
        engine::GameObject* object = scene ? scene->Find(name) : nullptr;
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        const bool landed = button && game.runner().Tap(*button);
        // The result is taken before these frames run, because the tap may unload the very scene
        // the button lives in.
        game.RunFrames(3);
        return landed;
    }
    // From the main menu through the cheat panel (opened by six quick taps) to a test scene.
    bool Open(testsupport::HeadlessGame& game, const char* rowButton, int index) {
        // After a back button the game is still going through its start-up chain, so the cheat
        // panel can only be looked for once the menu is there again.
        if (!BackInTheMenu(game)) return false;
        engine::GameObject* panel = Scene(game, SceneIndex::Main)->Find("CheatsPanel");
        auto* cheats = panel->GetComponent<CHEATS>();
        // The flag has to be true before ServerParametersLoaded is called by hand, so that the
        // call runs with cheats allowed.
        Globals::CheatsAllowedOnServer = true;
        cheats->ServerParametersLoaded();
        // The single taps are not checked; whether all six counted shows in IsShown afterwards.
        // Three frames between taps keep them quick: the whole series takes 18 frames.
        for (int i = 0; i < 6; ++i) {
            game.runner().Tap(*cheats->CheatsButton);
            game.RunFrames(3);
        }
        // The row's button is tapped only when the panel is shown, so a panel that stayed closed
        // ends here and not in a confusing miss on the button.
        if (!cheats->IsShown() || !TapIn(game, SceneIndex::Main, rowButton)) return false;
        game.RunFrames(2);
        // Both halves matter: the test scene must be loaded and the main scene gone, so a scene
        // loaded on top of the menu does not pass.
        return Scene(game, index) != nullptr && Scene(game, SceneIndex::Main) == nullptr;
    }
    // The start-up chain has brought the main scene and its menu back.
    bool BackInTheMenu(testsupport::HeadlessGame& game) {
        // The check comes before the frame, so a game already in the menu costs only the settling
        // frames below. The state is a global that does not belong to a scene, hence the test for
        // the loaded main scene beside it. After 1500 frames it gives up.
        for (int i = 0; i < 1500; ++i) {
            if (Scene(game, SceneIndex::Main) && Globals::ActualGameState == GAME_STATE::MAIN_MENU) {
                game.RunFrames(30);
                return true;
            }
            game.RunFrames(1);
        }
        return false;
    }
    // Null means a missing object or one without the component. The scene itself must be loaded,
    // since it is used unchecked; Opened makes sure of that by calling this only after Open
    // succeeded.
    template <class T> T* Find(testsupport::HeadlessGame& game, int index, const char* name) {
        engine::GameObject* object = Scene(game, index)->Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Opens the scene by its row button and finds its test component; none when either fails.
    template <class T> T* Opened(testsupport::HeadlessGame& game, const char* rowButton, int index, const char* name) {
        return Open(game, rowButton, index) ? Find<T>(game, index, name) : nullptr;
    }
};

TEST_F(TestScenesTest, TheUnitsSceneMakesOneUnitOrAGridDressesThemAndLaysOutTheWeapons) {
    testsupport::HeadlessGame game(store);
    game.Start();
    auto* test = Opened<TEST_SCENE>(game, "TestSceneCharacters", SceneIndex::CharactersTest, "CharactersTest");
    ASSERT_NE(test, nullptr);
    // Its first frame made the one unit, dressed in the test weapon.
    ASSERT_NE(test->CharacterInstance, nullptr);
    EXPECT_EQ(test->CharacterInstance->ActualDefinition(), test->GeneratedCharacter);
    // The first frame already made the unit, so this tap must find it and add no second child
    // under the root.
    ASSERT_TRUE(TapIn(game, SceneIndex::CharactersTest, "GenerateOneCharacter"));
    EXPECT_EQ(test->CharacterRoot->children().size(), 1u) << "the one unit is made once";

    // The grid: eight to a row from (-6.5, 3.5) in steps of 2.2, the next row 2.8 lower.
    ASSERT_GT(test->GeneratedCharacters.size(), 8u);
    ASSERT_TRUE(TapIn(game, SceneIndex::CharactersTest, "GenerateAllCharacters"));
    ASSERT_TRUE(TapIn(game, SceneIndex::CharactersTest, "GenerateAllCharacters"));
    ASSERT_EQ(test->CharacterInstances.size(), test->GeneratedCharacters.size()) << "made once, dressed every time";
    // Unit 9, for example, is in column 9 % 8 = 1 and row 9 / 8 = 1, so it stands at x = -6.5 +
    // 2.2 = -4.3 and y = 3.5 - 2.8 = 0.7. More than eight definitions were required above so that
    // a second row exists.
    for (std::size_t i = 0; i < test->CharacterInstances.size(); ++i) {
        const engine::Vec3 at = test->CharacterInstances[i]->transform().position();
        EXPECT_NEAR(at.x, -6.5f + 2.2f * static_cast<float>(i % 8), 0.01) << i;
        // The division is done in whole numbers before the cast, which keeps the height the same
        // along a row.
        EXPECT_NEAR(at.y, 3.5f - 2.8f * static_cast<float>(i / 8), 0.01) << i;
        EXPECT_EQ(test->CharacterInstances[i]->ActualDefinition(), test->GeneratedCharacters[i]) << i;
    }

    // Dressing takes the allowed weapon at the class's position, then the next class.
    ASSERT_TRUE(TapIn(game, SceneIndex::CharactersTest, "EquipEquipment"));
    // The tap dressed the units at position 1 and then moved on to 2, so the weapon to expect
    // below is weapons[1].
    EXPECT_EQ(test->equipmentClass, 2);
    int dressed = 0;
    for (Character_BM* unit : test->CharacterInstances) {
        const auto& weapons = unit->ActualDefinition()->AllowedWeapons;
        // A definition with a shorter list has nothing at position 1 and is passed over; the
        // counter keeps the loop from passing with no unit checked.
        if (weapons.size() > 1) {
            EXPECT_EQ(unit->EquippedWeapon(), weapons[1]);
            ++dressed;
        }
    }
    EXPECT_GT(dressed, 0) << "some definition allows two weapons";
    // Four more taps take the class from 2 through 3, 4 and 5 and round to 1.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(TapIn(game, SceneIndex::CharactersTest, "EquipEquipment"));
    EXPECT_EQ(test->equipmentClass, 1) << "after class 5 comes 1";

    // The weapons' board shows each enemy melee weapon once, however often it is asked for.
    ASSERT_TRUE(TapIn(game, SceneIndex::CharactersTest, "ShowEquipment"));
    ASSERT_TRUE(TapIn(game, SceneIndex::CharactersTest, "ShowEquipment"));
    ASSERT_NE(test->EnemyEquipmentGroups, nullptr);
    ASSERT_EQ(test->EquipmentList.size(), test->EnemyEquipmentGroups->MeleeWeapons.size());
    // The two sizes above would also match at zero, and front() needs an element.
    ASSERT_FALSE(test->EquipmentList.empty());
    EXPECT_FLOAT_EQ(test->EquipmentList.front()->transform().localRotation(), -35.0f);
    EXPECT_EQ(test->EquipmentList.front()->GetComponent<engine::SpriteRenderer>()->sprite,
              test->EnemyEquipmentGroups->MeleeWeapons.front()->Sprite);
    // The picture is taken before the back button, while the units and the weapons' board are
    // still out.
    EXPECT_GT(shooter.Shoot(game.engine().scenes(), "test_units.png"), 20u) << "the units' scene is blank";

    ASSERT_TRUE(TapIn(game, SceneIndex::CharactersTest, "TestBack"));
    EXPECT_EQ(Scene(game, SceneIndex::CharactersTest), nullptr);
    EXPECT_TRUE(BackInTheMenu(game)) << "back to the game";
}

TEST_F(TestScenesTest, TheSceneryShineAndStateScenesDoWhatTheirControlsSay) {
    testsupport::HeadlessGame game(store);
    game.Start();
    auto* environment = Opened<ENVIRONMENT_TEST>(game, "TestSceneEnvironment", SceneIndex::EnvironmentTest, "EnvironmentTest");
    ASSERT_NE(environment, nullptr);
    ASSERT_NE(environment->Encounter, nullptr) << "the story's last location closes with an encounter";
    ASSERT_TRUE(TapIn(game, SceneIndex::EnvironmentTest, "ShowEndEncounter"));
    // The height follows the config's SpawnOffsetEND, so tuning that value does not break the
    // test; the 3 and the 2.7 are fixed here.
    const engine::Vec3 at = environment->EncounterInScene->transform().position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, Globals_BM::Config_encounters_BM->SpawnOffsetEND.y - 2.7f);
    EXPECT_EQ(environment->EncounterInScene->ImageInScene->sprite, environment->Encounter->ImageInScene);
    ASSERT_TRUE(TapIn(game, SceneIndex::EnvironmentTest, "TestBack"));

    auto* shine = Opened<TEST_2>(game, "TestSceneShine", SceneIndex::ShineTest, "ShineTest");
    ASSERT_NE(shine, nullptr);
    // These compare pointers: the scene has put its own clock and camera into the globals, with
    // one clock serving both game and UI time.
    EXPECT_EQ(Globals::InGameTime, shine->gameTime);
    EXPECT_EQ(Globals::UITime, shine->gameTime);
    EXPECT_EQ(Globals::GameCamera, shine->MainCamera);
    EXPECT_TRUE(shine->shineEffect->enabled()) << "the shine sweeps";
    // The value is copied now because the effect moves the same rect during the next 20 frames.
    const float startX = shine->shineEffect->rt->anchoredPosition.x;
    game.RunFrames(20);
    EXPECT_GT(shine->shineEffect->rt->anchoredPosition.x, startX);
    ASSERT_TRUE(TapIn(game, SceneIndex::ShineTest, "TestBack"));

    auto* state = Opened<CHEATS_GAMESTATEDISPLAY>(game, "TestSceneGameState", SceneIndex::GameStateTest, "GameStateDisplay");
    ASSERT_NE(state, nullptr);
    // Only the presence of the text is checked, not what it says.
    EXPECT_NE(state->GameStatText, nullptr);
    ASSERT_TRUE(TapIn(game, SceneIndex::GameStateTest, "TestBack"));
    EXPECT_TRUE(BackInTheMenu(game));
}

TEST_F(TestScenesTest, TheRopeSceneReadiesItsRopeAndAHitOnItsTargetEndsTheThrow) {
    testsupport::HeadlessGame game(store);
    game.Start();
    auto* test = Opened<TEST_ROPE>(game, "TestSceneRope", SceneIndex::RopeTest, "RopeTest");
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(Globals::InGameTime, test->gameTime);
    EXPECT_EQ(Globals::GameCamera, test->MainCamera);
    // One camera serves both the game and the UI in this scene.
    EXPECT_EQ(Globals::UICamera, test->MainCamera);
    ASSERT_NE(test->Rope, nullptr);
    EXPECT_TRUE(test->Rope->Ready());
    EXPECT_EQ(test->Rope->segmentsPool.size(), 3u) << "the rope made its first segments";
    ASSERT_NE(test->AimButton, nullptr);
    EXPECT_TRUE(test->TestTarget->IsAlive());
    EXPECT_FLOAT_EQ(test->TestTarget->FullHealth(), 10.0f);
    EXPECT_EQ(test->TestTarget->AttachedtoCharacter(), nullptr);

    // A throw under way ends at once when the target is struck.
    test->Rope->RefreshForNewGame(FindRopeDefinition("Rope_Hemp"), &Scene(game, SceneIndex::RopeTest)->Find("RopeOrigin")->transform(),
                                  {0, 0, 0}, false);
    test->Rope->Throw(test->Rope->transform().position(), test->TestTarget->transform().position());
    // Without these two checks the ones after the hit could pass on a rope that was never thrown.
    ASSERT_FALSE(test->Rope->Ready());
    ASSERT_TRUE(test->Rope->enabled());
    // No frame runs between the hit and the checks, so the throw has to end inside this call. One
    // point off the full 10 leaves 9.
    test->TestTarget->HitTarget(1, nullptr);
    EXPECT_FLOAT_EQ(test->TestTarget->ActualHealth(), 9.0f);
    EXPECT_FALSE(test->Rope->enabled()) << "the throw stopped";
    EXPECT_EQ(test->Rope->finishedState, 0);
    EXPECT_TRUE(test->Rope->Ready()) << "nothing was out, so the rope is ready at once";

    ASSERT_TRUE(TapIn(game, SceneIndex::RopeTest, "TestBack"));
    EXPECT_TRUE(BackInTheMenu(game));
}

}  // namespace
