/*
 * Adds the moving and optional parts to a main menu that has already been built: lifting tabs, the
 * play button's shine, a camp fire, butterflies, the reputation chest, the rate and healing
 * windows and the post box. BuildMenuExtras takes the menu from the game manager and stops with a
 * warning if there is none. The helpers before it look up earlier objects by name or through
 * static instances, and generally leave a part out when its anchor is absent, so the menu, the
 * quests content and the quests manager have to exist first. Positions that depend on the camera
 * are left to a callback queued on the initializer.
 */
#include "scenes/MenuExtrasScene.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/UI/MainMenuItemButton.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts_BM/Audio/AudioSettings.h"
#include "Scripts_BM/BoostCards/BoostCardsController.h"
#include "Scripts_BM/Environment/MenuFireController.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"
#include "Scripts_BM/Managers/PoolManager_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/Events/FactoryEvent_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Shop/ReputationReward.h"
#include "Scripts_BM/SideQuests/PostBoxController.h"
#include "Scripts_BM/SideQuests/QuestsOverview.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "Scripts_BM/UI/MainMenuButtonActivision.h"
#include "Scripts_BM/UI/MainMenuEffect.h"
#include "Scripts_BM/UI/MenuEffectMove.h"
#include "Scripts_BM/UI/MenuEffectsManager.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/MenuManager_BM.h"
#include "Scripts_BM/UI/NofiticationManager.h"
#include "Scripts_BM/UI/PlayButtonController_BM.h"
#include "Scripts_BM/UI/QuestsAndCardsMenu.h"
#include "Scripts_BM/UI/RateGame.h"
#include "Scripts_BM/UI/ReplenishHealthMenu.h"
#include "Scripts_BM/UI/ShineEffect.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/ServicesScene.h"
#include "scenes/FactoriesScene.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"

