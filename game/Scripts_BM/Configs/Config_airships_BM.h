/*
 * Gathers airship tuning numbers and event pointers in one data asset that has no logic of its
 * own.
 */
#pragma once
// The game's airship configuration: heights, speeds, offsets and the airship channels.

#include "engine/core/Asset.h"

class GameEvent;
class AirshipEvent_BM;
class IntEvent;

class Config_airships_BM : public engine::Asset {
public:
    float ElevationAir = 4.4f;
    float ElevationGround = 0.2f;
    float WheelsRotationSpeed = 100.0f;
    float AirshipsScaleCoef = 0.95f;
    float StartGameOffsetX = -3.0f;
    float EncounterOffsetX = -1.0f;  // unread
    float AirshipPosOffsetX = -1.0f;
    float EncounterAnimDuration = 1.5f;
    float AirshipMainMenuXInit = -5.0f;
    float AirshipMainMenuX = 1.0f;
    float MainMenuSpeed = 1.75f;
    float HeroMaxDistFromAirship = 2.0f;
    // This and the two channels below start null and stay so until something assigns them, so a
    // default-built config has none to raise.
    GameEvent* ActualAirshipDestroyed = nullptr;
    AirshipEvent_BM* AirshipShownInMenu = nullptr;
    IntEvent* SwapAirshipInMenuEvent = nullptr;
};
