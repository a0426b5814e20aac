/*
 * Fills the shared clocks and cameras first, then starts the shine effect if one is set.
 */
#include "Scripts_BM/TestScenes/TEST_2.h"

#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/UI/ShineEffect.h"

void TEST_2::Start() {
    Globals::InGameTime = gameTime;
    Globals::UITime = gameTime;
    Globals::UICamera = MainCamera;
    Globals::GameCamera = MainCamera;
    if (shineEffect) shineEffect->Go();
}
