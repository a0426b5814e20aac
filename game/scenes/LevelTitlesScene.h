#pragma once
// The level-result titles over the battlefield (victory, quest, failure) with their fireworks.

namespace engine {
class Scene;
}
class LevelVictoryEffects;

LevelVictoryEffects* BuildLevelTitles(engine::Scene& scene);
