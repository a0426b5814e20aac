/*
 * Marks the run as coming through the start-up scenes, so the main scene's game manager waits for
 * the loading scene.
 */
#include "Scripts/SceneTools/ScenesInitializer.h"

#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"

void ScenesInitializer::Start() {
    Globals::IntroSceneUsed = true;
    Globals::GameStatsOrCreate();
    const bool showIntro = !GameStats::GetIntroShown() && IntroSceneIndex != 0;
    engine::Engine::Current().scenes().LoadScene(showIntro ? IntroSceneIndex : LoadingSceneIndex);
}
