/*
 * Keeps the game-wide registry: static fields that other code reads directly, filled in one go by
 * Initialize. The progress record has two handles, an owning pointer hidden behind a function and
 * the public raw pointer, and both must change together. The camera, config, clock and fader
 * pointers are only borrowed. Sound requests go through the event config, so they are silently
 * dropped until Initialize has supplied it.
 */
#include "Scripts/Variables/Globals.h"

#include "Scripts/SharedAssets/Configs/Config_audio.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/Variables/GameStats.h"
#include "engine/core/Engine.h"

std::unique_ptr<::GameStats>& Globals::OwnedGameStats() {
    // Inside Globals the plain name GameStats means the static pointer, so the class has to be
    // written ::GameStats.
    static std::unique_ptr<::GameStats> owned;
    return owned;
}

::GameStats& Globals::GameStatsOrCreate() {
    // The raw pointer decides, not the owner: while it is set, the same record comes back on each
    // call.
    if (!GameStats) {
        OwnedGameStats() = std::make_unique<::GameStats>();
        GameStats = OwnedGameStats().get();
    }
    return *GameStats;
}

void Globals::Initialize(engine::Camera* gameCamera, engine::Camera* uiCamera, ::Config_basic* basic,
                         ::Config_collections* collections, ::Config_events* events, ::Config_audio* audio,
                         CustomTime* inGameTime, CustomTime* uiTime, Fader* allScreenFader) {
    // The record exists after this but still holds constructor values; its LoadAll is a separate
    // step.
    GameStatsOrCreate();
    GameCamera = gameCamera;
    UICamera = uiCamera;
    Config_basic = basic;
    Config_collections = collections;
    Config_events = events;
    Config_audio = audio;
    InGameTime = inGameTime;
    UITime = uiTime;
    AllScreenFader = allScreenFader;
    if (basic && engine::Engine::HasCurrent()) engine::Engine::Current().SetTargetFrameRate(basic->TargetFrameRate);
}

// These values repeat the initialisers in the header, so a changed default must be changed in both
// places.
void Globals::ResetForTests() {
    OwnedGameStats().reset();
    GameStats = nullptr;
    TestMode = false;
    BetaVersion = false;
    FactoryBoostersCount = 3;
    MaxNumberOfQuests = 5;
    MinItemsInShopResources = 5;
    MaxItemsInShopResources = 15;
    MaxItemsInShopOther = 8;
    MaxReplenishPotionsCount = 3;
    MaxSummoningLevel = 20;
    MaxBlueprintsAbilitiesGeneratedInShop = 60;
    CheatsAllowedOnServer = false;
    AdsTestMode = false;
    PlayServicesAuthenticated = false;
    DummyServerDataIdentificator = 0;
    ErrorLoadingServerParameters = false;
    AdsInitialized = false;
    GameCamera = nullptr;
    UICamera = nullptr;
    Config_basic = nullptr;
    Config_events = nullptr;
    Config_collections = nullptr;
    Config_audio = nullptr;
    InGameTime = nullptr;
    UITime = nullptr;
    IntroSceneUsed = false;
    AllScreenFader = nullptr;
    ActualGameState = GAME_STATE::INITIALIZING;
    PreviousGameState = GAME_STATE::INITIALIZING;
}

float Globals::UIDeltaTime() { return UITime ? UITime->DeltaTime() : engine::Time::deltaTime(); }

void Globals::PlaySound(engine::AudioClip* clip) {
    if (clip && Config_events && Config_events->PlaySoundEvent) Config_events->PlaySoundEvent->Raise(clip);
}

void Globals::PlayTapSound() {
    // The config is checked here because the clip is read from it; PlaySound deals with a null
    // clip.
    if (Config_audio) PlaySound(Config_audio->TapClip);
}
