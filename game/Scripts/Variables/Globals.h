#pragma once
// The framework's global registry: cameras, the four framework configuration assets, the
// two clocks, the screen fader, the progress record, the game state and the game-wide
// limits and flags. Never instantiated; `ResetForTests` puts every field back to its start.

#include <memory>

#include "Scripts/Variables/GAME_STATE.h"

namespace engine {
class AudioClip;
class Camera;
}  // namespace engine
class GameStats;
class Config_basic;
class Config_events;
class Config_collections;
class Config_audio;
class CustomTime;
class Fader;

class Globals {
public:
    Globals() = delete;

    static inline ::GameStats* GameStats = nullptr;  // the one progress record (owned here)

    static inline bool TestMode = false;
    static inline bool BetaVersion = false;
    static inline int FactoryBoostersCount = 3;
    static inline int MaxNumberOfQuests = 5;
    static inline int MinItemsInShopResources = 5;
    static inline int MaxItemsInShopResources = 15;
    static inline int MaxItemsInShopOther = 8;
    static inline int MaxReplenishPotionsCount = 3;
    static inline int MaxSummoningLevel = 20;
    static inline int MaxBlueprintsAbilitiesGeneratedInShop = 60;
    static inline bool CheatsAllowedOnServer = false;
    static inline bool AdsTestMode = false;
    static inline bool PlayServicesAuthenticated = false;
    static inline int DummyServerDataIdentificator = 0;
    static inline bool ErrorLoadingServerParameters = false;
    static inline bool AdsInitialized = false;

    static inline engine::Camera* GameCamera = nullptr;
    static inline engine::Camera* UICamera = nullptr;
    static inline ::Config_basic* Config_basic = nullptr;
    static inline ::Config_events* Config_events = nullptr;
    static inline ::Config_collections* Config_collections = nullptr;
    static inline ::Config_audio* Config_audio = nullptr;
    static inline CustomTime* InGameTime = nullptr;
    static inline CustomTime* UITime = nullptr;
    static inline bool IntroSceneUsed = false;
    static inline Fader* AllScreenFader = nullptr;
    static inline GAME_STATE ActualGameState = GAME_STATE::INITIALIZING;
    static inline GAME_STATE PreviousGameState = GAME_STATE::INITIALIZING;

    // This frame's time on the interface clock (the frame's own time when there is none).
    static float UIDeltaTime();
    // Plays `clip` through the game's play-sound channel; nothing without a clip or channel.
    static void PlaySound(engine::AudioClip* clip);
    // The interface's tap sound, the same way.
    static void PlayTapSound();

    // The progress record, created empty if there is none yet.
    static ::GameStats& GameStatsOrCreate();

    // Stores the references and sets the engine's target frame rate from the config.
    static void Initialize(engine::Camera* gameCamera, engine::Camera* uiCamera, ::Config_basic* basic,
                           ::Config_collections* collections, ::Config_events* events, ::Config_audio* audio,
                           CustomTime* inGameTime, CustomTime* uiTime, Fader* allScreenFader);

    // Back to the values of a fresh process (the progress record is dropped).
    static void ResetForTests();

private:
    static std::unique_ptr<::GameStats>& OwnedGameStats();
};
