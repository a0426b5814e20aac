// The tutorial's sequences over the menus and the levels' later moments: the hero window's
// pages, the factory screen and its enhancements, the shop and its buy dialog, the boost
// cards, the quests, the airship, the menu after a story location, the level going on after
// its middle, and the aim button. Built once every screen exists, so each step points at a
// real control of its screen; each step waits for the tap on that spot.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Managers/EventManager.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScreenPoint.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Aiming/Aiming.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/FactoryDetail_BM.h"
#include "Scripts_BM/Managers/GameInitializer_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoButton_BM.h"
#include "Scripts_BM/SharedAssets/Events/AirshipEvent_BM.h"
#include "Scripts_BM/Shop/ShopAction.h"
#include "Scripts_BM/Shop/Shop_BM.h"
#include "Scripts_BM/Tutorials/TutorialEntry.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "Scripts_BM/Tutorials/TutorialSequence.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfo_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "scenes/TutorialScene.h"

namespace {

using Placement = TutorialSequence::SEQUENCE_PLACEMENT;
using MessagePos = TutorialEntry::TUTORIAL_MESSAGE_POS;

// A step whose target is looked up when it is shown: a list's first slot exists only once the
// list is filled, and a window's page only once it is on the screen.
template <class Base> class LookedUp : public Base {
public:
    // Asked again on every position request, so nothing is cached between steps. An unset function
    // and a null result are treated alike: the base class then supplies the position.
    std::function<engine::Transform*()> Target;

    // The offset shifts x and y on the screen and leaves z alone: a target at (300, 200) with an
    // offset of (10, -20) gives (310, 180).
    engine::Vec3 GetPositionForButton() const override {
        engine::Transform* target = Target ? Target() : nullptr;
        if (!target) return Base::GetPositionForButton();
        const engine::Vec3 at = UiScreenPoint(*target);
        return {at.x + this->PositionOffset.x, at.y + this->PositionOffset.y, at.z};
    }
};
using TutorialEntryLookedUp = LookedUp<TutorialEntry>;
// The aiming lesson points at whichever aim button offered it.
using TutorialEntryAimingAt = LookedUp<TutorialEntry_aiming>;

// Searches depth first, and tests a child before its own subtree. The root's own name is not
// compared. With duplicate names the first in that order wins: if the children are A, holding an
// X, and then another X, the X inside A is returned.
engine::Transform* FindUnder(engine::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Transform* child : root->children()) {
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* found = FindUnder(child, name)) return found;
    }
    // Null means the whole subtree was searched without a match, which lets the loop one level up
    // go on to the next sibling.
    return nullptr;
}

// The element `name` of the screen built under the object `root`.
engine::Transform* Element(const engine::Scene& scene, const std::string& root, const std::string& name) {
    // A missing screen and a missing element both come back as null without a message. Step still
    // adds its entry then, with a null target, so renaming an element in a screen must be matched
    // by the names used here.
    engine::GameObject* object = scene.Find(root);
    return object ? FindUnder(&object->transform(), name) : nullptr;
}

