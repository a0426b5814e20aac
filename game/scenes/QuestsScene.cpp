/*
 * Builds the quest board, the boost-card windows and the menu buttons that open them, and ties
 * their controllers to window events and button clicks. Widgets are fetched by name from built
 * layouts, and many may be missing, so most wiring is guarded by null checks. The board is built
 * before the menu content, which reaches it through QuestsOverview::instance, and the cards
 * controller is passed on to the summon window and the menu content. Work that has to wait for the
 * game's start is queued on the initializer in the order board, cards with summon, then hiding the
 * menu content.
 */
#include "scenes/QuestsScene.h"

#include "Scripts/Localization/LocalizationChangedListener.h"
#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/UI/PressTrigger.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts_BM/BoostCards/BoostCardsController.h"
#include "Scripts_BM/BoostCards/SummonCardsController.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostCardRarityDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "Scripts_BM/Shop/ReputationReward.h"
#include "Scripts_BM/SideQuests/QuestsOverview.h"
#include "Scripts_BM/SideQuests/QuestsResetCounter.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/UI/QuestsAndCardsMenu.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"

namespace {

// What the builders need of a fresh window: the object to hang a controller on, the MenuWindow
// with its show and hide events, and the screen from which widgets are fetched by name.
struct Window {
    engine::GameObject* root = nullptr;
    MenuWindow* window = nullptr;
    UiScreen screen;
};

// Higher sorting orders lie on top: the board and the card window use 80, the card detail 85 and
// the summon results 86, so the later ones open over the card window.
Window BuildWindow(engine::Scene& scene, const char* name, const char* screenName, int sortingOrder) {
    Window w;
    w.window = SlidingWindow::Build(scene, name, screenName, sortingOrder, w.screen);
    w.root = &w.window->gameObject();
    // Null when the layout has no CloseButton, so callers check it before adding a click.
    w.window->CloseButton = w.screen.Get<engine::Button>("CloseButton");
    // The window starts undrawn; showing it is left to the MenuWindow.
    w.window->Canvas->SetEnabled(false);
    return w;
}

// A scrolling list under `area`, its slots laid in `columns`.
ScrollViewController* BuildList(const UiScreen& screen, const char* areaName, const char* listName, int columns) {
    engine::GameObject* list = screen.Object(listName);
    if (!list) return nullptr;
    // The list's own rectangle is both what the ScrollRect scrolls and what the controller lays
    // its slots in, so the two work on one object.
    auto* content = list->GetComponent<engine::RectTransform>();
    // A missing area costs just the ScrollRect: the list still gets its controller. A missing list
    // gives null instead.
    if (engine::GameObject* area = screen.Object(areaName)) area->AddComponent<engine::ScrollRect>()->content = content;
    auto* controller = list->AddComponent<ScrollViewController>();
    controller->Collumns = columns;
    controller->ContentRT = content;
    controller->SlotsRoot = &list->transform();
    return controller;
}

// Turns a laid-out object into the slot a list is filled from. A null name leaves that field as it
// was: the quest slot passes one text and a button, the summon slot two texts and no button.
// Returns null when the slot object is missing, so the callers that add to the slot test it first.
ScrollViewSlot* BuildSlot(const UiScreen& screen, const char* slotName, const char* icon, const char* text1,
                          const char* text2, const char* text3, const char* button) {
    engine::GameObject* object = screen.Object(slotName);
    if (!object) return nullptr;
    auto* slot = object->AddComponent<ScrollViewSlot>();
    slot->SlotRT = object->GetComponent<engine::RectTransform>();
    slot->BgrImage = object->GetComponent<engine::Image>();
    slot->MainImage = screen.Get<engine::Image>(icon);
    if (text1) slot->Text1 = screen.Get<engine::Text>(text1);
    if (text2) slot->Text2 = screen.Get<engine::Text>(text2);
    if (text3) slot->Text3 = screen.Get<engine::Text>(text3);
    if (button) slot->Button1 = screen.Get<engine::Button>(button);
    slot->ShowToolTip = false;
    return slot;
}

// Puts a Notification on a picture already in the layout. The result is null when the layout has
// no such object, and the owner's field then stays null.
Notification* BuildBadge(const UiScreen& screen, const char* name) {
    engine::GameObject* object = screen.Object(name);
    if (!object) return nullptr;
    auto* badge = object->AddComponent<Notification>();
    badge->NotifImage = object->GetComponent<engine::Image>();
    return badge;
}

// Needs the cards controller already built: when this window has hidden, it is the cards
// controller that clears the summoned cards away.
SummonCardsController* BuildSummonWindow(engine::Scene& scene, BoostCardsController* cards) {
    Window w = BuildWindow(scene, "BoostSummon", "boost_summon", 86);
    auto* summon = w.root->AddComponent<SummonCardsController>();
    summon->MenuWindow = w.window;
    summon->RarityDefinitions = AllBoostCardRarities();
    summon->CardsScrollView = BuildList(w.screen, "ResultArea", "ResultList", 5);
    summon->SummonedCardSlot = BuildSlot(w.screen, "ResultSlot", "ResultIcon", "ResultCopies", "ResultRarity", nullptr, nullptr);
    // The callbacks outlive the local Window, so they capture this plain pointer and not the
    // struct.
    MenuWindow* window = w.window;
    if (window->CloseButton) window->CloseButton->onClick.push_back([window] { window->Hide(); });
    // The summon controller acts once the window is shown and again before it hides; the cards
    // controller follows after the hide, so its clean-up comes last.
    window->RunAfterShow.AddListener([summon] { summon->AfterShow(); });
    window->RunBeforeHide.AddListener([summon] { summon->BeforeHide(); });
    window->RunAfterHide.AddListener([cards] { cards->HideSummonedCards(); });
    return summon;
}

// One controller serves both the card window and its detail window. The summon window has a
// controller of its own, built here too, because the summon buttons sit on the card window.
BoostCardsController* BuildBoostCards(engine::Scene& scene, GameInitializer* initializer) {
    Window w = BuildWindow(scene, "BoostCards", "boost_cards", 80);
    auto* cards = w.root->AddComponent<BoostCardsController>();
    cards->MenuWindow = w.window;
    // Closing goes through the controller's Hide, unlike the detail and summon windows, whose
    // buttons hide the MenuWindow directly.
    if (w.window->CloseButton) w.window->CloseButton->onClick.push_back([cards] { cards->Hide(); });
    w.window->RunAfterShow.AddListener([cards] { cards->AfterShown(); });
    cards->RarityDefinitions = AllBoostCardRarities();
    cards->BoostCardRarities = cards->RarityDefinitions;
    // Takes the definitions found in the asset registry at this moment, so they must be registered
    // before the screen is built.
    cards->BoostProperties = engine::AssetRegistry::Instance().All<BoostPropertyDefinition>();
    cards->CardsScrollView = BuildList(w.screen, "CardArea", "CardList", 6);
    if (ScrollViewSlot* slot = BuildSlot(w.screen, "CardSlot", "CardIcon", "CardCopies", "CardRarity", "CardLevel",
                                         "CardButton")) {
        slot->FilledImage = w.screen.Get<engine::Image>("CardFill");
        // The fill picture is also the one to be coloured, so both fields point at the same image.
        slot->ColouredImage = slot->FilledImage;
        cards->CardSlot = slot;
    }
    if (engine::GameObject* hint = w.screen.Object("SummoningLevelHint")) {
        cards->SummoningLevelHintButton = hint->AddComponent<HintButton>();
        cards->SummoningLevelHintButton->HintText = w.screen.Get<engine::Text>("SummoningLevel");
        cards->SummoningLevelHintButton->HintTextKey = "Hint_summoning_level";
        // Held down, it explains the level; letting go closes the explanation.
        auto* trigger = hint->AddComponent<PressTrigger>();
        trigger->Button = hint->GetComponent<engine::Button>();
        // The pointer is copied into the callback, so a later change of the controller's field
        // does not affect it.
        trigger->OnPress = [hintButton = cards->SummoningLevelHintButton](PressTrigger&) { hintButton->ToolTipShow(); };
        trigger->OnRelease = [hintButton = cards->SummoningLevelHintButton](PressTrigger&) { hintButton->ToolTipHide(); };
        cards->SummoningLevelHintButton->EventTrigger = trigger;
    }
    cards->CardsRequiredForNextLevelText = w.screen.Get<engine::Text>("LevelProgressText");
    cards->CardRequirementsFilled = w.screen.Get<engine::Image>("LevelProgress");
    cards->SummonButton1x = w.screen.Get<engine::Button>("Summon1xButton");
    cards->SummonButton10x = w.screen.Get<engine::Button>("Summon10xButton");
    cards->SummonRequirement1x = w.screen.Get<engine::Text>("Summon1xCost");
    cards->SummonRequirement10x = w.screen.Get<engine::Text>("Summon10xCost");

    // The detail window has no controller component; its widgets are handed to the cards
    // controller, and its events lead there as well.
    Window detail = BuildWindow(scene, "BoostCardDetail", "boost_card_detail", 85);
    cards->CardDetailWindow = detail.window;
    cards->CardDetailName = detail.screen.Get<engine::Text>("Title");
    detail.window->TitleText = nullptr;  // the title plate shows the card's name
    cards->CardDetailIcon = detail.screen.Get<engine::Image>("DetailIcon");
    cards->CardDetailRarity = detail.screen.Get<engine::Text>("DetailRarity");
    cards->CardDetailStatDesc = detail.screen.Get<engine::Text>("DetailStat");
    cards->CardDetailStatActualValue = detail.screen.Get<engine::Text>("DetailActual");
    cards->CardDetailUpgradeArrow = detail.screen.Get<engine::Image>("DetailArrow");
    cards->CardDetailStatNextValue = detail.screen.Get<engine::Text>("DetailNext");
    cards->CardMaxxedText = detail.screen.Get<engine::Text>("DetailMaxxed");
    cards->RequiredCardImage = detail.screen.Get<engine::Image>("RequiredCard");
    cards->RequiredCardsQuantity = detail.screen.Get<engine::Text>("RequiredQuantity");
    cards->CardUpgradeButton = detail.screen.Get<engine::Button>("LevelUpButton");
    if (MenuWindow* window = detail.window; window->CloseButton)
        window->CloseButton->onClick.push_back([window] { window->Hide(); });
    // Hung on the window's hide event and not on the close button, so the detail is cleared also
    // when something else hides the window.
    detail.window->RunAfterHide.AddListener([cards] { cards->HideCardDetail(); });
    if (cards->CardUpgradeButton) cards->CardUpgradeButton->onClick.push_back([cards] { cards->LevelUpCard(); });
    // The burst plays at the card's icon, or at the window's root when the layout has no icon, so
    // LevelUpPS is set either way.
    engine::GameObject* burstAt = cards->CardDetailIcon ? &cards->CardDetailIcon->gameObject() : detail.root;
    cards->LevelUpPS = burstAt->AddComponent<engine::ParticleEffect>();
    cards->LevelUpPS->duration = 0.6f;

    SummonCardsController* summon = BuildSummonWindow(scene, cards);
    if (cards->SummonButton1x) cards->SummonButton1x->onClick.push_back([summon] { summon->Summon1x(); });
    if (cards->SummonButton10x) cards->SummonButton10x->onClick.push_back([summon] { summon->Summon10x(); });
    // One callback for both keeps the order fixed: the cards are initialized before the summon
    // controller.
    initializer->Initializers.push_back([cards, summon] {
        cards->Initialize();
        summon->Initialize();
    });
    return cards;
}

// The event manager may be null only if the questsRefreshed channel is absent; the initializer
// must be given in any case.
QuestsOverview* BuildQuestBoard(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                                GameInitializer* initializer) {
    Window w = BuildWindow(scene, "QuestsOverview", "quests", 80);
    auto* board = w.root->AddComponent<QuestsOverview>();
    board->QuestsMenuWindow = w.window;
    if (w.window->CloseButton) w.window->CloseButton->onClick.push_back([board] { board->HideFromButton(); });
    // The board prepares itself before the window shows and tidies up after it has hidden, so both
    // steps happen out of the player's sight.
    w.window->RunBeforeShow.AddListener([board] { board->BeforeShowing(); });
    w.window->RunAfterHide.AddListener([board] { board->RunAfterHide(); });
    // A change of language rewrites the board only while it is on screen; a hidden board is left
    // alone.
    w.root->AddComponent<LocalizationChangedListener>()->OnLocalizationChanged = [board] {
        if (board->IsShown()) board->RefreshQuestOverview();
    };
    board->PlayQuestButton = w.screen.Get<engine::Button>("PlayQuestButton");
    board->PlayQuestButtonText = w.screen.Get<engine::Text>("PlayQuestCaption");
    // If the look has no such picture, the icon keeps its default value.
    if (const UiPicture* picture = UiLook::Game().Picture("reputation_icon")) board->IconQuestInSlot = picture->sprite;
    // A single column: quests are listed one under another.
    board->QuestsScrollView = BuildList(w.screen, "QuestArea", "QuestList", 1);
    if (ScrollViewSlot* slot =
            BuildSlot(w.screen, "QuestSlot", "QuestIcon", "QuestName", nullptr, nullptr, "QuestSelectButton")) {
        auto* extension = slot->gameObject().AddComponent<ScrollViewSlotExtension_quest>();
        extension->Slot = slot;
        extension->QuestDesc = w.screen.Get<engine::Text>("QuestDesc");
        extension->RewardCurrencyImage = w.screen.Get<engine::Image>("RewardImage");
        // Has to follow the assignment of RewardCurrencyImage, the picture whose size is taken.
        extension->TakeCurrencyImageSize();
        extension->RewardCurrencyText = w.screen.Get<engine::Text>("RewardText");
        extension->RewardReputationImage = w.screen.Get<engine::Image>("ReputationImage");
        extension->RewardReputationText = w.screen.Get<engine::Text>("ReputationText");
        board->QuestDetailSlot = slot;
    }
    // The side-quest counter shows its time left on the board.
    if (engine::GameObject* manager = scene.Find("SideQuestsManager"))
        if (auto* counter = manager->GetComponent<QuestsResetCounter>()) {
            // The counter lives on the manager's object, which must be in the scene by now;
            // otherwise the board is left without one and these texts stay unconnected.
            counter->ResetTimeCounter = w.screen.Get<engine::Text>("ResetTimeCounter");
            counter->CounterDesc = w.screen.Get<engine::Text>("CounterDesc");
            board->QuestsResetCounter = counter;
        }
    if (assets.questsRefreshed)
        EventManager::EntryFor(eventManager->GameEventsEntries, assets.questsRefreshed)
            .AddListener()
            .AddListener([board] { board->QuestsRefreshed(); });
    initializer->Initializers.push_back([board] { board->Initialize(); });
    return board;
}

// Runs last of the three builders: it writes the badge into the cards controller and listens to
// the windows of both screens. The controller must not be null.
void BuildMenuContent(engine::Scene& scene, GameInitializer* initializer, BoostCardsController* cards) {
    engine::GameObject* root = scene.CreateObject("QuestsAndCardsMenu");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Well below the windows' 80 and up, so an opened window covers these buttons.
    canvas->sortingOrder = 20;
    auto* menu = root->AddComponent<QuestsAndCardsMenu>();
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "menu_quests");
    menu->QuestsOverviewButton = screen.Get<engine::Button>("QuestsButton");
    menu->BoostCardsButton = screen.Get<engine::Button>("BoostCardsButton");
    if (menu->QuestsOverviewButton) menu->QuestsOverviewButton->onClick.push_back([menu] { menu->ShowQuestsOverview(); });
    if (menu->BoostCardsButton) menu->BoostCardsButton->onClick.push_back([menu] { menu->ShowBoostCards(); });
    cards->Notification = BuildBadge(screen, "BoostCardsBadge");