namespace {

// Each call makes a new sprite, even for a name used before, and the static list owns it until the
// program ends. The list holds pointers, so when it grows the sprites themselves stay in place and
// the addresses already handed out remain valid. The name "campfire_wood" becomes the path
// "sprites/menu/campfire_wood.svg".
const engine::Sprite* MenuPicture(const std::string& name, engine::Vec2 size) {
    static std::vector<std::unique_ptr<engine::Sprite>> pictures;
    auto& picture = pictures.emplace_back(std::make_unique<engine::Sprite>());
    picture->path = "sprites/menu/" + name + ".svg";
    picture->size = size;
    return picture.get();
}

// The action is appended, so handlers already on the button keep working. A screen without that
// button is passed over silently, which means a misspelt name shows up only as a button that does
// nothing.
void OnClick(const UiScreen& screen, const char* name, std::function<void()> action) {
    if (auto* button = screen.Get<engine::Button>(name)) button->onClick.push_back(std::move(action));
}

// Null means either that no object has this name or that the object lacks the component; callers
// do not tell the two apart.
template <class T> T* Find(engine::Scene& scene, const char* name) {
    engine::GameObject* object = scene.Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

// The tabs rise and sink over a fifth of a second.
void AddTabLifts(MenuManager_BM& menu) {
    for (MenuMainButton* tab : menu.MenuMainButtons) {
        if (!tab) continue;
        // The height is copied from the tab once, so LiftHeight has to be final before this runs.
        auto* lift = tab->gameObject().AddComponent<MainMenuButtonActivision>();
        lift->OffsetY = tab->LiftHeight;
        tab->ActivisionScript = lift;
    }
}

// The quests tab shows the buttons to the quest board and the boost cards; leaving the tab
// puts them away with whichever window they opened. The board waits for its button: as a
// window over the menu it would cover the button to the cards.
void BindQuestsTab(engine::Scene& scene) {
    auto* tab = Find<MenuMainButton_1>(scene, "Tab1");
    if (!tab) return;
    // The instances are read each time the tab opens and are not captured now, so the handler
    // copes with content that is missing. The tutorial is told only when its manager exists and
    // the side quests are already unlocked; the content is shown in either case.
    tab->Opened = [] {
        if (QuestsAndCardsMenu::instance) QuestsAndCardsMenu::instance->ShowContent();
        if (TutorialManager_BM::instance && SideQuestsManager::QuestsUnlocked()) TutorialManager_BM::instance->QuestsShown();
    };
    tab->Closed = [] {
        if (QuestsAndCardsMenu::instance) QuestsAndCardsMenu::instance->HideContent();
    };
}

// Hangs a narrow strip on the play button and gives the gate the effect that moves it. Being a
// child of the button, the strip follows it wherever it goes.
void AddPlayButtonShine(engine::Scene& scene, PlayButtonController_BM& gate) {
    if (!gate.PlayButtonMain) return;
    const UiScreen shine = UiScreen::Build(
        scene, &gate.PlayButtonMain->transform(),
        nlohmann::json::parse(R"({"elements":[{"name":"PlayButtonShine","size":[40,84],"picture":"shine"}]})"),
        UiLook::Game());
    engine::GameObject* object = shine.Object("PlayButtonShine");
    if (!object) return;
    auto* effect = object->AddComponent<ShineEffect>();
    effect->rt = object->GetComponent<engine::RectTransform>();
    effect->EffectImage = object->GetComponent<engine::Image>();
    // The strip starts 140 units left of its anchor point and ends 140 units right of it, a path
    // of 280 units over a Duration of 0.5.
    effect->AnchoredPosStart = {-140, 0};
    effect->AnchoredPosTarget = {140, 0};
    effect->Duration = 0.5f;
    gate.PlayButtonShine = effect;
}

// Builds the fire without placing it: the root is moved later by the queued initializer. The
// flames are its child, 0.45 above the wood, so moving the root is enough to move both.
MenuFireController* AddCampFire(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("MenuCampFire");
    auto* fire = root->AddComponent<MenuFireController>();
    fire->CampFireImage = root->AddComponent<engine::SpriteRenderer>();
    // Lower than the butterfly's 60 and 61, so the butterflies are drawn in front of the fire.
    fire->CampFireImage->sortingOrder = 30;
    fire->WoodSprites = MenuPicture("campfire_wood", {1.1f, 0.55f});
    fire->FireRoot = &root->transform();
    engine::GameObject* flames = scene.CreateObject("MenuCampFireFlames", &root->transform());
    auto* sparks = flames->AddComponent<engine::ParticleEffect>();
    sparks->color = {1.0f, 0.62f, 0.18f, 0.9f};
    flames->transform().SetLocalPosition({0, 0.45f, 0});
    flames->SetActive(false);  // a template
    fire->FirePS.push_back(flames);
    return fire;
}

// The butterfly: a body between two wings that beat on the "ButterflyWing" clip.
MainMenuEffect_butterfly* AddButterflyTemplate(engine::Scene& scene) {
    auto& registry = engine::AssetRegistry::Instance();
    // The registry is asked first because the clip may remain there from an earlier build of the
    // scene; it is then reused as it is, without a second set of tracks.
    auto* clip = registry.Find<engine::AnimationClip>(MainMenuEffect_butterfly::kWingClip);
    if (!clip) {
        clip = registry.Create<engine::AnimationClip>(MainMenuEffect_butterfly::kWingClip);
        clip->SetLength(0.3f);
        clip->SetLoop(true);
        // The width goes from 1 to 0.25 at 0.15 and back to 1 at 0.3. The first and last keys are
        // equal and the last falls on the clip's length, so the loop has no visible jump.
        clip->AddTrack({"", engine::AnimatedProperty::ScaleX, engine::AnimationCurve({{0, 1}, {0.15f, 0.25f}, {0.3f, 1}})});
    }
    engine::GameObject* root = scene.CreateObject("ButterflyTemplate");
    auto* butterfly = root->AddComponent<MainMenuEffect_butterfly>();
    butterfly->MenuEffectMove = root->AddComponent<MenuEffectMove>();
    butterfly->MenuEffectMove->Speed = 1.6f;
    root->transform().SetLocalScale({0.6f, 0.6f, 1});
    const engine::Sprite* wing = MenuPicture("butterfly_wing", {0.8f, 0.8f});
    // The side is -1 or 1 and does two things: it puts the picture at x -0.38 or 0.38, and as a
    // negative scale it mirrors the left wing, so one sprite serves both.
    const auto addWing = [&](const char* name, float side) {
        // The pivot object sits at the body; the picture hangs off to its side.
        engine::GameObject* hinge = scene.CreateObject(name, &root->transform());
        engine::GameObject* picture = scene.CreateObject(std::string(name) + "Picture", &hinge->transform());
        picture->transform().SetLocalPosition({0.38f * side, 0, 0});
        picture->transform().SetLocalScale({side, 1, 1});
        auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = wing;
        renderer->sortingOrder = 60;
        auto* animator = hinge->AddComponent<engine::Animator>();
        animator->AddClip(clip);
        return animator;
    };
    butterfly->AnimationWingLeft = addWing("WingLeft", -1);
    butterfly->AnimationWingRight = addWing("WingRight", 1);
    engine::GameObject* body = scene.CreateObject("Body", &root->transform());
    auto* bodyRenderer = body->AddComponent<engine::SpriteRenderer>();
    bodyRenderer->sprite = MenuPicture("butterfly_body", {0.2f, 0.8f});
    // One above the wings' 60, so the body covers the place where they meet.
    bodyRenderer->sortingOrder = 61;
    // Both curves begin and end at 1 and stray from it only in between: X dips to 0.92 halfway,
    // while Y rises to 1.12 at 0.35 and falls to 0.94 at 0.7.
    butterfly->TrajectoryX = engine::AnimationCurve({{0, 1}, {0.5f, 0.92f}, {1, 1}});
    butterfly->TrajectoryY = engine::AnimationCurve({{0, 1}, {0.35f, 1.12f}, {0.7f, 0.94f}, {1, 1}});
    root->SetActive(false);  // a template
    return butterfly;
}

// The manager receives only its root here. The template is set on the areas instead, and the
// initializer queued at the end of BuildMenuExtras finds it again through them to set its flight
// points.
MenuEffectsManager* AddMenuEffects(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("MenuEffects");
    auto* effects = root->AddComponent<MenuEffectsManager>();
    effects->EffectsRoot = &root->transform();
    MainMenuEffect_butterfly* butterfly = AddButterflyTemplate(scene);
    // Every area of the story brings the butterflies: one kind, made once. The areas outlive
    // the scene, so a rebuilt scene (a restart) sets its own template again.
    for (Area_BM* area : engine::AssetRegistry::Instance().All<Area_BM>()) area->MenuEffectTemplate = butterfly;
    return effects;
}

// The chest's items fly on a layer of the chest's own canvas.
void AddChestFlights(engine::Scene& scene, ReputationReward& chest, PoolManager_BM* pools) {
    // The chest's canvas is found by name. Without it the chest gets no pool from here.
    engine::GameObject* canvasRoot = scene.Find("QuestsAndCardsMenu");
    if (!canvasRoot) return;
    const UiScreen layer = UiScreen::Build(scene, &canvasRoot->transform(), nlohmann::json::parse(R"({"elements":[
        {"name":"ChestFlights","anchorMin":[0,0],"anchorMax":[1,1],"children":[
          {"name":"ChestFlyingIcon","size":[40,40],"image":true}]}]})"),
                                           UiLook::Game());
    engine::GameObject* icon = layer.Object("ChestFlyingIcon");
    if (!icon) return;
    // The icon is dressed before it becomes the template, so the copies made from it start out
    // complete.
    DressFlyingIcon(*icon);
    icon->SetActive(false);  // the template
    // The pool manager prepares and clears it; each copy is made when first needed, under the
    // layer.
    auto* pool = engine::AssetRegistry::Instance().Create<MoveToFactoryPool_BM>("ClaimingReplenishRewardsPool");
    pool->Template = icon;
    pool->HowManyInit = 0;
    pool->Root = &layer.Object("ChestFlights")->transform();
    // The chest and the pool manager share this one pool. When the manager is null the chest still
    // has it, but nothing here registers it for preparing and clearing.
    chest.ClaimingReplenishRewardsPool = pool;
    if (pools) {
        pools->ClaimingReplenishRewardsPool = pool;
        pools->ClaimingReplenishRewardsRoot = pool->Root;
    }
}

