/*
 * Registers the test scenes, each with a builder that the scene manager runs when the scene is
 * loaded. Except for the hero selection, a builder starts from BuildTestFrame, which supplies
 * camera, scenery, title and the way back, and then adds the component that runs the test and
 * binds its fields and buttons. Some registered builders hold `assets` by reference, so it must
 * outlive them.
 */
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
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/EquipmentDefinition.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Environment/BackgroundLayer_BM.h"
#include "Scripts_BM/Environment/EncounterInScene_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/TestScenes/CHEATS_GAMESTATEDISPLAY.h"
#include "Scripts_BM/TestScenes/ENVIRONMENT_TEST.h"
#include "Scripts_BM/TestScenes/TEST_2.h"
#include "Scripts_BM/TestScenes/TEST_SCENE.h"
#include "Scripts_BM/UI/ShineEffect.h"
#include "Scripts_BM/Variables/OUT_OF_SCREEN_CHECK.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "Scripts/SharedAssets/Events/StrikerTargetEvent.h"
#include "Scripts_BM/Aiming/Aiming.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Rope/Rope.h"
#include "Scripts_BM/TestScenes/TEST_ROPE.h"
#include "scenes/CutScenes.h"
#include "scenes/RopeScene.h"
#include "scenes/GameAssets.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"
#include "scenes/UnitTemplates.h"

namespace {

// Dresses the heroes and opens the window on the scene's first frame, once the progress
// record is there.
class HeroSelectionTestScene : public engine::Component {
public:
    // Set by BuildHeroSelectionTest before the first frame; Start uses it without a null test.
    xSelectPlayer* Screen = nullptr;
    // Kept in the order of the definitions, since Start pairs the two lists by position.
    std::vector<Character_BM*> Heroes;
    CharacterDefsCollection* Definitions = nullptr;

    void Start() override {
        // The result isn't used: the call makes sure the progress record exists before the heroes
        // are initialized.
        Globals::GameStatsOrCreate();
        // Stops at the shorter of the two lists, so four heroes with three definitions would have
        // the first three dressed. `Definitions` is tested before its size is read, and without it
        // no hero is dressed.
        for (std::size_t k = 0; k < Heroes.size() && Definitions && k < Definitions->Collection.size(); ++k) {
            Heroes[k]->Initialize();
            Heroes[k]->RefreshDefinition(Definitions->Collection[k], nullptr, true, false);
            Heroes[k]->gameObject().SetActive(false);  // the icons stand for them
        }
        // This is each icon's second Initialize. The first, during the build, gave it a hero that
        // had no definition yet; this one hands it the same hero, now dressed.
        for (PlayerSelectIcon* icon : Screen->PlayersIconList) icon->Initialize(icon->Player());
        if (Screen->MenuWindow) Screen->MenuWindow->Show(0);
    }
};

// Builds the hero selection without the shared test frame: a camera, the window with its selection
// screen, then a hero for each player definition and an icon for each hero the layout has room
// for. Dressing the heroes and opening the window are left to HeroSelectionTestScene.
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
    // Called once the screen's parts are set; the icons join PlayersIconList only further down.
    screen->Bind();

    auto* test = scene.CreateObject("HeroSelectionTest")->AddComponent<HeroSelectionTestScene>();
    test->Screen = screen;
    test->Definitions = assets.collections ? assets.collections->PlayersDefsCollection : nullptr;
    // Without the definitions the count is 0, which gives a window with no heroes.
    const std::size_t count = test->Definitions ? test->Definitions->Collection.size() : 0;
    engine::GameObject* heroes = scene.CreateObject("Players");
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* unit = UnitTemplates::Build(scene, UnitTemplates::Kind::Hero, &heroes->transform());
        auto* hero = unit->GetComponent<Character_BM>();
        UnitTemplates::Wire(*hero, {});
        // Added before the test for an icon, so a hero without one still keeps its place and the
        // list stays matched to the definitions.
        test->Heroes.push_back(hero);
        const std::string name = "HeroIcon" + std::to_string(i + 1);
        engine::GameObject* iconObject = ui.Object(name);
        if (!iconObject) continue;
        auto* icon = iconObject->AddComponent<PlayerSelectIcon>();
        icon->RT = iconObject->GetComponent<engine::RectTransform>();
        icon->SelectPlayerButton = iconObject->GetComponent<engine::Button>();
        icon->Rig = ui.Object(name + "Rig");
        // Gives the icon its hero, which Start later reads back through Player().
        icon->Initialize(hero);
        if (icon->SelectPlayerButton) icon->SelectPlayerButton->onClick.push_back([screen, icon] { screen->IconTapped(icon); });
        screen->PlayersIconList.push_back(icon);
    }
}