    if (engine::GameObject* chestObject = screen.Object("ReputationChest")) {
        auto* chest = chestObject->AddComponent<ReputationReward>();
        // The chest slides in from beyond the right edge of the screen.
        chest->ReputationRewardMove = chestObject->AddComponent<RectTransformMove>();
        chest->ReputationRewardMove->rt = chestObject->GetComponent<engine::RectTransform>();
        if (chest->ReputationRewardMove->rt) {
            // The laid-out position is where the slide ends, and From is derived from it, so it is
            // read first: a chest laid out at x -40 starts at x 220, at the same height.
            chest->ReputationRewardMove->To = chest->ReputationRewardMove->rt->anchoredPosition;
            chest->ReputationRewardMove->From = chest->ReputationRewardMove->To + engine::Vec2{260, 0};
        }
        chest->ChestButton = screen.Get<engine::Button>("ChestButton");
        chest->ChestClosed = screen.Get<engine::Image>("ChestClosed");
        chest->ChestOpenBottom = screen.Get<engine::Image>("ChestOpenBottom");
        chest->ChestOpenTop = screen.Get<engine::Image>("ChestOpenTop");
        chest->ReputationProgressBgr = screen.Get<engine::Image>("ReputationProgressBgr");
        chest->ReputationProgressFgr = screen.Get<engine::Image>("ReputationProgressFgr");
        // Null when the layout has no ChestBadge.
        chest->OpenChestNotif = BuildBadge(screen, "ChestBadge");
        if (chest->ChestButton) {
            chest->ChestButton->onClick.push_back([chest] { chest->RewardTapped(); });
            chest->ChestButton->interactable = false;  // until the chest has slid in
        }
        menu->ReputationReward = chest;
    }
    // The view on screen gives its button back when it closes.
    if (QuestsOverview::instance)
        QuestsOverview::instance->QuestsMenuWindow->RunAfterHide.AddListener([menu] {
            // The test matters when the tab was left while the window was open: contentShown is
            // then false, and closing the window must not bring the buttons back.
            if (menu->contentShown) menu->ShowContent();
        });
    if (cards->MenuWindow)
        cards->MenuWindow->RunAfterHide.AddListener([menu] {
            // The same rule for the card window.
            if (menu->contentShown) menu->ShowContent();
        });

    // The quests tab shows and hides it; the home tab shows the chest (see the menu's extras).
    initializer->Initializers.push_back([menu] { menu->HideContent(); });
}

}  // namespace

// The board's pointer is dropped here, since the menu content finds it through
// QuestsOverview::instance; that is why the board has to be built first.
void BuildQuestsAndCards(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                         GameInitializer* initializer) {
    BuildQuestBoard(scene, assets, eventManager, initializer);
    BoostCardsController* cards = BuildBoostCards(scene, initializer);
    BuildMenuContent(scene, initializer, cards);
}