// Reads after which location the rate prompt may appear. A missing file, broken JSON, a missing
// key and a value that is not an integer all end in the warning and -1: a value of 4 is returned
// as 4, while "4" in quotes gives -1.
int RateAfterLocation() {
    std::ifstream in(RateGame::kStoreSettings);
    // The last argument turns parse exceptions off, so bad text yields a discarded value that
    // fails the is_object test below and does not throw.
    const nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (j.is_object() && j.contains("rate_after_location") && j["rate_after_location"].is_number_integer())
        return j["rate_after_location"].get<int>();
    engine::Log::Warning(std::string(RateGame::kStoreSettings) + ": no \"rate_after_location\"; the rate prompt never shows");
    return -1;
}

RateGame* AddRatePrompt(engine::Scene& scene, GameAssets& assets) {
    UiScreen screen;
    MenuWindow* window = SlidingWindow::Build(scene, "RateGameWindow", "rate", 232, screen);
    auto* rate = window->gameObject().AddComponent<RateGame>();
    rate->MenuWindow = window;
    // The same button is both the window's close button and the one with the hide handler below.
    window->CloseButton = screen.Get<engine::Button>("LaterButton");
    OnClick(screen, "LaterButton", [window] { window->Hide(); });
    // Rating is recorded and the window hidden straight after RateMe returns; no result of it is
    // checked.
    OnClick(screen, "RateButton", [rate] {
        rate->RateMe();
        rate->SaveRated();
        rate->Hide();
    });
    // A zero or negative number passes through RateAfterLocation without a warning but is refused
    // by the test below, which leaves ShowAfterLocation unset. Otherwise the number is looked up
    // in the first locations collection only, and an item that is not a Location_BM gives null.
    const int after = RateAfterLocation();
    const Config_collections* collections = assets.collections;
    if (after > 0 && collections && !collections->LocationsCollections.empty() && collections->LocationsCollections[0])
        rate->ShowAfterLocation = dynamic_cast<Location_BM*>(collections->LocationsCollections[0]->GetItemByIndex(after));
    return rate;
}

