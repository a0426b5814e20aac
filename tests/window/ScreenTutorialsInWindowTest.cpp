// The menu's tutorial at the window (Xvfb in CI), by mouse clicks: after the first location
// the menu points at the first hero's open button, the screen is dimmed except in a round hole
// over it, and the click there ends the step and lifts the dimming. The step is saved as a
// picture for a look (kept in BM_KEEP_SCREENSHOTS when it names a folder).

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts_BM/Tutorials/TutorialEntry.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "Scripts_BM/Tutorials/TutorialSequence.h"
#include "Scripts/Variables/Globals.h"
#include "WindowGameTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenLayout.h"

namespace {

class ScreenTutorialsInWindowTest : public testsupport::WindowGameTest {
protected:
    std::filesystem::path Shoot(const std::string& name) {
        backend->Render(game->engine().scenes());
        const std::filesystem::path picture = folder / name;
        EXPECT_TRUE(backend->SaveScreenshot(game->engine().scenes(), picture.string()));
        return picture;
    }
    // The brightness (0..765) of a pixel of a saved picture.
    static int Brightness(const std::filesystem::path& picture, int x, int y) {
        SDL_Surface* loaded = IMG_Load(picture.string().c_str());
        if (!loaded) return -1;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return -1;
        int value = -1;
        if (x >= 0 && y >= 0 && x < rgba->w && y < rgba->h) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            const std::uint8_t* p = row + x * 4;
            value = p[0] + p[1] + p[2];
        }
        SDL_FreeSurface(rgba);
        return value;
    }

    std::filesystem::path folder = std::getenv("BM_KEEP_SCREENSHOTS") ? std::filesystem::path(std::getenv("BM_KEEP_SCREENSHOTS"))
                                                                         : std::filesystem::temp_directory_path();
};

TEST_F(ScreenTutorialsInWindowTest, TheMenusStepDimsAllButAHoleOverItsButtonAndItsClickLiftsIt) {
    if (!Ready()) return;
    store.SetInt("FirstGameStart", 0);
    store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 1);
    StartGame(3);
    game->tutorial = true;
    game->Start();
    TutorialEntry* step = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&] {
            TutorialManager_BM* tutorial = TutorialManager_BM::instance;
            step = tutorial && tutorial->Running() && tutorial->ActualSequence ? tutorial->ActualSequence->ActualEntry() : nullptr;
            return step && step->WaitingForTap();
        },
        60 * 40))
        << "the menu's step after the first location waits for its click";
    TutorialManager_BM* tutorial = TutorialManager_BM::instance;
    Frames(20);  // the message box has come in
    const auto layout = engine::LayoutScreen(game->engine().scenes(), backend->screenSize());
    engine::ScreenRect spot{};
    for (const engine::UiElement& e : layout)
        if (e.object == &tutorial->MainButton->gameObject()) spot = e.rect;
    ASSERT_GT(spot.w, 0);
    const int cx = static_cast<int>(spot.x + spot.w / 2), cy = static_cast<int>(spot.y + spot.h / 2);
    // A point in the hole beside the button, and one far from it, in the sky on the other side.
    const int holeX = cx - 45, holeY = cy;
    const int farX = cx < 640 ? 1150 : 130, farY = 160;

    const std::filesystem::path during = Shoot("tutorial_menu_step.png");
    Click(*tutorial->MainButton);
    ASSERT_TRUE(FramesUntil([&] { return !tutorial->Running(); }, 120)) << "the click ended the step";
    Frames(10);
    const std::filesystem::path after = Shoot("tutorial_menu_after.png");

    const int holeDuring = Brightness(during, holeX, holeY), holeAfter = Brightness(after, holeX, holeY);
    const int farDuring = Brightness(during, farX, farY), farAfter = Brightness(after, farX, farY);
    ASSERT_GT(holeAfter, 0);
    ASSERT_GT(farAfter, 0);
    EXPECT_GT(holeDuring, holeAfter * 85 / 100) << "the hole shows the menu undimmed";
    EXPECT_LT(farDuring, farAfter * 70 / 100) << "away from it the screen is dimmed";
    if (!std::getenv("BM_KEEP_SCREENSHOTS")) {
        std::filesystem::remove(during);
        std::filesystem::remove(after);
    }
}

}  // namespace
