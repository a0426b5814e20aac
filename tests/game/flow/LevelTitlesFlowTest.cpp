// The first location won on a fresh store: the victory title drops in over the battlefield
// (a picture of it is taken; kept in BM_SCREENSHOT_DIR when set) and is gone again by the
// time the loot window shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scripts_BM/UI/LevelVictoryEffects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/TestPictures.h"
#include "support/WholeGameTest.h"
#include "tools/Autopilot.h"

namespace {

class LevelTitlesFlowTest : public testsupport::WholeGameTest {};

TEST_F(LevelTitlesFlowTest, WinningTheFirstLocationShowsTheVictoryTitleWithItsFireworks) {
    testsupport::HeadlessGame game(store, 2);
    game.Start();
    Autopilot pilot(game.runner(), 1);
    LevelVictoryEffects* titles = nullptr;
    bool shown = false;
    for (long long i = 0; i < 40000 && !shown; ++i) {
        game.RunFrames(1);
        pilot.Tick();
        engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        engine::GameObject* object = main ? main->Find("LevelVictoryEffects") : nullptr;
        titles = object ? object->GetComponent<LevelVictoryEffects>() : nullptr;
        shown = titles && titles->actualEffect && titles->Canvas->enabled();
    }
    ASSERT_TRUE(shown) << "no title came";
    EXPECT_EQ(titles->actualEffect, titles->VictoryEffect);
    game.RunFrames(60);  // the banner has dropped in and the first fireworks went off
    ASSERT_TRUE(titles->VictoryEffect->TitleBannerImage->ItemImage->enabled());
    EXPECT_TRUE(titles->VictoryEffect->TitleTextImage->ItemText->enabled());
    // Around them the victory's pieces have come in, each with its picture: three stars, the
    // shield, a wing to each side and two swords.
    const LevelFinishEffectEntry* victory = titles->VictoryEffect;
    EXPECT_EQ(victory->TitleStars.size(), 3u);
    EXPECT_EQ(victory->TitleShield.size(), 1u);
    EXPECT_EQ(victory->TitleWingsLeft.size() + victory->TitleWingsRight.size(), 2u);
    EXPECT_EQ(victory->Swords.size(), 2u);
    for (const LevelFinishItemEffect* piece : victory->Pieces()) {
        if (!piece->ItemImage) continue;
        EXPECT_TRUE(piece->ItemImage->enabled()) << piece->gameObject().name();
        EXPECT_NE(piece->ItemImage->sprite, nullptr) << piece->gameObject().name();
    }
    for (const LevelFinishEffectEntry* other : {titles->QuestEffect, titles->FailEffect})
        for (const LevelFinishItemEffect* piece : other->Pieces())
            EXPECT_FALSE(piece->ItemText ? piece->ItemText->enabled() : piece->ItemImage->enabled()) << "another title shows";
    const bool fireworks = std::any_of(titles->VictoryEffect->Particles.begin(), titles->VictoryEffect->Particles.end(),
                                       [](const engine::ParticleEffect* p) { return p->IsPlaying(); });
    EXPECT_TRUE(fireworks);

    engine::SdlBackendOptions options;
    options.offscreen = true;
    options.audio = false;
    std::string error;
    auto backend = engine::SdlBackend::Open(options, error);
    ASSERT_TRUE(backend) << error;
    const auto dir = testsupport::UniqueTempDir("victory");
    const auto file = dir / "victory.png";
    ASSERT_TRUE(backend->SaveScreenshot(game.engine().scenes(), file.string()));
    if (const char* keep = std::getenv("BM_SCREENSHOT_DIR"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / "victory.png", std::filesystem::copy_options::overwrite_existing);
    const testsupport::Picture picture = testsupport::LoadPng(file);
    // The swords are drawn turned: set upright, the picture where they stand changes.
    const auto upright = dir / "upright.png";
    std::vector<float> tilts;
    for (LevelFinishItemEffect* sword : victory->Swords) {
        tilts.push_back(sword->transform().localRotation());
        EXPECT_NE(tilts.back(), 0.0f) << "the swords lean";
        sword->transform().SetLocalRotation(0.0f);
    }
    ASSERT_TRUE(backend->SaveScreenshot(game.engine().scenes(), upright.string()));
    for (std::size_t i = 0; i < victory->Swords.size(); ++i)
        victory->Swords[i]->transform().SetLocalRotation(tilts[i]);
    const testsupport::Picture straight = testsupport::LoadPng(upright);
    ASSERT_EQ(straight.pixels.size(), picture.pixels.size());
    // Compared only inside the swords' own rectangles (the fireworks elsewhere move).
    const auto layout = engine::LayoutScreen(game.engine().scenes(), backend->screenSize());
    int changed = 0, looked = 0;
    for (const engine::UiElement& e : layout)
        for (const LevelFinishItemEffect* sword : victory->Swords) {
            if (e.object != &sword->gameObject()) continue;
            for (int y = std::max(0, static_cast<int>(e.rect.y)); y < std::min(picture.h, static_cast<int>(e.rect.y + e.rect.h)); ++y)
                for (int x = std::max(0, static_cast<int>(e.rect.x)); x < std::min(picture.w, static_cast<int>(e.rect.x + e.rect.w)); ++x) {
                    ++looked;
                    changed += picture.At(x, y) != straight.At(x, y) ? 1 : 0;
                }
        }
    ASSERT_GT(looked, 0) << "the swords are laid out";
    EXPECT_GT(changed, looked / 10) << "turned swords are drawn turned: " << changed << " of " << looked << " pixels differ";
    std::filesystem::remove_all(dir);
    // The banner stands at the top middle: the plate's colour differs from the sky there.
    ASSERT_EQ(picture.w, 1280);
    const auto plate = picture.At(640, 40 + 150 + 80 - 60);
    const auto sky = picture.At(80, 30);
    EXPECT_NE(plate, sky);

    game.RunFrames(60 * 4);
    EXPECT_FALSE(titles->Canvas->enabled()) << "the title left after its two seconds";
}

}  // namespace