// The scene's component of a kind (its objects wake, and publish their instances, only once
// the scene is built).
template <class T> T* InScene(const engine::Scene& scene) {
    // The first match in the scene's object order wins. Callers treat null as a sign that the
    // screen is absent and leave its whole group of sequences out.
    for (const auto& object : scene.objects())
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

// A missing list, an empty one and a null first slot all give null, and the empty test must come
// before front(), which may not be called on an empty vector.
engine::Transform* FirstSlot(const ScrollViewController* list) {
    if (!list || list->InventorySlots.empty() || !list->InventorySlots.front()) return nullptr;
    return &list->InventorySlots.front()->transform();
}

// Creates sequences and their steps and links them together. It holds only references and a raw
// pointer and lives for one AddScreenTutorials call, while the components it makes stay in the
// scene, so nothing stored in a step may refer back to it.
class Builder {
public:
    // The parent object is made at once, so every sequence object hangs under it whichever groups
    // turn out to be present.
    Builder(engine::Scene& scene, TutorialManager_BM& manager)
        : scene_(scene), manager_(manager), root_(scene.CreateObject("ScreenTutorials")) {}

    // Gives each sequence an object of its own, named after its number; number 7 becomes
    // "TutorialSequence7". The caller fills in the steps afterwards through the returned pointer.
    TutorialSequence* Sequence(int index, int group, Placement placement) {
        engine::GameObject* object = scene_.CreateObject("TutorialSequence" + std::to_string(index), &root_->transform());
        auto* sequence = object->AddComponent<TutorialSequence>();
        sequence->Index = index;
        sequence->GroupIndex = group;
        sequence->Placement = placement;
        // Registered while still empty. The manager's list therefore follows the order of the
        // calls, not the order of the numbers, wherever the two differ.
        manager_.TutorialSequences.push_back(sequence);
        return sequence;
    }

    // A step pointing at a fixed element with its message.
    TutorialEntry* Step(TutorialSequence* sequence, engine::Transform* target, const std::string& message,
                        MessagePos pos) {
        // The steps of a sequence are all components on that sequence's one object. A null target
        // is accepted: the airship steps pass null and set AirshipPosition on the returned entry.
        auto* entry = sequence->gameObject().AddComponent<TutorialEntry>();
        entry->TransformForPosition = target;
        return Finish(sequence, entry, message, pos);
    }

    // A step whose target is looked up when it shows.
    TutorialEntry* StepAt(TutorialSequence* sequence, std::function<engine::Transform*()> target,
                          const std::string& message, MessagePos pos) {
        // TransformForPosition is left untouched here, since the lookup takes its place; it
        // matters only when the lookup finds nothing and the base class answers.
        auto* entry = sequence->gameObject().AddComponent<TutorialEntryLookedUp>();
        // The function is kept in the entry and runs long after the building is over, so its
        // captures must be values or pointers that outlive the build, not references to locals.
        entry->Target = std::move(target);
        return Finish(sequence, entry, message, pos);
    }

    // The shared last stage for all kinds of step. In the two steps of the hero page, the first
    // gets DO_NOT_HIDE and the second MOVE_TO_POS, while the first one's show effect and the last
    // one's hide effect keep their defaults.
    TutorialEntry* Finish(TutorialSequence* sequence, TutorialEntry* entry, const std::string& message, MessagePos pos) {
        entry->MessageSet = {message};
        entry->MessagePos = pos;
        // The circle travels from one step's target to the next within a sequence.
        if (!sequence->TutorialEntries.empty()) {
            // The new entry is not in the list yet, so back() is still the step before it.
            // Appending first would make the entry its own predecessor.
            sequence->TutorialEntries.back()->HideEffectType = TutorialEntry::TUTORIAL_HIDE_TYPE::DO_NOT_HIDE;
            entry->ShowEffectType = TutorialEntry::TUTORIAL_SHOW_TYPE::MOVE_TO_POS;
        }
        // The list gives the order of the steps, so the order of the Step calls in the functions
        // below is the order of the lesson.
        sequence->TutorialEntries.push_back(entry);
        return entry;
    }

private:
    engine::Scene& scene_;
    TutorialManager_BM& manager_;
    engine::GameObject* root_;
};

// The sequences' numbers: their flags in the progress record, so they never change.
enum Seq {
    // The values run on by one from here: GearPage is 4, FactoryScreen 7, ShopOpened 10. A name
    // put in the middle, or one taken out, would shift all that follow and make saved flags belong
    // to other sequences.
    HeroPage = 3,
    GearPage,
    AbilitiesPage,
    HeroWindowClosed,
    FactoryScreen,
    FactoryEnhancements,
    FactoryLeft,
    ShopOpened,
    ShopBuyDialog,
    ShopClosed,
    BoostCardsOpened,
    BoostCardsClosed,
    QuestsOpened,
    AirshipDetailClosed,
    LevelGoesOn,
    Aiming,
    // Counting on from 3, this is 19 and MenuQuests is 24. These values are tied to the locations
    // as well as to the progress record.
    MenuHeroes,      // the menu after the locations that carry these numbers
    MenuFactories,
    MenuAirship,
    MenuInventory,
    MenuShop,
    MenuQuests,
};

// Builds the hero window's four sequences and then the hooks that start them. Without the window
// neither is made, and numbers 3 to 6 have no sequence.
void AddHeroWindow(Builder& b, const engine::Scene& scene, EventManager* events, TutorialManager_BM* manager) {
    PlayerInfo_BM* info = InScene<PlayerInfo_BM>(scene);
    if (!info) return;
    // Takes the scene by reference, which is fine only because the helper is used during this call
    // and is not stored in a listener.
    auto at = [&scene](const char* name) { return Element(scene, "HeroWindow", name); };
    // The pages slide in after a tab's tap: their steps wait until the page has arrived.
    constexpr float PageSlide = 0.3f;

    TutorialSequence* hero = b.Sequence(HeroPage, 3, Placement::PLAYER_INFO_SHOW_POTION);
    b.Step(hero, at("StrRaiseButton"), "Tutorial_hero_01", MessagePos::LEFT);
    b.Step(hero, at("TabEquipment"), "Tutorial_hero_02", MessagePos::DOWN);

    TutorialSequence* gear = b.Sequence(GearPage, 3, Placement::PLAYER_INFO_SHOW_EQUIPMENT);
    // Only the first step of a page waits for the slide; when the second one comes up the page has
    // already arrived.
    b.Step(gear, at("ItemSlot0"), "Tutorial_gear_01", MessagePos::RIGHT)->StartDelay = PageSlide;
    b.Step(gear, at("UpgradeButton"), "Tutorial_gear_02", MessagePos::LEFT);

    TutorialSequence* abilities = b.Sequence(AbilitiesPage, 3, Placement::PLAYER_INFO_SHOW_ABILITY);
    b.Step(abilities, at("ArtefactSlot0"), "Tutorial_artefact_01", MessagePos::RIGHT)->StartDelay = PageSlide;
    b.Step(abilities, at("ActivateButton"), "Tutorial_artefact_02", MessagePos::LEFT);

    TutorialSequence* closed = b.Sequence(HeroWindowClosed, 3, Placement::PLAYER_INFO_HIDE);
    // Needs the hero sequence to exist already, so the order of construction matters here as it
    // does for the other closing sequences.
    closed->PreviousSequence = hero;
    // The play button comes back once the window has gone.
    b.Step(closed, Element(scene, "MainMenu", "PlayButton"), "Tutorial_hero_03", MessagePos::UP)->StartDelay = 0.5f;

    // The window tells which page it shows when it opens, and a tab's tap when it turns a page.
    auto pageShown = [manager, info] {
        // The page is read when the hook fires, not when it is made, so one function serves both
        // the opening and the tabs. A part other than 0, 1 or 2 starts nothing.
        switch (info->ActualPart()) {
            case 0: manager->PlayerInfoShown_POTION(); break;
            case 1: manager->PlayerInfoShown_EQUIPMENT(); break;
            case 2: manager->PlayerInfoShown_ABILITY(); break;
            default: break;
        }
    };
    // The hook needs both the event manager and the window's event. If either is missing the
    // sequences still exist and still count in the manager's list, but this event does not start
    // them. The character passed along is ignored, as the page comes from the window itself.
    if (events && info->PlayerInfoShowFinishedEvent)
        EventManager::EntryFor(events->CharacterEventsEntries, info->PlayerInfoShowFinishedEvent)
            .AddListener()
            .AddListener([pageShown](CharacterControl*) { pageShown(); });
    if (events && info->PlayerInfoHiddenEvent)
        EventManager::EntryFor(events->GameEventsEntries, info->PlayerInfoHiddenEvent)
            .AddListener()
            .AddListener([manager] { manager->PlayerInfoHidden(); });
    // An empty place in the list, or a tab without a button, is passed over and does not stop the
    // rest from being hooked.
    for (HeroStatsCategory* tab : info->HeroStatsCategories)
        if (tab && tab->MainButton)
            tab->MainButton->onClick.push_back([pageShown, info] {
                // A tap that arrives while the window is not shown reports nothing, as the event
                // for the finished opening reports the page then in view.
                if (info->IsShown()) pageShown();
            });
}

// Builds the three factory sequences but hooks up only the detail window. The placements for the
// screen being shown and left get no hook in this function.
void AddFactory(Builder& b, const engine::Scene& scene, EventManager* events) {
    FactoriesManager_BM* factories = InScene<FactoriesManager_BM>(scene);
    if (!factories) return;
    TutorialSequence* screen = b.Sequence(FactoryScreen, 4, Placement::FACTORY_SHOWN);
    engine::Transform* products = Element(scene, "FactoryScreen", "ProductsArea");
    // The area is found now, the slot each time the step is shown. An empty product list therefore
    // points the step at the whole area instead of leaving it without a target.
    b.StepAt(screen, [factories, products] {
        engine::Transform* slot = FirstSlot(factories->ProductsScrollView);
        return slot ? slot : products;
    }, "Tutorial_factory_01", MessagePos::RIGHT);
    b.Step(screen, Element(scene, "FactoryScreen", "ClaimButton"), "Tutorial_factory_02", MessagePos::LEFT);
    b.Step(screen, Element(scene, "FactoryScreen", "EnhancementsButton"), "Tutorial_factory_03", MessagePos::LEFT);

    TutorialSequence* detail = b.Sequence(FactoryEnhancements, 4, Placement::FACTORY_DETAIL_SHOWN);
    b.Step(detail, Element(scene, "FactoryDetail", "BuyButton"), "Tutorial_factory_04", MessagePos::LEFT);
    // The window is tested before its event is read, so a factory screen without a detail window
    // simply gets no hook.
    if (FactoryDetail_BM* window = factories->FactoryDetail; events && window && window->FactoryDetailShownEvent)
        EventManager::EntryFor(events->GameEventsEntries, window->FactoryDetailShownEvent)
            .AddListener()
            .AddListener([] {
                // The manager is looked up when the event fires, so the listener does nothing
                // while no instance is published.
                if (TutorialManager_BM::instance) TutorialManager_BM::instance->FactoryDetailShown();
            });

    TutorialSequence* left = b.Sequence(FactoryLeft, 4, Placement::FACTORY_HIDDEN);
    left->PreviousSequence = screen;
    b.Step(left, Element(scene, "MainMenu", "Tab2"), "Tutorial_factory_05", MessagePos::UP);
}

// The shop needs no event manager: its hooks go straight onto the callbacks of its menu windows.
void AddShop(Builder& b, const engine::Scene& scene) {
    Shop_BM* shop = InScene<Shop_BM>(scene);
    if (!shop) return;
    TutorialSequence* opened = b.Sequence(ShopOpened, 5, Placement::SHOP_SHOWN);
    // There is no fallback area here, unlike on the factory screen. With no offers listed, the
    // lookup gives null and the base class decides the position.
    b.StepAt(opened, [shop] { return FirstSlot(shop->OffersScrollViewTwoRows); }, "Tutorial_shop_01", MessagePos::RIGHT);
    b.Step(opened, Element(scene, "Shop", "CloseButton"), "Tutorial_shop_02", MessagePos::LEFT);

    TutorialSequence* action = b.Sequence(ShopBuyDialog, 5, Placement::SHOP_ACTION_SHOWN);
    b.Step(action, Element(scene, "ShopAction", "PlusButton"), "Tutorial_shop_03", MessagePos::LEFT);
    // This step comes from the dialog's own field, not from a name. Without the dialog or its
    // button the sequence keeps just the step before it.
    if (shop->ShopAction && shop->ShopAction->BuyButton)
        b.Step(action, &shop->ShopAction->BuyButton->transform(), "Tutorial_shop_04", MessagePos::LEFT);

    TutorialSequence* closed = b.Sequence(ShopClosed, 5, Placement::SHOP_HIDDEN);
    closed->PreviousSequence = opened;
    b.Step(closed, Element(scene, "MainMenu", "InventoryButton"), "Tutorial_shop_05", MessagePos::DOWN);

    // Turns a pointer to a manager method into a listener. The method pointer is copied into the
    // inner function, which is stored, and the manager's instance is fetched on each call:
    // tell(&TutorialManager_BM::HideShopFinished) calls that method on the current instance, or
    // nothing if there is none.
    auto tell = [](void (TutorialManager_BM::*listener)()) {
        return [listener] {
            if (TutorialManager_BM::instance) (TutorialManager_BM::instance->*listener)();
        };
    };
    if (shop->OfferMenuWindow) {
        shop->OfferMenuWindow->RunAfterShow.AddListener(tell(&TutorialManager_BM::ShowShopFinished));
        shop->OfferMenuWindow->RunAfterHide.AddListener(tell(&TutorialManager_BM::HideShopFinished));
    }
    // The dialog and the window inside it are separate pointers, and either may be null; the
    // shop's own hooks above do not depend on them.
    if (shop->ShopAction && shop->ShopAction->MenuWindow) {
        shop->ShopAction->MenuWindow->RunAfterShow.AddListener(tell(&TutorialManager_BM::ShopActionShown));
        shop->ShopAction->MenuWindow->RunAfterHide.AddListener(tell(&TutorialManager_BM::ShopActionHidden));
    }
}

// Adds no hooks and has no early return: if a screen is absent its sequence is still registered,
// with a null target. The three numbers are therefore always present in the list.
void AddCardsAndQuests(Builder& b, const engine::Scene& scene) {
    TutorialSequence* cards = b.Sequence(BoostCardsOpened, 6, Placement::BOOST_CARDS_SHOWN);
    b.Step(cards, Element(scene, "BoostCards", "Summon1xButton"), "Tutorial_cards_01", MessagePos::UP);
    TutorialSequence* cardsClosed = b.Sequence(BoostCardsClosed, 6, Placement::BOOST_CARDS_HIDDEN);
    cardsClosed->PreviousSequence = cards;
    b.Step(cardsClosed, Element(scene, "QuestsAndCardsMenu", "BoostCardsButton"), "Tutorial_cards_02", MessagePos::UP);

    TutorialSequence* quests = b.Sequence(QuestsOpened, 7, Placement::QUESTS_SHOWN);
    b.Step(quests, Element(scene, "QuestsAndCardsMenu", "QuestsButton"), "Tutorial_quests_01", MessagePos::UP);
}

void AddAirship(Builder& b, EventManager* events, TutorialManager_BM* manager) {
    TutorialSequence* airship = b.Sequence(AirshipDetailClosed, 8, Placement::AIRSHIP_DETAIL_HIDDEN);
    // The target is null on purpose, and the flag set on the next line marks the step as one that
    // takes the airship's position.
    TutorialEntry* entry = b.Step(airship, nullptr, "Tutorial_airship_01", MessagePos::DOWN);
    entry->AirshipPosition = true;
    // The event is found by its asset name. If the registry has none by that name, the sequence is
    // kept and only the hook is left out.
    auto* hidden = engine::AssetRegistry::Instance().Find<AirshipEvent_BM>("AirshipDetailHidden");
    if (events && hidden)
        EventManager::EntryFor(events->AirshipEventsEntries, hidden)
            .AddListener()
            .AddListener([manager](Airship_BM*) { manager->AirshipDetailHidden(); });
}

// In a level the battle stops while the step waits, as in the first lesson.
void AddLevelSteps(Builder& b, engine::Scene& scene, GameAssets& assets, TutorialManager_BM* manager,
                   InGameMenu_BM* inGameMenu) {
    // Uses the aiming kind of entry, which needs the sets of active players and enemies, and then
    // goes through Finish like any other step. The captures by reference are sound because the
    // helper is not kept after this function returns.
    auto battleStep = [&](TutorialSequence* sequence, engine::Transform* target, const std::string& message,
                          MessagePos pos) {
        auto* entry = sequence->gameObject().AddComponent<TutorialEntry_aiming>();
        entry->TransformForPosition = target;
        entry->ActivePlayers = assets.activePlayers;
        entry->ActiveEnemies = assets.activeEnemies;
        // Without the menu these two fields stay at their defaults; the tap manager is reached
        // through the menu, so it cannot be set alone.
        if (inGameMenu) {
            entry->InGameMenu = inGameMenu;
            entry->TapManager = inGameMenu->TapManager;
        }
        b.Finish(sequence, entry, message, pos);
    };
    TutorialSequence* goesOn = b.Sequence(LevelGoesOn, 9, Placement::CONTINUE_LEVEL_START);
    battleStep(goesOn, Element(scene, "InGameMenu", "PauseButton"), "Tutorial_continue_01", MessagePos::LEFT);

    // An aim button (the rope's or the airship's shot) offers its own lesson once it has slid
    // in. Its placement is a menu one that no location names, so no screen's lookup finds it.
    TutorialSequence* aiming = b.Sequence(Aiming, 10, Placement::MENU);
    // One shared cell connects the buttons to the step: a button writes its own transform into it
    // and the step's lookup reads it. Shared ownership keeps the cell alive in the stored
    // functions after this one returns. It holds null until a button first offers the lesson.
    auto offeredBy = std::make_shared<engine::Transform*>(nullptr);
    // Made by hand, since battleStep creates the kind with a fixed target. The fields it sets must
    // be kept in step with that helper.
    auto* aimEntry = aiming->gameObject().AddComponent<TutorialEntryAimingAt>();
    aimEntry->Target = [offeredBy] { return *offeredBy; };
    aimEntry->ActivePlayers = assets.activePlayers;
    aimEntry->ActiveEnemies = assets.activeEnemies;
    if (inGameMenu) {
        aimEntry->InGameMenu = inGameMenu;
        aimEntry->TapManager = inGameMenu->TapManager;
    }
    b.Finish(aiming, aimEntry, "Tutorial_aim_01", MessagePos::LEFT);
    // Both buttons share the one sequence and the one cell. A level with only one of them, or
    // neither, just skips the missing names.
    for (const char* name : {"RopeAimButton", "ProjectileAimButton"}) {
        engine::GameObject* object = scene.Find(name);
        auto* button = object ? object->GetComponent<TargetAimButton>() : nullptr;
        if (!button) continue;
        button->TutorialSequenceAiming01 = aiming;
        // The transform's address is captured by value for each button, so each stored function
        // keeps its own place after the loop moves on.
        button->ShowTutorialSequence = [manager, offeredBy, at = &object->transform()](TutorialSequence* sequence) {
            // A null sequence is ruled out first, as the last test calls a method on it. A lesson
            // already running is not interrupted by an offer.
            if (!sequence || manager->Running() || !Globals::GameStatsOrCreate().TutorialEnabled || !sequence->CanBeShown())
                return;
            *offeredBy = at;
            // The cell is filled just before this call, so that the step finds its target as soon
            // as it is shown. It is written only after the tests above, so a refused offer cannot
            // move the target of a lesson in progress.
            manager->ShowTutorialSequence(sequence);
        };
    }
}

// The menu after a story location: its `TutorialSequenceIndex` names one of these.
void AddMenuSteps(Builder& b, const engine::Scene& scene) {
    auto menu = [&scene](const char* name) { return Element(scene, "MainMenu", name); };
    TutorialSequence* heroes = b.Sequence(MenuHeroes, 11, Placement::MENU);
    // The hero's button is reached through the players' runtime set, so it is looked up on
    // showing, and a missing link anywhere in the chain yields null instead of a failed access.
    b.StepAt(heroes, [] () -> engine::Transform* {
        PlayersManager_BM* players = PlayersManager_BM::instance;
        Character_BM* hero = players && players->ActivePlayers ? players->ActivePlayers->GetCharacterByIndex(1) : nullptr;
        PlayerInfoButton_BM* open = hero ? hero->PlayerInfoButton : nullptr;
        return open && open->Button ? &open->Button->transform() : nullptr;
    }, "Tutorial_menu_heroes", MessagePos::RIGHT);
    // The sequences of this function hold one step each, so Finish does not alter their show or
    // hide effects.
    b.Step(b.Sequence(MenuFactories, 12, Placement::MENU), menu("Tab2"), "Tutorial_menu_factories", MessagePos::UP);
    TutorialEntry* airship = b.Step(b.Sequence(MenuAirship, 13, Placement::MENU), nullptr, "Tutorial_menu_airship",
                                    MessagePos::DOWN);
    // As with the detail sequence, this flag stands in for the null target passed above.
    airship->AirshipPosition = true;
    b.Step(b.Sequence(MenuInventory, 14, Placement::MENU), menu("InventoryButton"), "Tutorial_menu_inventory",
           MessagePos::DOWN);
    b.Step(b.Sequence(MenuShop, 15, Placement::MENU), menu("Tab5"), "Tutorial_menu_shop", MessagePos::UP);
    b.Step(b.Sequence(MenuQuests, 16, Placement::MENU), menu("Tab1"), "Tutorial_menu_quests", MessagePos::UP);
}

}  // namespace

// The event manager, the initializer and the menu may each be null, and only the parts that need
// them are left out. A second call would register every sequence again under the same number.
void AddScreenTutorials(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                        TutorialManager_BM* manager, GameInitializer_BM* initializerBM, InGameMenu_BM* inGameMenu) {
    // The builder and several stored listeners use the manager without testing it again, so this
    // is the check they rely on.
    if (!manager) return;
    Builder b(scene, *manager);
    AddHeroWindow(b, scene, eventManager, manager);
    AddFactory(b, scene, eventManager);
    AddShop(b, scene);
    AddCardsAndQuests(b, scene);
    AddAirship(b, eventManager, manager);
    AddLevelSteps(b, scene, assets, manager, inGameMenu);
    // Must stay before the copy of the list below: a sequence registered after that copy would be
    // known to the manager but not to the initializer.
    AddMenuSteps(b, scene);
    // The progress record sizes its flags from every sequence.
    if (initializerBM) initializerBM->TutorialSequences = manager->TutorialSequences;
}
