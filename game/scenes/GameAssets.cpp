#include "scenes/GameAssets.h"

#include <memory>

#include "Scripts/SharedAssets/Configs/Config_audio.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/SharedAssets/Events/EquipmentEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/Events/Int2xEvent.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/Events/ToolTipEvent.h"
#include "Scripts_BM/Configs/Config_abilities.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Configs/Config_enemies_BM.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/Configs/Config_tutorial_BM.h"
#include "engine/core/Asset.h"

namespace {
std::unique_ptr<GameAssets>& Current() {
    static std::unique_ptr<GameAssets> current;
    return current;
}

GameStateEvent* StateChannel(const char* name, GAME_STATE state) {
    auto* channel = engine::AssetRegistry::Instance().Create<GameStateEvent>(name);
    channel->GameState = state;
    return channel;
}
}  // namespace

GameAssets& GameAssets::Create() {
    if (Current()) return *Current();
    Current() = std::make_unique<GameAssets>();
    GameAssets& a = *Current();
    auto& r = engine::AssetRegistry::Instance();

    a.basic = r.Create<Config_basic>("Config_basic");
    a.collections = r.Create<Config_collections>("Config_collections");
    a.events = r.Create<Config_events>("Config_events");
    a.audio = r.Create<Config_audio>("Config_audio");
    a.characters = r.Create<Config_characters_BM>("Config_characters_BM");
    a.players = r.Create<Config_players_BM>("Config_players_BM");
    a.enemies = r.Create<Config_enemies_BM>("Config_enemies_BM");
    a.factories = r.Create<Config_factories_BM>("Config_factories_BM");
    a.airships = r.Create<Config_airships_BM>("Config_airships_BM");
    a.encounters = r.Create<Config_encounters_BM>("Config_encounters_BM");
    a.tutorial = r.Create<Config_tutorial_BM>("Config_tutorial_BM");
    a.quests = r.Create<Config_quests>("Config_quests");
    a.abilities = r.Create<Config_abilities>("Config_abilities");

    a.inGameTime = r.Create<CustomTime>("InGameTime");
    a.uiTime = r.Create<CustomTime>("UITime");

    Config_events& e = *a.events;
    e.GlobalMessageEvent = r.Create<GlobalMessageEvent>("GlobalMessageEvent");
    e.ItemRewardEvent = r.Create<ProcessedIndexedItemEvent>("ItemRewardEvent");
    e.EquipmentFoundEvent = r.Create<EquipmentEvent>("EquipmentFoundEvent");
    e.EquipmentEquippedEvent = r.Create<EquipmentEvent>("EquipmentEquippedEvent");
    e.EquipmentUpgradedEvent = r.Create<EquipmentEvent>("EquipmentUpgradedEvent");
    e.CharacterUnlockedEvent = r.Create<CharacterEvent>("CharacterUnlockedEvent");
    e.ToolTipShowEvent = r.Create<ToolTipEvent>("ToolTipShowEvent");
    e.ToolTipHideEvent = r.Create<GameEvent>("ToolTipHideEvent");
    e.PlayLocationEvent = r.Create<LocationEvent>("PlayLocationEvent");
    e.ShowLocationEvent = r.Create<LocationEvent>("ShowLocationEvent");
    e.AdRewardEvent = r.Create<IntEvent>("AdRewardEvent");
    e.PlaySoundEvent = r.Create<AudioEvent>("PlaySoundEvent");

    a.airships->ActualAirshipDestroyed = r.Create<GameEvent>("ActualAirshipDestroyed");
    a.airships->SwapAirshipInMenuEvent = r.Create<IntEvent>("SwapAirshipInMenuEvent");
    a.tutorial->TutorialShowEvent = r.Create<IntEvent>("TutorialShowEvent");

    a.mainMenuInit = StateChannel("MainMenuInitEvent", GAME_STATE::MAIN_MENU);
    a.mainMenuShow = StateChannel("MainMenuShowEvent", GAME_STATE::MAIN_MENU);
    a.newGameInit = StateChannel("NewGameInitEvent", GAME_STATE::GAME_ON);
    a.newGameStart = StateChannel("NewGameStartEvent", GAME_STATE::GAME_ON);
    a.showFactoryStart = r.Create<GameEvent>("ShowFactoryStartEvent");
    a.hideShopStart = r.Create<GameEvent>("HideShopStartEvent");
    a.showShopFinished = r.Create<GameEvent>("ShowShopFinished");
    a.hideShopFinished = r.Create<GameEvent>("HideShopFinished");
    a.returnToMenu = r.Create<GameEvent>("ReturnToMenuEvent");
    a.showingShopStart = r.Create<Int2xEvent>("ShowingShopStartEvent");
    return a;
}

void GameAssets::Reset() { Current().reset(); }