void AddHealingWindow(engine::Scene& scene) {
    UiScreen screen;
    MenuWindow* window = SlidingWindow::Build(scene, "ReplenishHealthMenu", "replenish_health", 225, screen);
    auto* healing = window->gameObject().AddComponent<ReplenishHealthMenu>();
    healing->MenuWindow = window;
    window->CloseButton = screen.Get<engine::Button>("CloseButton");
    // Closing goes through the healing menu's own Hide and not directly through the window, so
    // whatever the menu does on hiding is not bypassed.
    OnClick(screen, "CloseButton", [healing] { healing->Hide(); });
}

// Puts the post box under the menu and registers it with the side quests manager, which must
// already exist; without the manager or a root nothing is built.
void AddPostBox(engine::Scene& scene, engine::Transform* menuRoot) {
    SideQuestsManager* quests = SideQuestsManager::instance;
    if (!quests || !menuRoot) return;
    const UiScreen screen = UiScreen::Build(scene, menuRoot, "menu_postbox");
    engine::GameObject* object = screen.Object("PostBox");
    if (!object) return;
    auto* box = object->AddComponent<PostBoxController>();
    box->rt = object->GetComponent<engine::RectTransform>();
    box->PostBoxImageOpen = screen.Get<engine::Image>("PostBoxOpen");
    box->PostBoxImageOpenOverlay = screen.Get<engine::Image>("PostBoxOverlay");
    box->PostBoxImageClosed = screen.Get<engine::Image>("PostBoxClosed");
    box->PostBoxStand = screen.Get<engine::Image>("PostBoxStand");
    if (engine::GameObject* leverObject = screen.Object("PostBoxLever")) {
        // The lever and both of its pictures are optional. A picture missing from the look leaves
        // that sprite field untouched, and without the lever object the box is not given one.
        auto* lever = leverObject->AddComponent<PostBoxLever>();
        lever->LeverImage = leverObject->GetComponent<engine::Image>();
        if (const UiPicture* open = UiLook::Game().Picture("postbox_lever")) lever->LeverSpriteUnlocked = open->sprite;
        if (const UiPicture* locked = UiLook::Game().Picture("postbox_lever_locked")) lever->LeverSpriteLocked = locked->sprite;
        box->PostBoxLever = lever;
    }
    quests->PostBoxController = box;
    // A tap on the post box opens the quests tab, as the tab itself does.
    if (auto* tab = Find<MenuMainButton_1>(scene, "Tab1"))
        OnClick(screen, "PostBox", [tab] {
            // A locked tab ignores the tap, and so does the tab that is already selected, because
            // a second tap would otherwise run the tab's button logic again while it is open.
            if (tab->Unlocked() && MenuMainButton::selectedButton != tab) tab->ButtonTapped();
        });
    // The index comes from the object's name and starts at 1, and a missing scroll is skipped
    // without renumbering. If QuestScroll3 is absent, QuestScroll4 is added third but keeps Index
    // 4, so use Index and not the place in the list to identify a scroll.
    for (int i = 1; i <= 5; ++i) {
        engine::GameObject* scroll = screen.Object("QuestScroll" + std::to_string(i));
        if (!scroll) continue;
        auto* item = scroll->AddComponent<QuestMenuItem>();
        item->Index = i;
        item->ScrollImage = scroll->GetComponent<engine::Image>();
        quests->QuestMenuItems.push_back(item);
    }
}

}  // namespace

