/*
 * Makes the menu's fire once from a template and then switches it with the object's own active
 * state.
 */
#include "Scripts_BM/Environment/MenuFireController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

void MenuFireController::Initialize() {
    if (CampFireImage) CampFireImage->sprite = WoodSprites;
    if (!FirePS.empty() && FirePS.front()) {
        engine::GameObject* fire = engine::GameObject::Instantiate(*FirePS.front(), FireRoot);
        fire->SetActive(true);  // the template may be kept switched off
        ActualFirePS = fire->GetComponentInChildren<engine::ParticleEffect>(true);
    } else {
        engine::Log::Warning("MenuFireController: no fire template; the camp fire burns without flames");
    }
    // Hiding comes last so that it also stops the effect just made above.
    Hide();
}

void MenuFireController::Hide() {
    if (CampFireImage) CampFireImage->SetEnabled(false);
    if (ActualFirePS) ActualFirePS->Stop();
    gameObject().SetActive(false);
}

void MenuFireController::Show() {
    // The reverse order of Hide: the object is active again before its effect is told to play.
    gameObject().SetActive(true);
    if (CampFireImage) CampFireImage->SetEnabled(true);
    if (ActualFirePS) ActualFirePS->Play();
}
