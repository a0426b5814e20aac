#pragma once
// The global event channels.

#include "engine/core/Asset.h"

class GlobalMessageEvent;
class ProcessedIndexedItemEvent;
class EquipmentEvent;
class CharacterEvent;
class ToolTipEvent;
class GameEvent;
class LocationEvent;
class IntEvent;
class AudioEvent;
class PotionEvent;

class Config_events : public engine::Asset {
public:
    ::GlobalMessageEvent* GlobalMessageEvent = nullptr;             // a toast text with an optional item
    ProcessedIndexedItemEvent* ItemRewardEvent = nullptr;         // credit or debit of a valuable
    EquipmentEvent* EquipmentFoundEvent = nullptr;
    EquipmentEvent* EquipmentEquippedEvent = nullptr;
    EquipmentEvent* EquipmentUpgradedEvent = nullptr;
    CharacterEvent* CharacterUnlockedEvent = nullptr;
    ToolTipEvent* ToolTipShowEvent = nullptr;
    GameEvent* ToolTipHideEvent = nullptr;
    LocationEvent* PlayLocationEvent = nullptr;                   // start a location
    LocationEvent* ShowLocationEvent = nullptr;                   // a location's detail from the world map
    IntEvent* AdRewardEvent = nullptr;                            // a rewarded advert finished; which reward
    AudioEvent* PlaySoundEvent = nullptr;
    PotionEvent* PotionUpgradedEvent = nullptr;                   // a potion gained a level
};
