#pragma once
// The intro's and the outro's scene data: the story cut-scenes before the first start and
// after the story's last location.

namespace engine {
class Scene;
}
struct GameAssets;

void BuildIntroStory(engine::Scene& scene, GameAssets& assets);
void BuildOutroScene(engine::Scene& scene, GameAssets& assets);
