// The outro with fewer heroes than its lines name: hero 1 speaks three lines and anchors the
// crystals. With one hero every line stays over hero 0 and the crystals rise over it; with two
// the lines move between them as written. Either way it plays to its end and loads the first
// scene once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Tweens/TransformMoveCurved.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/SceneTools/Outro_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"

namespace {

Outro_BM* FindOutro(testsupport::HeadlessGame& game) {
    engine::Scene* scene = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Outro);
    engine::GameObject* object = scene ? scene->Find("Outro") : nullptr;
    return object ? object->GetComponent<Outro_BM>() : nullptr;
}

using OutroFewHeroesTest = testsupport::WholeGameTest;

TEST_F(OutroFewHeroesTest, OneOrTwoHeroesSpeakEveryLineAndTheOutroEndsOnce) {
    using Lines = std::vector<std::pair<std::string, int>>;
    struct Case {
        std::size_t heroes;
        Lines lines;
        std::size_t anchor;  // the hero the crystals rise over
    };
    const Case cases[] = {
        {1, {{"Outro_01_01", 0}, {"Outro_01_02", 0}, {"Outro_01_03", 0}, {"Outro_02_01", 0}, {"Outro_02_02", 0}}, 0},
        {2, {{"Outro_01_01", 0}, {"Outro_01_02", 1}, {"Outro_01_03", 1}, {"Outro_02_01", 1}, {"Outro_02_02", 0}}, 1},
    };
    for (const Case& c : cases) {
        testsupport::ResetAllStatics();
        engine::MemoryPreferences fresh;
        fresh.SetInt("IntroShown", 1);
        fresh.SetInt("FirstGameStart", 0);
        testsupport::HeadlessGame game(fresh);
        game.Start();
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU));
        game.engine().scenes().LoadScene(SceneIndex::Outro);
        game.engine().scenes().ProcessPending();
        Outro_BM* outro = FindOutro(game);
        ASSERT_NE(outro, nullptr);
        // The scene is built but has not started: the heroes beyond the case leave the scene.
        ASSERT_GE(outro->Players.size(), c.heroes);
        for (std::size_t k = c.heroes; k < outro->Players.size(); ++k) outro->Players[k]->gameObject().SetActive(false);
        outro->Players.resize(c.heroes);
        const auto before = game.SceneEvents().size();
        game.RunFrames(2);

        const engine::Vec3 anchor = outro->Players[c.anchor]->transform().position();
        const engine::Vec3 crystal = outro->CrystalsMoving[0]->transform().position();
        EXPECT_NEAR(crystal.x, anchor.x, 0.01) << c.heroes << " heroes";
        EXPECT_NEAR(crystal.y, anchor.y + 1.5f, 0.01) << c.heroes << " heroes";

        Lines lines;
        for (int i = 0; i < 60 * 60 && FindOutro(game); ++i) {
            if (!outro->ShownLine().empty() && (lines.empty() || lines.back().first != outro->ShownLine())) {
                lines.emplace_back(outro->ShownLine(), outro->Speaker());
                // The bubble's anchor stands at the speaker.
                EXPECT_NEAR(outro->DialogMain->position().x, outro->Players[static_cast<std::size_t>(outro->Speaker())]->transform().position().x, 0.01);
            }
            game.RunFrames(1);
        }
        EXPECT_EQ(FindOutro(game), nullptr) << c.heroes << " heroes: the outro never ended";
        EXPECT_EQ(lines, c.lines) << c.heroes << " heroes";
        const std::vector<std::string> all = game.SceneEvents();
        const std::vector<std::string> after(all.begin() + static_cast<long>(before), all.end());
        EXPECT_EQ(std::count(after.begin(), after.end(), "load 0"), 1) << c.heroes << " heroes";
    }
}

}  // namespace
