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
