#include "scenes/TestScenes.h"

#include <string>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/UI/HeroSelection/xSelectPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"
#include "scenes/UnitTemplates.h"

namespace {

// Dresses the heroes and opens the window on the scene's first frame, once the progress
// record is there.
class HeroSelectionTestScene : public engine::Component {
public:
    xSelectPlayer* Screen = nullptr;
    std::vector<Character_BM*> Heroes;
    CharacterDefsCollection* Definitions = nullptr;

    void Start() override {
        Globals::GameStatsOrCreate();
        for (std::size_t k = 0; k < Heroes.size() && Definitions && k < Definitions->Collection.size(); ++k) {
            Heroes[k]->Initialize();
            Heroes[k]->RefreshDefinition(Definitions->Collection[k], nullptr, true, false);
            Heroes[k]->gameObject().SetActive(false);  // the icons stand for them
        }
        for (PlayerSelectIcon* icon : Screen->PlayersIconList) icon->Initialize(icon->Player());
        if (Screen->MenuWindow) Screen->MenuWindow->Show(0);
    }
};

void BuildHeroSelectionTest(engine::Scene& scene, GameAssets& assets) {
    engine::GameObject* cameraObject = scene.CreateObject("TestCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform().SetLocalPosition({0, 0, -10});

    engine::GameObject* root = scene.CreateObject("SelectPlayer");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 160;
    auto* window = root->AddComponent<MenuWindow>();
    window->Canvas = canvas;
    auto* screen = root->AddComponent<xSelectPlayer>();
    screen->MenuWindow = window;
    const UiScreen ui = UiScreen::Build(scene, &root->transform(), "hero_select");
    SlidingWindow::Dress(ui, *root, *window);
    window->CloseButton = ui.Get<engine::Button>("CloseButton");
    if (window->CloseButton) window->CloseButton->onClick.push_back([window] { window->Hide(); });
    screen->PlayersListRoot = ui.Get<engine::RectTransform>("PlayersList");
    screen->Highlighter = ui.Object("Highlighter");
    screen->SelectPlayerButton = ui.Object("SelectButton");
    screen->TitleText = ui.Get<engine::Text>("Title");
    screen->Bind();

    auto* test = scene.CreateObject("HeroSelectionTest")->AddComponent<HeroSelectionTestScene>();
    test->Screen = screen;
    test->Definitions = assets.collections ? assets.collections->PlayersDefsCollection : nullptr;
    const std::size_t count = test->Definitions ? test->Definitions->Collection.size() : 0;
    engine::GameObject* heroes = scene.CreateObject("Players");
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* unit = UnitTemplates::Build(scene, UnitTemplates::Kind::Hero, &heroes->transform());
        auto* hero = unit->GetComponent<Character_BM>();
        UnitTemplates::Wire(*hero, {});
        test->Heroes.push_back(hero);
        const std::string name = "HeroIcon" + std::to_string(i + 1);
        engine::GameObject* iconObject = ui.Object(name);
        if (!iconObject) continue;
        auto* icon = iconObject->AddComponent<PlayerSelectIcon>();
        icon->RT = iconObject->GetComponent<engine::RectTransform>();
        icon->SelectPlayerButton = iconObject->GetComponent<engine::Button>();
        icon->Rig = ui.Object(name + "Rig");
        icon->Initialize(hero);
        if (icon->SelectPlayerButton) icon->SelectPlayerButton->onClick.push_back([screen, icon] { screen->IconTapped(icon); });
        screen->PlayersIconList.push_back(icon);
    }
}

}  // namespace

void RegisterTestScenes(engine::SceneManager& scenes, GameAssets& assets) {
    scenes.Register(SceneIndex::HeroSelectionTest, "HeroSelectionTest",
                    [&assets](engine::Scene& s) { BuildHeroSelectionTest(s, assets); });
}
