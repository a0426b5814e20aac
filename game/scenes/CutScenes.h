#pragma once
// The intro's and the outro's scene data: the story cut-scenes before the first start and
// after the story's last location.

#include <string>
#include <vector>

namespace engine {
class Scene;
}
struct GameAssets;
class BackgroundLayer_BM;
class Location_BM;

void BuildIntroStory(engine::Scene& scene, GameAssets& assets);
void BuildOutroScene(engine::Scene& scene, GameAssets& assets);

namespace cutscene {
// The area's sky, hills and ground as plain pictures behind the units.
void AddScenery(engine::Scene& scene, const std::string& area);
// The level's background layers, standing still (no camera to follow), not yet initialised.
std::vector<BackgroundLayer_BM*> AddBackgroundLayers(engine::Scene& scene, GameAssets& assets);
// The first or the last location of the story; none without a story.
Location_BM* StoryLocation(GameAssets& assets, bool last);
}  // namespace cutscene