// The frame every test scene but the hero selection stands in: a camera, the screen of test
// controls with its title, and the back button that starts the game again from its first scene.
UiScreen BuildTestFrame(engine::Scene& scene, const char* title, const char* keep) {
    engine::GameObject* cameraObject = scene.CreateObject("TestCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform().SetLocalPosition({0, 1, 0});  // room for the top row of units
    cutscene::AddScenery(scene, "heather");
    // Raised by the same 1 as the camera, so the backdrop keeps its place in the picture and only
    // the units appear lower.
    if (engine::GameObject* scenery = scene.Find("Scenery")) scenery->transform().SetLocalPosition({0, 1, 0});
    engine::GameObject* root = scene.CreateObject("TestScreen");
    root->AddComponent<engine::Canvas>()->sortingOrder = 500;
    UiScreen screen = UiScreen::Build(scene, &root->transform(), "test_scenes");
    // The test scenes share one layout, so the parts a scene doesn't use are switched off. With
    // `keep` as "ShineButton" that part stays and the other three go; with null, as in the rope
    // test, all four go. The null test comes first because a string can't be compared with a null
    // pointer.
    for (const char* part : {"GameStatText", "ShineButton", "CharactersBar", "EnvironmentBar"})
        if (engine::GameObject* object = screen.Object(part)) object->SetActive(keep && std::string(part) == keep);
    // `title` is a localization key, not the text shown.
    if (auto* text = screen.Get<engine::Text>("TestTitle")) text->text = LocalizationManager::Localize(title);
    if (auto* back = screen.Get<engine::Button>("TestBack"))
        back->onClick.push_back([] { engine::Engine::Current().scenes().LoadScene(0); });
    return screen;
}

// Wires each named button to a method of `owner`, passing over names the screen doesn't have. The
// owner is held as a plain pointer and must live as long as the buttons.
template <class Owner>
void Bind(const UiScreen& screen, Owner* owner, std::initializer_list<std::pair<const char*, void (Owner::*)()>> actions) {
    // The method pointer is copied into each handler, since the list it comes from is gone by the
    // time of a tap.
    for (const auto& [name, action] : actions)
        if (auto* button = screen.Get<engine::Button>(name))
            button->onClick.push_back([owner, action = action] { (owner->*action)(); });
}

void BuildGameStateTest(engine::Scene& scene) {
    // The name given as `keep` must match the element fetched below, or the text would be switched
    // off.
    const UiScreen screen = BuildTestFrame(scene, "TestScene_GameState", "GameStatText");
    auto* display = scene.CreateObject("GameStateDisplay")->AddComponent<CHEATS_GAMESTATEDISPLAY>();
    display->GameStatText = screen.Get<engine::Text>("GameStatText");
}

void BuildEnvironmentTest(engine::Scene& scene, GameAssets& assets) {
    const UiScreen screen = BuildTestFrame(scene, "TestScene_Environment", "EnvironmentBar");
    Location_BM* last = cutscene::StoryLocation(assets, true);
    const std::vector<BackgroundLayer_BM*> layers = cutscene::AddBackgroundLayers(scene, assets);
    engine::GameObject* sceneryObject = scene.CreateObject("EncounterInScene");
    auto* scenery = sceneryObject->AddComponent<EncounterInScene_BM>();
    // The picture is a child of the encounter object, so it moves along with it.
    scenery->ImageInScene = scene.CreateObject("Image", &sceneryObject->transform())->AddComponent<engine::SpriteRenderer>();
    scenery->ImageInScene->sortingOrder = 20;
    auto* test = scene.CreateObject("EnvironmentTest")->AddComponent<ENVIRONMENT_TEST>();
    test->EncounterInScene = scenery;
    // Without a last location the test has no encounter to show.
    test->Encounter = last ? last->EncounterEndGame : nullptr;
    Bind<ENVIRONMENT_TEST>(screen, test, {{"ShowEndEncounter", &ENVIRONMENT_TEST::ShowEndEncounter}});
    // The last location's look behind it.
    for (BackgroundLayer_BM* layer : layers) layer->Initialize(last);
}

void BuildCharactersTest(engine::Scene& scene, GameAssets& assets) {
    const UiScreen screen = BuildTestFrame(scene, "TestScene_Characters", "CharactersBar");
    auto* test = scene.CreateObject("CharactersTest")->AddComponent<TEST_SCENE>();
    engine::GameObject* root = scene.CreateObject("Characters");
    root->transform().SetLocalPosition({0, -1.4f, 0});
    test->CharacterRoot = &root->transform();
    // The test calls this for each unit it needs, giving the parent to put it under. The scene is
    // held by reference and must still exist at that time, long after this function has returned.
    test->CharacterTemplate = [&scene](engine::Transform* parent) {
        // The enemy template serves for the heroes too, as the list below mixes both kinds of
        // definition.
        engine::GameObject* object = UnitTemplates::Build(scene, UnitTemplates::Kind::Enemy, parent);
        auto* unit = object->GetComponent<Character_BM>();
        // Turned off so that a unit placed at or past the edge of the view isn't treated as having
        // left it.
        unit->OutOfScreenCheck = OUT_OF_SCREEN_CHECK::NONE;
        UnitTemplates::Wire(*unit, {});
        return unit;
    };
    // The heroes come first in the list and the named enemies after them. The first hero also
    // becomes the single GeneratedCharacter.
    const Config_collections* c = assets.collections;
    if (c && c->PlayersDefsCollection && !c->PlayersDefsCollection->Collection.empty()) {
        test->GeneratedCharacter = c->PlayersDefsCollection->Collection.front();
        for (CharacterDefinition* hero : c->PlayersDefsCollection->Collection) test->GeneratedCharacters.push_back(hero);
    }
    auto& registry = engine::AssetRegistry::Instance();
    // Enemies are found by asset name. A name the registry doesn't hold is passed over, so fewer
    // than these twelve may be added.
    for (const char* name : {"BogBoggart", "ReedArcher", "MireWitch", "BagBlob", "CupSpitter", "BottleWisp", "HeathBrute",
                             "SlingGoblin", "GaleHexer", "TorTroll", "CragCrossbow", "StormShaman"})
        if (auto* enemy = registry.Find<CharacterDefinition_BM>(name)) test->GeneratedCharacters.push_back(enemy);
    // Takes the second weapon, at index 1, hence the test for more than one entry: a collection of
    // one gives no test equipment. The cast lets the item in only if it is an equipment
    // definition.
    if (c && c->WeaponsCollectionPlayers && c->WeaponsCollectionPlayers->Collection.size() > 1)
        if (auto* weapon = dynamic_cast<EquipmentDefinition*>(c->WeaponsCollectionPlayers->Collection[1]))
            test->TestEquipment.push_back(weapon);
    engine::GameObject* icon = scene.CreateObject("EquipmentIcon");
    icon->AddComponent<engine::SpriteRenderer>()->sortingOrder = 100;
    // The template itself stays off, so it isn't drawn in the scene.
    icon->SetActive(false);
    test->IconTemplate = icon;
    test->EnemyEquipmentGroups = assets.enemyEquipmentGroups;
    // Each button is named after the method it calls, so a new action needs a button of that name
    // in the layout and an entry here.
    Bind<TEST_SCENE>(screen, test,
                     {{"GenerateOneCharacter", &TEST_SCENE::GenerateOneCharacter},
                      {"GenerateAllCharacters", &TEST_SCENE::GenerateAllCharacters},
                      {"AnimWalk", &TEST_SCENE::AnimWalk},
                      {"AnimIdle", &TEST_SCENE::AnimIdle},
                      {"EquipEquipment", &TEST_SCENE::EquipEquipment},
                      {"ShowEquipment", &TEST_SCENE::ShowEquipment},
                      {"ShowHideBody", &TEST_SCENE::ShowHideBody},
                      {"TestDialog", &TEST_SCENE::TestDialog}});
}

void BuildShineTest(engine::Scene& scene) {
    const UiScreen screen = BuildTestFrame(scene, "TestScene_Shine", "ShineButton");
    auto* test = scene.CreateObject("ShineTest")->AddComponent<TEST_2>();
    auto& registry = engine::AssetRegistry::Instance();
    // The registry isn't tied to one scene, so the clock made on a first visit is found again on
    // the next and created only when missing.
    test->gameTime = registry.Find<CustomTime>("ShineTestTime");
    if (!test->gameTime) test->gameTime = registry.Create<CustomTime>("ShineTestTime");
    // No null test is needed, as BuildTestFrame has just created this object; the two names must
    // stay the same.
    test->MainCamera = scene.Find("TestCamera")->GetComponent<engine::Camera>();
    if (engine::GameObject* shine = screen.Object("Shine")) {
        auto* effect = shine->AddComponent<ShineEffect>();
        effect->rt = shine->GetComponent<engine::RectTransform>();
        effect->EffectImage = shine->GetComponent<engine::Image>();
        // The shine crosses 300 units, from -150 to 150, in 0.8 s, which is 375 units a second on
        // average.
        effect->AnchoredPosStart = {-150, 0};
        effect->AnchoredPosTarget = {150, 0};
        effect->Duration = 0.8f;
        test->shineEffect = effect;
    }
}

// Its target's hits, heard through a channel of its own.
class RopeTestTargetNotices : public engine::Component {
public:
    // Held by a component on the target object, because the event is given the list's address and
    // a local would end with the builder.
    StrikerTargetResponseList hit;
};

// Sets up a rope, an aiming pointer and a single target, with the rope's aim button placed under
// the test screen.
void BuildRopeTest(engine::Scene& scene) {
    const UiScreen screen = BuildTestFrame(scene, "TestScene_Rope", nullptr);
    auto* test = scene.CreateObject("RopeTest")->AddComponent<TEST_ROPE>();
    auto& registry = engine::AssetRegistry::Instance();
    test->gameTime = registry.Find<CustomTime>("RopeTestTime");
    if (!test->gameTime) test->gameTime = registry.Create<CustomTime>("RopeTestTime");
    test->MainCamera = scene.Find("TestCamera")->GetComponent<engine::Camera>();

    engine::GameObject* origin = scene.CreateObject("RopeOrigin");
    origin->transform().SetLocalPosition({-5, 3, 0});
    engine::GameObject* templates = scene.CreateObject("RopeTemplates");
    // The rope's templates hang under an inactive parent, so they don't show or run in the scene
    // themselves.
    templates->SetActive(false);
    test->Rope = BuildRope(scene, &origin->transform(), &templates->transform());

    engine::GameObject* pointer = scene.CreateObject("AimingPointer");
    auto* aiming = pointer->AddComponent<TargetAiming>();
    aiming->PointerTransform = &pointer->transform();
    aiming->AimingSpriteRenderer = pointer->AddComponent<engine::SpriteRenderer>();
    aiming->AimingSpriteRenderer->sortingOrder = 60;
    // Both pictures have the same size, so the pointer doesn't change size when it switches
    // between aiming and idle.
    aiming->AimingSprite = RopeScenePicture("aim_pointer", {0.6f, 0.6f});
    aiming->IdleSprite = RopeScenePicture("aim_pointer_idle", {0.6f, 0.6f});
    test->AimingPointer = aiming;

    // "TestScreen" comes from BuildTestFrame and carries the canvas, so the aim buttons must be
    // placed under it to be drawn with the other controls.
    engine::GameObject* buttons = scene.CreateObject("AimButtons", &scene.Find("TestScreen")->transform());
    const UiScreen aim = UiScreen::Build(scene, &buttons->transform(), "aim_buttons");
    test->AimButton = BindRopeAimButton(aim, "Rope");
    // The aim layout also holds the projectile's button, switched off here because only the rope
    // is tested.
    if (engine::GameObject* other = aim.Object("ProjectileAimButton")) other->SetActive(false);

    engine::GameObject* targetObject = scene.CreateObject("TestTarget");
    // From the rope's origin at (-5, 3) the target lies 8 units to the right and 2.5 down.
    targetObject->transform().SetLocalPosition({3, 0.5f, 0});
    test->TestTarget = targetObject->AddComponent<Target_BM>();
    auto* notices = targetObject->AddComponent<RopeTestTargetNotices>();
    // A hit passes through three links: the target raises this event, the event calls the list
    // registered on it, and the list calls TargetHit with the striker, the target and the number.
    // The event is given to the target last, when the other links are joined.
    auto* hit = registry.Create<StrikerTargetEvent>("RopeTestTargetHit");
    hit->RegisterListener(&notices->hit);
    notices->hit.AddListener([test](Striker* s, Target* t, float d) { test->TargetHit(s, t, d); });
    test->TestTarget->OnTargetHit = hit;
}

}  // namespace

// Only the builders are stored here. The assets are read when a scene is loaded, so they need to
// be filled by then, not at registration.
void RegisterTestScenes(engine::SceneManager& scenes, GameAssets& assets) {
    scenes.Register(SceneIndex::HeroSelectionTest, "HeroSelectionTest",
                    [&assets](engine::Scene& s) { BuildHeroSelectionTest(s, assets); });
    scenes.Register(SceneIndex::GameStateTest, "GameStateTest", [](engine::Scene& s) { BuildGameStateTest(s); });
    scenes.Register(SceneIndex::EnvironmentTest, "EnvironmentTest",
                    [&assets](engine::Scene& s) { BuildEnvironmentTest(s, assets); });
    scenes.Register(SceneIndex::CharactersTest, "CharactersTest",
                    [&assets](engine::Scene& s) { BuildCharactersTest(s, assets); });
    scenes.Register(SceneIndex::ShineTest, "ShineTest", [](engine::Scene& s) { BuildShineTest(s); });
    scenes.Register(SceneIndex::RopeTest, "RopeTest", [](engine::Scene& s) { BuildRopeTest(s); });
}
