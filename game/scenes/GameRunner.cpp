#include "scenes/GameRunner.h"

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Random.h"
#include "engine/render/Backend.h"
#include "scenes/GameAssets.h"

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
    auto at = [&](float share) { return engine::Vec2{element->rect.x + element->rect.w * share, y}; };
    pointer_.Down(layout, at(fromShareX));
    pointer_.Move(layout, at((fromShareX + toShareX) / 2));
    pointer_.Move(layout, at(toShareX));
    pointer_.Up(layout, at(toShareX));
    return true;
}
