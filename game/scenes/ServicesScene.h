#pragma once
// The main scene's services: the advert manager and its full-screen panel, the audio
// manager with its sources and clips, the toast line and the side-quest manager, with their
// channel wiring and their place in the start-up order.

namespace engine {
class AudioClip;
class Scene;
}  // namespace engine
struct AudioClipEntry;
struct GameAssets;
class EventManager;
class GameManager;

void AddServices(engine::Scene& scene, GameAssets& assets, EventManager* eventManager, GameManager* gameManager);

// The clip an audio configuration entry names, made once in the asset registry; none for an
// entry without a name.
engine::AudioClip* AudioClipFor(const AudioClipEntry& entry);
