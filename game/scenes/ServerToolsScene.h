#pragma once
// The main scene's links to the game's web host and the cloud slot: the three file readers
// (tuning, enemies per location, news) with the news window, and the cloud services with
// the save-and-restore window. The readers join the initialiser's list; the cloud services
// are initialised by the game manager.

#include "Scripts/ServerTools/ServerSettings.h"

namespace engine { class Scene; }
class GameInitializer;
class GameManager;
class AudioManager;
class ServerParameters;
class EnemyForLocationsServerParameters;
class ServerMessage;
class ServerParametersAbilities;
class CloudServicesManager;
class CloudSave;

struct ServerToolsObjects {
    ServerParameters* parameters = nullptr;
    EnemyForLocationsServerParameters* enemies = nullptr;
    ServerMessage* news = nullptr;
    ServerParametersAbilities* abilities = nullptr;
    CloudServicesManager* cloud = nullptr;
    CloudSave* cloudSave = nullptr;
};

ServerToolsObjects AddServerTools(engine::Scene& scene, GameInitializer* initializer, GameManager* gameManager,
                                  AudioManager* audio, const ServerSettings& settings = ServerSettings::Current());
