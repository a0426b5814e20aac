/*
 * Sets up one run of the game over a given store and seed, tears it down again, and works its
 * buttons the way a finger would. The input methods lay out the loaded scenes afresh on each call
 * and feed the rectangles to one shared pointer, so a Press is carried on by MoveHeldPointer and
 * ended by Release. Start comes before any input, because it loads the first scene.
 */
#include "scenes/GameRunner.h"

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Random.h"
#include "engine/render/Backend.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"

// The store is handed on by address, so it must outlive the runner, whose destructor withdraws it
// again.
GameRunner::GameRunner(engine::Preferences& store, std::uint64_t seed) {
    engine::Random::Global().Seed(seed);
    LoadSaveTools::SetStore(&store);
    assets_ = &GameAssets::Create();
    RegisterGameScenes(engine_.scenes(), *assets_);
}

GameRunner::~GameRunner() {
    // The scenes go first, while the assets they point at still exist; then every static
    // goes back to a fresh process's state, so a new run in this process starts clean.
    engine_.scenes().UnloadAll();
    GameAssets::Reset();
    engine::AssetRegistry::Instance().Clear();
    Globals::ResetForTests();
    Globals_BM::ResetForTests();
    LoadSaveTools::SetStore(nullptr);
}

void GameRunner::Start() {
    engine_.scenes().LoadScene(0);
    // Carries out the requested load now, so the first scene is there before the first Step.
    engine_.scenes().ProcessPending();
}

bool GameRunner::Tap(const engine::Button& button) {
    const auto layout = engine::LayoutScreen(engine_.scenes(), engine::Backend::Current().screenSize());
    return engine::TapCentre(pointer_, layout, button);
}

bool GameRunner::Drag(const engine::GameObject& target, float fromShareX, float toShareX) {
    const auto layout = engine::LayoutScreen(engine_.scenes(), engine::Backend::Current().screenSize());
    const engine::UiElement* element = nullptr;
    for (const auto& e : layout)
        if (e.object == &target) element = &e;
    if (!element) return false;
    const float y = element->rect.y + element->rect.h / 2;
    // Turns a share of the width into a screen point: with x 100 and width 200, a drag from 0.2 to
    // 0.8 presses at 140, passes 200 and releases at 260.
    auto at = [&](float share) { return engine::Vec2{element->rect.x + element->rect.w * share, y}; };
    pointer_.Down(layout, at(fromShareX));
    pointer_.Move(layout, at((fromShareX + toShareX) / 2));
    pointer_.Move(layout, at(toShareX));
    pointer_.Up(layout, at(toShareX));
    return true;
}

bool GameRunner::Press(const engine::Button& button) {
    const auto layout = engine::LayoutScreen(engine_.scenes(), engine::Backend::Current().screenSize());
    // Searches from the back, so the last entry laid out for the object is the one pressed.
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        if (it->object != &button.gameObject()) continue;
        if (it->rect.w <= 0 || it->rect.h <= 0) return false;
        const engine::Vec2 centre{it->rect.x + it->rect.w * 0.5f, it->rect.y + it->rect.h * 0.5f};
        if (engine::HitTest(layout, centre) != &button) return false;
        pointer_.Down(layout, centre);
        return true;
    }
    return false;
}

void GameRunner::MoveHeldPointer(engine::Vec2 byPixels) {
    const auto layout = engine::LayoutScreen(engine_.scenes(), engine::Backend::Current().screenSize());
    pointer_.Move(layout, engine::PointerDispatch::Position() + byPixels);
}

void GameRunner::Release() {
    const auto layout = engine::LayoutScreen(engine_.scenes(), engine::Backend::Current().screenSize());
    pointer_.Up(layout, engine::PointerDispatch::Position());
}
