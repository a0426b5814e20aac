/*
 * Builds the developer's cheat panel and later gives it the game objects its cheats act on. The
 * first step lays out the screen, ties its buttons to the cheats component and hands the panel to
 * the server parameters; the second finds the panel again by name and fills in the party, areas
 * and background. They are apart because the panel may be gone by the second step, which then does
 * nothing. A button missing from the layout is skipped, and the rest still work.
 */
#include "scenes/CheatsScene.h"

#include "Scripts/ServerTools/ServerParameters.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts_BM/Environment/BackgroundController_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/UI/CHEATS.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/core/Engine.h"
#include "scenes/GameAssets.h"
#include "scenes/TestScenes.h"
#include "scenes/UiScreen.h"
#include "scenes/UiSwitch.h"

namespace {
// The row of developer scenes: each button leaves the game for its test scene.
void BindTestScenesRow(const UiScreen& screen) {
    const std::pair<const char*, int> scenes[] = {
        {"TestSceneHeroes", SceneIndex::HeroSelectionTest},    {"TestSceneGameState", SceneIndex::GameStateTest},
        {"TestSceneEnvironment", SceneIndex::EnvironmentTest}, {"TestSceneCharacters", SceneIndex::CharactersTest},
        {"TestSceneShine", SceneIndex::ShineTest},             {"TestSceneRope", SceneIndex::RopeTest},
    };
    // The index is copied into each handler under its own name, since the loop's variable is gone
    // by the time a button is pressed and a structured binding cannot be captured directly before
    // C++20.
    for (const auto& [name, index] : scenes)
        if (auto* button = screen.Get<engine::Button>(name))
            button->onClick.push_back([index = index] { engine::Engine::Current().scenes().LoadScene(index); });
}
}  // namespace

// The handlers keep a plain pointer to the cheats component, so they are valid for as long as the
// panel object lives.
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
    // Pairs a button's name in the layout with the method it calls. A new cheat without arguments
    // needs one more row here and a button of the same name.
    const std::pair<const char*, void (CHEATS::*)()> actions[] = {
        {"CheatResources", &CHEATS::CheatResources},         {"CheatPlastics", &CHEATS::CheatPlastics},
        {"CheatCurrencies", &CHEATS::CheatCurrencies},       {"UnlockAllEquipment", &CHEATS::UnlockAllEquipment},
        {"UnlockAllAbilities", &CHEATS::UnlockAllAbilities}, {"UnlockAllAirships", &CHEATS::UnlockAllAirships},
        {"ClearTutorials", &CHEATS::ClearTutorials},         {"PlayersStatsIncrease", &CHEATS::PlayersStatsIncrease},
        {"SwitchArea", &CHEATS::SwitchArea},
    };
    for (const auto& [name, action] : actions)
        if (auto* button = screen.Get<engine::Button>(name))
            button->onClick.push_back([cheats, action = action] { (cheats->*action)(); });
    // The argument is a step: -1 goes one location back and the forward button's 1 goes one on.
    if (auto* back = screen.Get<engine::Button>("LocationBack")) back->onClick.push_back([cheats] { cheats->FinishedLocation(-1); });
    if (auto* forward = screen.Get<engine::Button>("LocationForward"))
        forward->onClick.push_back([cheats] { cheats->FinishedLocation(1); });
    BindTestScenesRow(screen);
    cheats->TestModeToggleButton = UiSwitch::Bind(screen, "TestModeToggle", "TestMode");
    if (cheats->TestModeToggleButton)
        cheats->TestModeToggleButton->OnValueChanged.AddListener([cheats](bool on) { cheats->TestModeToggle(on); });
    // Hidden first and initialized after, when the buttons, texts and toggle it may touch are
    // already joined.
    cheats->Hide();
    cheats->InitializeOnAwake();
    // The server parameters receive both the object and a callback, so they can act on the panel
    // without knowing its class. Without parameters the panel simply stays as built.
    if (parameters) {
        parameters->CheatsMenu = root;
        parameters->CheatsMenuServerParametersLoaded = [cheats] { cheats->ServerParametersLoaded(); };
    }
    return root;
}

void BindCheatsPanel(engine::Scene& scene, GameAssets& assets) {
    engine::GameObject* root = scene.Find("CheatsPanel");
    auto* cheats = root ? root->GetComponent<CHEATS>() : nullptr;
    if (!cheats) return;
    cheats->ActivePlayers = assets.activePlayers;
    if (engine::GameObject* background = scene.Find("Background"))
        cheats->BackgroundController = background->GetComponent<BackgroundController_BM>();
    // Emptied before filling, so binding the same panel twice does not list an area twice. Items
    // that are not areas are left out by the cast below.
    cheats->Areas.clear();
    const IndexedItemCollection* areas = assets.collections ? assets.collections->AreasCollection : nullptr;
    if (areas)
        for (IndexedItem* item : areas->Collection)
            if (auto* area = dynamic_cast<Area_BM*>(item)) cheats->Areas.push_back(area);
}
