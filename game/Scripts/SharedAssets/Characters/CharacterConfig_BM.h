#pragma once
// How a unit of the game moves and behaves: where it walks to, its speeds, its charge and
// wait, and whether it is knocked back when it dies.

#include "Scripts/SharedAssets/Characters/CharacterConfig.h"

class CharacterEvent;
class CharactersRuntimeSet_BM;
class ContentEntry;

class CharacterConfig_BM : public CharacterConfig {
public:
    float DestinationPosX = 1000.0f;  // x the AI walks the unit to (plus its formation offset)
    float BaseWalkSpeedGame = 3.5f;
    float BaseWalkSpeedMenu = 2.5f;
    float BaseFlySpeed = 2.5f;
    float BaseAnimationSpeed = 2.9f;
    float StartSpeedCoef = 0.5f;
    float SpeedUpCoef = 0.025f;
    bool KeepCompact = false;
    bool PushBackOnDie = true;
    float ChargeStrenth = 7.5f;
    float ChargeDuration = 1.0f;
    float WaitDuration = 1.5f;
    bool CanTargetAirship = false;
    bool CanTargetBackline = false;
    float MaxDistFromAirship = 2.5f;
    float WaitForAirshipSpeedCoef = -0.35f;
    float FlyingAltitudeFrom = 2.0f;
    float FlyingAltitudeTo = 3.0f;
    CharacterEvent* IncreaseConstitutionEvent = nullptr;
    CharacterEvent* IncreaseStrengthEvent = nullptr;
    CharacterEvent* IncreaseDexterityEvent = nullptr;
    CharactersRuntimeSet_BM* ActiveComrades = nullptr;

    // Reads the keys content may set (each optional, defaulting to the value above).
    void LoadContent(ContentEntry& entry);
};
