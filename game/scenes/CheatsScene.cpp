#include "scenes/CheatsScene.h"

#include "Scripts/ServerTools/ServerParameters.h"
#include "Scripts_BM/UI/CHEATS.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/UiScreen.h"

engine::GameObject* AddCheatsPanel(engine::Scene& scene, engine::Transform* parent, ServerParameters* parameters) {
    engine::GameObject* root = scene.CreateObject("CheatsPanel", parent);
    root->AddComponent<engine::Canvas>()->sortingOrder = 1100;
    auto* cheats = root->AddComponent<CHEATS>();
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "cheats");
    cheats->CheatsButton = screen.Get<engine::Button>("CheatsButton");
    if (cheats->CheatsButton) cheats->CheatsButton->onClick.push_back([cheats] { cheats->ShowSecretly(); });
    cheats->Panel = screen.Object("CheatsWindow");
    cheats->LastFinishedLocationText = screen.Get<engine::Text>("LastFinishedLocation");
    cheats->TestModeIndicator = screen.Object("TestModeIndicator");
    if (auto* close = screen.Get<engine::Button>("CheatsClose")) close->onClick.push_back([cheats] { cheats->Hide(); });
    cheats->Hide();
    cheats->InitializeOnAwake();
    if (parameters) {
        parameters->CheatsMenu = root;
        parameters->CheatsMenuServerParametersLoaded = [cheats] { cheats->ServerParametersLoaded(); };
    }
    return root;
}