// Call this after the main menu, the quests content and the factories have been built, because it
// reads what they leave behind. Once a menu is found, the event manager and the initializer are
// used directly and must not be null.
void BuildMenuExtras(engine::Scene& scene, GameAssets& assets, EventManager* eventManager, GameManager* gameManager,
                     GameInitializer* initializer) {
    // The cast also gives null for a menu manager of another type, which is treated like having no
    // menu.
    auto* menu = gameManager ? dynamic_cast<MenuManager_BM*>(gameManager->MenuManager) : nullptr;
    if (!menu) {
        engine::Log::Warning("BuildMenuExtras: no main menu; its extras are left out");
        return;
    }
    AddTabLifts(*menu);
    BindQuestsTab(scene);
    // The inventory button leaves with the home tab, as the settings button does.
    if (auto* home = Find<MenuMainButton_3>(scene, "Tab3"); home && !home->InventoryButton)
        if (engine::GameObject* inventory = scene.Find("InventoryButton")) {
            // Reached only while the home tab has no inventory button, so an assignment made
            // earlier is kept.
            home->InventoryButton = inventory->AddComponent<MainMenuItemButton>();
            home->InventoryButton->Button = inventory->GetComponent<engine::Button>();
            // Only a PictureButton carries sprites for its two states; for any other button the
            // backgrounds are left as they are.
            if (auto* pictured = dynamic_cast<PictureButton*>(home->InventoryButton->Button)) {
                home->InventoryButton->BgrNormal = pictured->normalSprite;
                home->InventoryButton->BgrDisabled = pictured->disabledSprite;
            }
            home->InventoryButton->TweenType = MainMenuItemButton::MENU_TWEEN_TYPES::NONE;
        }

    // The chest stands on the home tab while side quests are open.
    if (QuestsAndCardsMenu* content = QuestsAndCardsMenu::instance) {
        if (ReputationReward* chest = content->ReputationReward) {
            // The menu and the home tab point to the same chest. The menu's pointer is read again
            // below for the initializer, so this assignment must come before that.
            menu->ReputationReward = chest;
            if (auto* home = Find<MenuMainButton_3>(scene, "Tab3")) home->ReputationReward = chest;
            // The chest raises its own channel, so it is created before the listener is joined to
            // it.
            chest->RewardClaimed = engine::AssetRegistry::Instance().Create<GameEvent>("ReputationRewardClaimed");
            EventManager::EntryFor(eventManager->GameEventsEntries, chest->RewardClaimed).AddListener().AddListener([] {
                if (NofiticationManager::instance) NofiticationManager::instance->RefreshPlayersNotifications(nullptr);
            });
            const AudioSettings sounds = AudioSettings::ReadFile(BM_SOURCE_DIR "/assets/config/audio.json");
            chest->RewardSound = AudioClipFor(sounds.LootShown);
            // The sparkles start out unplaced; the initializer moves them once the screen's edges
            // can be read.
            engine::GameObject* sparkles = scene.CreateObject("ChestSparkles");
            chest->ChestOpenPS = sparkles->AddComponent<engine::ParticleEffect>();
            chest->ChestOpenPS->color = {1.0f, 0.9f, 0.4f, 0.9f};
            // If the game manager's pool manager is of another type, the cast passes null and the
            // flights are built without registering their pool.
            AddChestFlights(scene, *chest, dynamic_cast<PoolManager_BM*>(gameManager->PoolManager));
        }
    }

    if (PlayButtonController_BM* gate = menu->PlayButtonController) {
        // The instance is copied now and not looked up later, so the overview must already exist
        // or the gate keeps a null.
        gate->QuestsOverview = QuestsOverview::instance;
        AddPlayButtonShine(scene, *gate);
    }
    menu->MenuFireController = AddCampFire(scene);
    menu->MenuEffectsManager = AddMenuEffects(scene);
    menu->RateGame = AddRatePrompt(scene, assets);
    AddHealingWindow(scene);
    AddPostBox(scene, &menu->gameObject().transform());

    // The decorations stand where the camera looks when the game starts.
    MenuFireController* fire = menu->MenuFireController;
    ReputationReward* chest = menu->ReputationReward;
    // Runs later, when the initializer works through its list, and holds copies of the two
    // pointers. The chest may be null and is checked; the fire is always made above.
    initializer->Initializers.push_back([fire, chest] {
        // The middle of the visible area is the average of opposite edges: with a left edge at 2
        // and a right edge at 10, x is 6.
        const engine::Vec3 eye{(Globals_BM::ScreenEdgeLeftX() + Globals_BM::ScreenEdgeRightX()) * 0.5f,
                               (Globals_BM::ScreenEdgeTopY() + Globals_BM::ScreenEdgeBottomY()) * 0.5f, 0};
        fire->transform().SetPosition({eye.x, eye.y - 0.75f, 0});
        // The sparkles rise above the chest's lid (the screen is 720 canvas units high).
        if (chest && chest->ChestOpenPS && chest->ChestButton && Globals_BM::ScreenWorldHalfHeight > 0) {
            // Half of the 720 canvas units divided by the visible half height gives canvas units
            // per world unit. A half height of 5 gives 360 / 5 = 72; a chest point at y -108 then
            // becomes (-108 + 95) / 72, about 0.18 below the middle. The test for a positive half
            // height keeps this from dividing by zero.
            const float unitsPerWorld = 360.0f / Globals_BM::ScreenWorldHalfHeight;
            const engine::Vec3 at = MoveToFactory_BM::CanvasPoint(chest->ChestButton->transform());
            chest->ChestOpenPS->transform().SetPosition(
                {eye.x + at.x / unitsPerWorld, eye.y + (at.y + 95.0f) / unitsPerWorld, 0});
        }
        // The areas share one template, so this writes the same values once per area. Areas
        // without a butterfly fail the cast and are skipped.
        for (Area_BM* area : engine::AssetRegistry::Instance().All<Area_BM>())
            if (auto* butterfly = dynamic_cast<MainMenuEffect_butterfly*>(area->MenuEffectTemplate)) {
                butterfly->StartPosY = eye.y + 0.9f;
                // These points already contain the middle of the view, so they are fixed scene
                // positions and do not follow a camera that moves afterwards.
                butterfly->EndPosOffsets = {{eye.x - 0.25f, eye.y - 0.35f, 0},
                                            {eye.x - 2.6f, eye.y + 0.55f, 0},
                                            {eye.x + 2.4f, eye.y + 0.6f, 0},
                                            {eye.x + 4.2f, eye.y - 0.6f, 0}};
            }
    });

    // Claimed products reach the boost cards too (the cards list their holdings).
    if (auto* claimed = engine::AssetRegistry::Instance().Find<FactoryEvent_BM>("ProductsClaimedEvent"))
        EventManager::EntryFor(eventManager->FactoryEventsEntries, claimed).AddListener().AddListener([](Factory_BM* f) {
            // The channel is looked up and not created, so the listener is added only if the event
            // was registered before this runs. The controller is read at each claim, so a claim
            // made while there are no boost cards is simply ignored.
            if (BoostCardsController::instance) BoostCardsController::instance->ProductsClaimed(f);
        });
}
