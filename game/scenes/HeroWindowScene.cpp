// The hero window of the main scene (assets/ui/hero_window.json), its wiring, and the open
// buttons floating over the heroes in the main menu.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "Scripts/Localization/LocalizationChangedListener.h"
#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/SharedAssets/Events/EquipmentEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/RectTransformScale.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts/UI/SlotEffect.h"
#include "Scripts_BM/UI/HeroWindow/StatDisplays_BM.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/Stats/STATS_TYPE.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/UI/HeroWindow/EquipmentDetails_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoButton_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_1_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_2_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_3_BM.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/CharacterNotification_BM.h"
#include "Scripts_BM/UI/NofiticationManager.h"
#include "Scripts_BM/Characters/Attached/CharacterTools_BM.h"
#include "Scripts/SharedAssets/Events/AbilityEvent.h"
#include "Scripts/SharedAssets/Events/ArtefactEvent.h"
#include "Scripts/SharedAssets/Events/PotionEvent.h"
#include "Scripts_BM/SharedAssets/Events/FactoryEvent_BM.h"
#include "Scripts/UI/Notification.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfo_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/HeroScenes.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"

namespace {

// Finds the shared channel of that name and type, or makes it when it is first asked for. The
// raising and the hearing side can therefore be wired in either order, as long as both spell the
// name alike: a differing name would quietly create a second channel that the other side never
// hears.
template <class T> T* Channel(const std::string& name) {
    auto& registry = engine::AssetRegistry::Instance();
    if (T* found = registry.Find<T>(name)) return found;
    return registry.Create<T>(name);
}

engine::RectTransform* RectOf(const UiScreen& screen, const std::string& name) {
    return screen.Get<engine::RectTransform>(name);
}

::Notification* AddBadge(engine::GameObject* object) {
    // A layout may leave a badge out; the null is then stored in the owner's field as it is.
    if (!object) return nullptr;
    auto* badge = object->AddComponent<::Notification>();
    badge->NotifImage = object->GetComponent<engine::Image>();
    // Badges lie over buttons, so they must let the tap through to what is below them.
    if (badge->NotifImage) badge->NotifImage->raycastTarget = false;
    badge->Hide(true);
    return badge;
}

// Builds one raisable stat's row from the layout names that share the prefix `p`: "Con" binds
// ConTitle, ConValue, ConRaiseButton and so on. The component sits on the title's object, so
// without a title there is no row and the result is null.
InstantHeroStat* BindStatRow(const UiScreen& screen, const std::string& p, STATS_TYPE type) {
    engine::GameObject* title = screen.Object(p + "Title");
    if (!title) return nullptr;
    auto* row = title->AddComponent<InstantHeroStat>();
    row->StatType = type;
    row->TitleText = screen.Get<engine::Text>(p + "Title");
    row->TitleValue = screen.Get<engine::Text>(p + "Value");
    row->BonusValue = screen.Get<engine::Text>(p + "Bonus");
    row->DescText = screen.Get<engine::Text>(p + "Desc");
    row->RaiseStatButton = screen.Get<engine::Button>(p + "RaiseButton");
    row->RaiseStatIcon = screen.Get<engine::Image>(p + "RaiseIcon");
    row->RaiseStatText = screen.Get<engine::Text>(p + "RaiseText");
    row->RaiseStatButtonPotion = screen.Get<engine::Button>(p + "PotionButton");
    row->PotionImage = screen.Get<engine::Image>(p + "PotionIcon");
    row->RaiseStatPotionText = screen.Get<engine::Text>(p + "PotionText");
    // The two ways to raise the stat, by its price or by a potion, have a badge each, so one can
    // be announced without the other.
    row->StatRaiseNotification = AddBadge(screen.Object(p + "RaiseBadge"));
    row->PotionRaiseNotification = AddBadge(screen.Object(p + "PotionBadge"));
    return row;
}

// The level's row: its caption and value are the grouped block's level texts, with the two
// subpoint bars and their count beside them.
PlayerMenuStat_BM* BindLevelStat(const UiScreen& screen) {
    // The value text's own object carries all the parts made here: the stat info, the row and the
    // effect. Without that object there is no level row.
    engine::GameObject* object = screen.Object("LevelValue");
    if (!object) return nullptr;
    auto* info = object->AddComponent<StatInfo_BM>();
    info->StatNameText = screen.Get<engine::Text>("LevelCaption");
    info->StatValueText = screen.Get<engine::Text>("LevelValue");
    auto* row = object->AddComponent<PlayerMenuStat_BM>();
    row->StatType = STATS_TYPE::LEVEL;
    row->StatInfo = info;
    row->StatisticsText = screen.Get<engine::Text>("LevelSubpoints");
    row->FillerImage1 = screen.Get<engine::Image>("LevelBarNew");
    row->FillerImage2 = screen.Get<engine::Image>("LevelBarFill");
    auto* pop = object->AddComponent<SlotEffectScale>();
    pop->Duration = 0.3f;
    // The curve begins and ends at 1, so the value swells to 1.25 and comes back to its laid-out
    // size; another end value would leave it scaled after the first raise.
    pop->AnimationCurve = engine::AnimationCurve({{0.0f, 1.0f}, {0.4f, 1.25f}, {1.0f, 1.0f}});
    row->statRaiseEffect = pop;
    return row;
}

// Attaches the hero page's component to the laid-out page and fills its references by layout name.
// It returns null when the page is absent, and the window then keeps an empty place for it.
PlayerInfoPart_1_BM* BindHeroPage(const UiScreen& screen) {
    engine::GameObject* object = screen.Object("PageHero");
    if (!object) return nullptr;
    auto* page = object->AddComponent<PlayerInfoPart_1_BM>();
    page->rt = object->GetComponent<engine::RectTransform>();
    page->PlayersNameText = screen.Get<engine::Text>("PlayersNameText");
    page->RenameButton = screen.Get<engine::Button>("RenameButton");
    page->SaveNameButton = screen.Get<engine::Button>("SaveNameButton");
    // The layout supplies just the box and its text; the editable field is added here and joined
    // to both.
    if (engine::GameObject* input = screen.Object("NameInput")) {
        page->NameInputField = input->AddComponent<engine::InputField>();
        page->NameInputField->textComponent = screen.Get<engine::Text>("NameInputText");
        page->NameInputField->targetGraphic = input->GetComponent<engine::Image>();
    }
    // The grouped block takes the same LevelCaption and LevelValue texts that BindLevelStat binds
    // below, so a change to how either one writes the level shows in the other's text too.
    page->StatsInfoGrouped = object->AddComponent<StatsInfoGrouped>();
    page->StatsInfoGrouped->StatsLabelText1 = screen.Get<engine::Text>("StatsLabels");
    page->StatsInfoGrouped->StatsValuesText1 = screen.Get<engine::Text>("StatsValues");
    page->StatsInfoGrouped->LevelCaption = screen.Get<engine::Text>("LevelCaption");
    page->StatsInfoGrouped->LevelValue = screen.Get<engine::Text>("LevelValue");
    page->HeroStatCON = BindStatRow(screen, "Con", STATS_TYPE::CONSTITUTION);
    page->HeroStatSTR = BindStatRow(screen, "Str", STATS_TYPE::STRENGTH);
    page->PotionImage = screen.Get<engine::Image>("PotionImage");
    page->PotionQuantityText = screen.Get<engine::Text>("PotionQuantity");
    if (page->PotionQuantityText) {
        // The hint button goes on the quantity text's own object and uses that text as its hint,
        // so no separate object is needed in the layout.
        page->PotionQuantityHintButton = page->PotionQuantityText->gameObject().AddComponent<HintButton>();
        page->PotionQuantityHintButton->HintText = page->PotionQuantityText;
    }
    page->PotionStats = object->AddComponent<PotionStatsGrouped>();
    page->PotionStats->PotionName = screen.Get<engine::Text>("PotionName");
    page->PotionStats->StatsLabelText = screen.Get<engine::Text>("PotionStatsLabels");
    page->PotionStats->StatsValuesText = screen.Get<engine::Text>("PotionStatsValues");
    page->LevelStat = BindLevelStat(screen);
    page->AvatarRoot = screen.Object("AvatarRoot");
    // The parts are told apart by position alone: head, eyes, body, the two legs, front and back
    // arm, front and back glove. Whatever reads the array has to keep to this order.
    page->Avatar = {screen.Get<engine::Image>("AvatarHead"),      screen.Get<engine::Image>("AvatarEyes"),
                    screen.Get<engine::Image>("AvatarBody"),      screen.Get<engine::Image>("AvatarLeg0"),
                    screen.Get<engine::Image>("AvatarLeg1"),      screen.Get<engine::Image>("AvatarArmFront"),
                    screen.Get<engine::Image>("AvatarArmBack"),   screen.Get<engine::Image>("AvatarGloveFront"),
                    screen.Get<engine::Image>("AvatarGloveBack")};
    // The figure is a picture made of several images, none of which may swallow taps.
    for (engine::Image* image : page->Avatar)
        if (image) image->raycastTarget = false;
    return page;
}

// Attaches the equipment page's component and binds its category tabs, item slots, item details
// and requirement rows. The tabs are a fixed set named in the code, whereas slots and rows are
// counted from the layout. Returns null when the layout has no such page.
PlayerInfoPart_2_BM* BindEquipmentPage(const UiScreen& screen) {
    engine::GameObject* object = screen.Object("PageEquipment");
    if (!object) return nullptr;
    auto* page = object->AddComponent<PlayerInfoPart_2_BM>();
    page->rt = object->GetComponent<engine::RectTransform>();
    const std::pair<const char*, EQUIPMENT_CATEGORIES> tabs[] = {
        {"CatWeapon", EQUIPMENT_CATEGORIES::WEAPON}, {"CatArmor", EQUIPMENT_CATEGORIES::ARMOR},
        {"CatArrow", EQUIPMENT_CATEGORIES::ARROW},   {"CatHelmet", EQUIPMENT_CATEGORIES::HELMET},
        {"CatShield", EQUIPMENT_CATEGORIES::SHIELD}};
    // The name keys, like the default sprites further down, are listed in the order of `tabs`,
    // because one counter picks from all three lists. A new category needs an entry in each of
    // them.
    const char* names[] = {"Weapons_lower", "Armor_lower", "Arrows_lower", "Helmets_lower", "Shields_lower"};
    const char* capitals[] = {"Weapons_capital", "Armor_capital", "Arrows_capital", "Helmets_capital",
                              "Shields_capital"};
    // An empty tab shows the plainest item of its kind, faded.
    static const std::array<engine::Sprite, 5> defaults = [] {
        // This runs once, on the first call, and turns each bare name into a path: the first
        // becomes "sprites/equipment/rustysword.svg".
        std::array<engine::Sprite, 5> sprites;
        const char* files[] = {"rustysword", "clothtunic", "reedarrows", "leathercap", "wickershield"};
        for (std::size_t k = 0; k < sprites.size(); ++k)
            sprites[k].path = std::string("sprites/equipment/") + files[k] + ".svg";
        return sprites;
    }();
    int i = 0;
    for (auto [name, category] : tabs) {
        engine::GameObject* tabObject = screen.Object(name);
        if (!tabObject) continue;
        auto* tab = tabObject->AddComponent<EquipmentCategoryInfo_BM>();
        tab->Category = category;
        tab->MainButton = tabObject->GetComponent<engine::Button>();
        tab->Image = screen.Get<engine::Image>(std::string(name) + "Icon");
        tab->Highlight = screen.Get<engine::Image>(std::string(name) + "Highlight");
        if (tab->Highlight) tab->Highlight->raycastTarget = false;
        if (tab->Image) tab->Image->raycastTarget = false;
        // AddBadge also hides the badge, so a tab starts without a mark until something reports
        // news for its category.
        tab->CategoryNotification = AddBadge(screen.Object(std::string(name) + "Badge"));
        tab->CategoryName = screen.Get<engine::Text>(std::string(name) + "Name");
        if (tab->CategoryName) tab->CategoryName->fontSize = 15;  // the tabs stand 75 apart
        // The tab keeps a pointer into the array. That is why the array is static: a local one
        // would be gone when this function returns, while the tabs live on with the window.
        tab->DefaultEquipmentSprite = &defaults[i];
        // White leaves the sprite's own colours alone; the alpha of 0.35 does the fading.
        tab->FadedColor = {1, 1, 1, 0.35f};
        tab->LocalisedNameCapital = capitals[i];
        // The counter moves on here, so this stays the last line of the pass that reads `i`; the
        // sprite and the capital name above need the same value.
        tab->LocalisedNameLower = names[i++];
        page->Categories.push_back(tab);
    }
    // Slots are numbered from 0 without gaps and the first missing number ends the list: with
    // ItemSlot0, ItemSlot1 and ItemSlot3 in the layout, two slots are bound. Adding the next
    // number to the layout is enough to get another slot.
    for (int s = 0; screen.objects().contains("ItemSlot" + std::to_string(s)); ++s) {
        const std::string slot = "ItemSlot" + std::to_string(s);
        auto* button = screen.Get<engine::Button>(slot);
        // An object of that name without a button ends the list as well, so each entry kept here
        // has a button to tap.
        if (!button) break;
        EquipmentSlot_BM entry;
        entry.Button = button;
        entry.Icon = screen.Get<engine::Image>(slot + "Icon");
        entry.EquippedMark = screen.Get<engine::Image>(slot + "Mark");
        entry.Badge = AddBadge(screen.Object(slot + "Badge"));
        // Icon and mark cover the slot's button and would otherwise catch its taps.
        for (engine::Image* image : {entry.Icon, entry.EquippedMark})
            if (image) image->raycastTarget = false;
        page->Slots.push_back(entry);
    }
    page->EquipmentListCaption = screen.Get<engine::Text>("ListCaption");
    // The highlight is one object shared by the slots rather than one per slot, so it needs its
    // own rectangle to be placed over the chosen one.
    if (engine::GameObject* highlight = screen.Object("SlotHighlight")) {
        page->SlotHighlighter = highlight->AddComponent<SlotHighlighter_BM>();
        page->SlotHighlighter->rt = highlight->GetComponent<engine::RectTransform>();
        page->SlotHighlighter->HighlightImage = highlight->GetComponent<engine::Image>();
        if (page->SlotHighlighter->HighlightImage) page->SlotHighlighter->HighlightImage->raycastTarget = false;
    }
    // The marker under the category row gets a mover of its own, with a run of 0.2 seconds.
    if (engine::GameObject* marker = screen.Object("CategoryMarker")) {
        page->CategoryHighlighter = marker->AddComponent<RectTransformMove>();
        page->CategoryHighlighter->rt = marker->GetComponent<engine::RectTransform>();
        page->CategoryHighlighter->Duration = 0.2f;
        // It starts where it was laid out, under the row.
        if (page->CategoryHighlighter->rt)
            page->CategoryHighlighter->From = page->CategoryHighlighter->To =
                page->CategoryHighlighter->rt->anchoredPosition;
        if (auto* image = marker->GetComponent<engine::Image>()) image->raycastTarget = false;
    }
    page->EquipmentImage1 = screen.Get<engine::Image>("ItemImage");
    page->EquipmentStats = object->AddComponent<EquipmentStatsGrouped>();
    page->EquipmentStats->EquipmentName = screen.Get<engine::Text>("ItemName");
    page->EquipmentStats->StatsLabelText = screen.Get<engine::Text>("ItemStatsLabels");
    page->EquipmentStats->StatsValuesText = screen.Get<engine::Text>("ItemStatsValues");
    page->BoostCardsBonusText = screen.Get<engine::Text>("ItemBonus");
    page->EquipButton = screen.Get<engine::Button>("EquipButton");
    page->EquipButtonText = screen.Get<engine::Text>("EquipCaption");
    page->UpgradeButton = screen.Get<engine::Button>("UpgradeButton");
    page->UpgradeButtonText = screen.Get<engine::Text>("UpgradeCaption");
    page->EquipNotification = AddBadge(screen.Object("EquipBadge"));
    page->UpgradeNotification = AddBadge(screen.Object("UpgradeBadge"));
    // The effect scales the upgrade button itself. Both axes take the same curve, so the button
    // grows evenly to 1.2 and ends at 1, its normal size.
    if (page->UpgradeButton) {
        page->InstantUpgradeEffect = page->UpgradeButton->gameObject().AddComponent<RectTransformScale>();
        page->InstantUpgradeEffect->rt = page->UpgradeButton->GetComponent<engine::RectTransform>();
        page->InstantUpgradeEffect->Duration = 0.35f;
        page->InstantUpgradeEffect->CurveX = page->InstantUpgradeEffect->CurveY =
            engine::AnimationCurve({{0, 1}, {0.4f, 1.2f}, {1, 1}});
    }
    // The sparks of an instant upgrade are attached to the item's picture, so they come from there
    // and not from the button.
    if (page->EquipmentImage1) {
        page->InstantUpgradePS = page->EquipmentImage1->gameObject().AddComponent<engine::ParticleEffect>();
        page->InstantUpgradePS->duration = 0.6f;
    }
    page->ResourcesCaption = screen.Get<engine::Text>("ResourcesCaption");
    // The rows are counted by their text object, ReqRow0Text, ReqRow1Text and on, until a number
    // is missing. A row's other parts are looked up without deciding whether it exists.
    for (int r = 0; screen.objects().contains("ReqRow" + std::to_string(r) + "Text"); ++r) {
        const std::string row = "ReqRow" + std::to_string(r);
        RequirementRow_BM entry;
        entry.Icon = screen.Get<engine::Image>(row + "Icon");
        entry.Text = screen.Get<engine::Text>(row + "Text");
        entry.Produce = screen.Get<engine::Button>(row + "Produce");
        entry.ProduceText = screen.Get<engine::Text>(row + "ProduceCaption");
        if (entry.Icon) entry.Icon->raycastTarget = false;
        page->RequirementRows.push_back(entry);
    }
    // An upgrade that takes time is ordered from the item's factory.
    PlayerInfoPart_2_BM::SetFactoryUpgrade(&PlayerInfoPart_2_BM::UpgradeInItsFactory);
    return page;
}

// The abilities page's factory upgrade: its button, badge and the held scrolls under it.
void BindFactoryUpgrade(const UiScreen& screen, PlayerInfoPart_3_BM& page) {
    // Fills the page passed in and creates no component for the upgrade as such; BindAbilitiesPage
    // calls it once the page exists.
    page.UpgradeButton = screen.Get<engine::Button>("StudyUpgradeButton");
    page.UpgradeButtonText = screen.Get<engine::Text>("StudyUpgradeCaption");
    page.UpgradableNotification = AddBadge(screen.Object("StudyUpgradeBadge"));
    if (auto* scrolls = screen.Get<engine::Text>("StudyScrolls")) {
        // The scrolls text is its own hint button, in the same way as the potion quantity on the
        // hero page.
        page.BlueprintsHintButton = scrolls->gameObject().AddComponent<HintButton>();
        page.BlueprintsHintButton->HintText = scrolls;
    }
}

// Attaches the abilities page's component, binds its artefact slots and detail texts, and gives it
// the two channels on which it reports a selected and an upgraded artefact. Returns null when the
// page is not in the layout.
PlayerInfoPart_3_BM* BindAbilitiesPage(const UiScreen& screen) {
    engine::GameObject* object = screen.Object("PageAbilities");
    if (!object) return nullptr;
    auto* page = object->AddComponent<PlayerInfoPart_3_BM>();
    page->rt = object->GetComponent<engine::RectTransform>();
    // The same gapless numbering as the item slots, except that a slot without a button is still
    // added, so an entry's index always equals its number in the layout.
    for (int s = 0; screen.objects().contains("ArtefactSlot" + std::to_string(s)); ++s) {
        const std::string slot = "ArtefactSlot" + std::to_string(s);
        ArtefactSlot_BM entry;
        entry.Button = screen.Get<engine::Button>(slot);
        entry.Icon = screen.Get<engine::Image>(slot + "Icon");
        entry.LevelText = screen.Get<engine::Text>(slot + "Level");
        entry.EquippedMark = screen.Get<engine::Image>(slot + "Mark");
        entry.Badge = AddBadge(screen.Object(slot + "Badge"));
        for (engine::Image* image : {entry.Icon, entry.EquippedMark})
            if (image) image->raycastTarget = false;
        page->AbilityMenuSlots.push_back(entry);
    }
    // Drawn over the slots, the highlight must not take the tap that selects one.
    page->Highlighter = screen.Get<engine::Image>("ArtefactHighlight");
    if (page->Highlighter) page->Highlighter->raycastTarget = false;
    page->AbilityName = screen.Get<engine::Text>("AbilityName");
    page->Description = screen.Get<engine::Text>("AbilityDescription");
    page->ActivateButton = screen.Get<engine::Button>("ActivateButton");
    page->ActivateButtonText = screen.Get<engine::Text>("ActivateCaption");
    page->InstantUpgradeButton = screen.Get<engine::Button>("InstantUpgradeButton");
    page->InstantUpgradeButtonText = screen.Get<engine::Text>("InstantUpgradeText");
    page->CurrencyImage = screen.Get<engine::Image>("InstantUpgradeIcon");
    page->InstantUpgradeNotification = AddBadge(screen.Object("InstantUpgradeBadge"));
    BindFactoryUpgrade(screen, *page);
    page->AbilityUpgradePS = object->AddComponent<engine::ParticleEffect>();
    page->AbilityUpgradePS->duration = 0.6f;
    // WireWindowBadges looks up these two channels under the same names. The names are the whole
    // link between the page and the badges, so a rename has to be made in both places.
    page->ArtefactSelectedEvent = Channel<ArtefactEvent>("ArtefactSelectedEvent");
    page->AbilityUpgradedEvent = Channel<ArtefactEvent>("HeroAbilityUpgradedEvent");
    return page;
}

// Makes one page tab out of a laid-out button. `part` is the page's index in the window's
// PlayerInfoParts, so the tabs and that array must keep the same order. Returns null when the
// button is absent.
HeroStatsCategory* BindTab(const UiScreen& screen, const std::string& name, int part, PlayerInfo_BM* window) {
    auto* button = screen.Get<engine::Button>(name);
    if (!button) return nullptr;
    auto* tab = button->gameObject().AddComponent<HeroStatsCategory>();
    tab->MainButton = button;
    // The tab's background is the image the button already uses as its target, so the two act on
    // one image.
    tab->BgrImage = button->targetGraphic;
    tab->PartIndex = part;
    tab->playerInfo = window;
    // The plain pointer is good for as long as the button can call it, because the tab sits on the
    // button's own object.
    button->onClick.push_back([tab] { tab->Tapped(false); });
    return tab;
}

// The open button over one hero: a small world canvas above its head.
void AddPlayerInfoButton(engine::Scene& scene, Character_BM& hero, CharacterEvent* channel, engine::Camera* camera) {
    // Being a child of the hero, the canvas moves along with it; the offset of 1.55 is measured in
    // the hero's own space.
    engine::GameObject* object = scene.CreateObject("PlayerInfoButtonCanvas", &hero.transform());
    object->transform().SetLocalPosition({0.0f, 1.55f, 0.0f});
    // Brings interface units down to world size: the 120 by 48 rectangle becomes 1.2 by 0.48 in
    // the hero's space.
    object->transform().SetLocalScale({0.01f, 0.01f, 1.0f});
    auto* rt = object->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {120.0f, 48.0f};
    auto* canvas = object->AddComponent<engine::Canvas>();
    // Lower than the hero window's 150, so an open window is drawn over the buttons.
    canvas->sortingOrder = 55;
    canvas->worldCamera = camera;
    // The button starts out of sight; building the scene must not show it before the menu does.
    canvas->SetEnabled(false);
    const UiScreen screen = UiScreen::Build(scene, &object->transform(), "hero_button");
    auto* info = object->AddComponent<PlayerInfoButton_BM>();
    info->PlayerInfoButtonCanvas = canvas;
    info->Button = screen.Get<engine::Button>("PlayerInfoButton");
    // The hero's badge rides on its open button: it shows in the menu only.
    if (CharacterTools_BM* tools = hero.CharacterTools)
        if (engine::GameObject* badge = screen.Object("HeroBadge")) {
            // One object carries both the badge and the hero's notification, and the hero's tools
            // get the link to it. A hero without tools has nothing to drive a badge, so none is
            // set up.
            auto* notification = badge->AddComponent<CharacterNotification_BM>();
            notification->Badge = AddBadge(badge);
            tools->Notification = notification;
        }
    // The heroes' buttons share this channel. The hero sent along with it tells the window whose
    // page to show.
    info->PlayerInfoEvent = channel;
    hero.PlayerInfoButton = info;
    // Comes last, once the canvas, the button and the channel it may rely on are in place.
    info->Initialize(&hero);
}

// The page tabs' badges and the stat badges follow what changes them; the heroes' menu badges
// follow what the window changed.
void WireWindowBadges(engine::Scene& scene, const UiScreen& screen, EventManager& events, PlayerInfo_BM& info) {
    // The main menu has to be built before this runs, since its notification manager is found by
    // the object's name. Without it no badges are wired, and the window still opens and works.
    engine::GameObject* menu = scene.Find("MainMenu");
    NofiticationManager* badges = menu ? menu->GetComponent<NofiticationManager>() : nullptr;
    if (!badges) return;
    badges->PlayerInfo = &info;
    // The pages are read by index, 0 for the hero and 1 for the equipment, so PlayerInfoParts must
    // be filled before this call. A page missing from the layout comes out of the cast as null.
    badges->PlayerInfoPart_1 = dynamic_cast<PlayerInfoPart_1_BM*>(info.PlayerInfoParts[0]);
    badges->PlayerInfoPart_2 = dynamic_cast<PlayerInfoPart_2_BM*>(info.PlayerInfoParts[1]);
    badges->PlayerInfoNotification_Part1 = AddBadge(screen.Object("TabHeroBadge"));
    badges->PlayerInfoNotification_Part2 = AddBadge(screen.Object("TabEquipmentBadge"));
    auto* potionDrunk = Channel<PotionEvent>("PotionDrunkEvent");
    // The page gets the very channel that is listened to below, so a potion drunk there reaches
    // the badges.
    if (badges->PlayerInfoPart_1) badges->PlayerInfoPart_1->PotionDrunkEvent = potionDrunk;
    // The wiring has the same shape throughout: the channel's entry in the event manager's
    // matching list, a new listener on it, then the call to make.
    EventManager::EntryFor(events.PotionEventsEntries, potionDrunk)
        .AddListener()
        .AddListener([badges](PotionValuable_BM* potion) { badges->PotionDrunk(potion); });
    EventManager::EntryFor(events.FactoryEventsEntries, Channel<FactoryEvent_BM>("ProductionStartedEvent"))
        .AddListener()
        .AddListener([badges](Factory_BM* factory) { badges->ProductionStarted(factory); });
    // Selecting an artefact and upgrading one lead to the same handler, so the badges are brought
    // up to date in the same way after either.
    EventManager::EntryFor(events.ArtefactEventsEntries, Channel<ArtefactEvent>("ArtefactSelectedEvent"))
        .AddListener()
        .AddListener([badges](Artefact* artefact) { badges->ArteactSlotSelected(artefact); });
    EventManager::EntryFor(events.ArtefactEventsEntries, Channel<ArtefactEvent>("HeroAbilityUpgradedEvent"))
        .AddListener()
        .AddListener([badges](Artefact* artefact) { badges->ArteactSlotSelected(artefact); });
    EventManager::EntryFor(events.AbilityEventsEntries, Channel<AbilityEvent>("AbilityUpgradedEvent"))
        .AddListener()
        .AddListener([badges](AbilityController_BM* ability) { badges->AbilityUpgraded(ability); });
    EventManager::EntryFor(events.GameEventsEntries, Channel<GameEvent>("AbilityDetailHiddenEvent"))
        .AddListener()
        .AddListener([badges] { badges->AbilityDetailHidden(); });
    // This channel and the hide channel below are read from the window, so BuildHeroWindow must
    // have set them by now. The channel carries the general character type, hence the cast to the
    // type the badges expect.
    EventManager::EntryFor(events.CharacterEventsEntries, info.PlayerInfoShowFinishedEvent)
        .AddListener()
        .AddListener([badges](CharacterControl* hero) { badges->PlayerInfoShown(dynamic_cast<Character_BM*>(hero)); });
    EventManager::EntryFor(events.GameEventsEntries, info.PlayerInfoHideInitEvent)
        .AddListener()
        .AddListener([badges] { badges->PlayerInfoHideInit(); });
}

// The factories' notices reach the window's pages while it is open, and claimed goods and a
// potion's new level reach the badges.
void WireFactoryNotices(EventManager& events, const Config_events* config, PlayerInfo_BM& info,
                        NofiticationManager* badges) {
    // Every notice is delivered whether or not the window is open; the listeners here do no
    // filtering, so the handlers they call have to cope with a closed window.
    PlayerInfo_BM* window = &info;
    const std::pair<const char*, std::function<void(Factory_BM*)>> notices[] = {
        {"ProductionStartedEvent", [window](Factory_BM* factory) { window->ProductionStarted(factory); }},
        {"ProductionFinishedEvent", [window](Factory_BM* factory) { window->ProductionFinished(factory); }},
        {"ProductsClaimedEvent", [window, badges](Factory_BM* factory) {
             // The window's pages are updated before the badges. The badges come from the main
             // menu and may be absent, so they are checked while the window is not.
             window->ProductsClaimed();
             if (badges) badges->ProductsClaimed(factory);
         }}};
    for (const auto& [name, notice] : notices)
        EventManager::EntryFor(events.FactoryEventsEntries, Channel<FactoryEvent_BM>(name)).AddListener().AddListener(notice);
    // This channel comes from the events configuration rather than from a lookup by name, so both
    // the configuration and the channel may be missing; the badges then simply do not hear of
    // potion upgrades.
    if (badges && config && config->PotionUpgradedEvent)
        EventManager::EntryFor(events.PotionEventsEntries, config->PotionUpgradedEvent)
            .AddListener()
            .AddListener([badges](PotionValuable_BM* potion) { badges->PotionUpgraded(potion); });
}

}  // namespace

// Works in a fixed order: lay out the window, bind its pages and tabs, set its channels, wire the
// listeners, then add the heroes' buttons. The main menu, its home tab and the heroes must already
// exist, as they are looked up here and not later. The event manager, the initialiser and the game
// manager are used unchecked and must not be null.
PlayerInfo_BM* BuildHeroWindow(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                               GameInitializer* initializer, GameManager* gameManager, engine::Camera* gameCamera) {
    engine::GameObject* root = scene.CreateObject("HeroWindow");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 150;
    auto* window = root->AddComponent<MenuWindow>();
    window->Canvas = canvas;
    window->CloseOnBackKey = true;
    auto* info = root->AddComponent<PlayerInfo_BM>();
    info->MenuWindow = window;
    // Lays out the window's objects under the root; everything below finds its parts in this
    // screen by name.
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "hero_window");
    SlidingWindow::Dress(screen, *root, *window);
    window->CloseButton = screen.Get<engine::Button>("CloseButton");
    // Closing goes through the hero window's own Hide, the same way out that the start of a level
    // takes further down.
    if (window->CloseButton) window->CloseButton->onClick.push_back([info] { info->Hide(); });
    // These three hooks hand control back from the general window to the hero window: before it
    // shows, after it has shown and after it has gone.
    window->RunBeforeShow.AddListener([info] { info->BeforeShowingWindow(); });
    window->RunAfterShow.AddListener([info] { info->AfterShow(); });
    window->RunAfterHide.AddListener([info] { info->AfterHide(); });
    // A language change while the window is open has to rewrite texts already on screen; a hidden
    // window is left as it is.
    root->AddComponent<LocalizationChangedListener>()->OnLocalizationChanged = [info] {
        if (info->IsShown()) info->RefreshUponShow();
    };

    // Both mask fields stand for the one rectangle through which the pages are seen.
    info->MaskingRT = RectOf(screen, "PageMask");
    info->MaskRT = info->MaskingRT;
    // The strip is moved as a whole, in a quarter of a second, so changing the page needs one
    // mover and not one per page.
    if (engine::GameObject* strip = screen.Object("PageStrip")) {
        info->ContentMoveScript = strip->AddComponent<RectTransformMove>();
        info->ContentMoveScript->rt = strip->GetComponent<engine::RectTransform>();
        info->ContentMoveScript->Duration = 0.25f;
    }
    // The position is the page number: 0 hero, 1 equipment, 2 abilities. The tabs below and
    // WireWindowBadges count on it, and an absent page leaves a null in its place so that the
    // others keep their numbers.
    info->PlayerInfoParts = {BindHeroPage(screen), BindEquipmentPage(screen), BindAbilitiesPage(screen)};
    info->HeroStatsCategories = {BindTab(screen, "TabHero", 0, info), BindTab(screen, "TabEquipment", 1, info),
                                 BindTab(screen, "TabAbilities", 2, info)};
    // The home tab puts its items away while the window is up.
    if (engine::GameObject* home = scene.Find("Tab3")) info->MenuMainButtonMain = home->GetComponent<MenuMainButton_3>();
    // The tab highlight slides between the tabs and lies over them, so it must not catch their
    // taps.
    if (engine::GameObject* highlight = screen.Object("TabHighlight")) {
        info->IndicatorHighlighted = highlight->AddComponent<RectTransformMove>();
        info->IndicatorHighlighted->rt = highlight->GetComponent<engine::RectTransform>();
        info->IndicatorHighlighted->Duration = 0.2f;
        info->IndicatorHighlightedImage = highlight->GetComponent<engine::Image>();
        if (info->IndicatorHighlightedImage) info->IndicatorHighlightedImage->raycastTarget = false;
    }
    // The sign is the step in pages: -1 for the left arrow, 1 for the right. It also decides which
    // of the window's two arrow fields receives the object.
    for (auto [name, direction, caption] : {std::tuple{"ArrowLeft", -1, "<"}, std::tuple{"ArrowRight", 1, ">"}}) {
        auto* arrow = screen.Get<engine::Button>(name);
        if (!arrow) continue;
        // The direction is copied into the callback under a new name, since the loop's variable is
        // gone by the time of a tap.
        arrow->onClick.push_back([info, d = direction] { info->ButtonTapped(d); });
        if (auto* text = screen.Get<engine::Text>(std::string(name) + "Caption")) text->text = caption;
        (direction < 0 ? info->ButtonLeftGO : info->ButtonRightGO) = &arrow->gameObject();
    }

    // These must be set before WireWindowBadges runs, because it listens to the first two through
    // the window's fields.
    info->PlayerInfoShowFinishedEvent = Channel<CharacterEvent>("PlayerInfoShowFinishedEvent");
    info->PlayerInfoHideInitEvent = Channel<GameEvent>("PlayerInfoHideInitEvent");
    info->PlayerInfoHiddenEvent = Channel<GameEvent>("PlayerInfoHiddenEvent");
    // One channel serves both ends: the listener below opens the window for the hero it is given,
    // and each hero's button receives the same channel further down.
    CharacterEvent* open = Channel<CharacterEvent>("PlayerInfoEvent");
    EventManager::EntryFor(eventManager->CharacterEventsEntries, open)
        .AddListener()
        .AddListener([info](CharacterControl* hero) { info->Show(dynamic_cast<Character_BM*>(hero)); });
    engine::GameObject* menu = scene.Find("MainMenu");
    NofiticationManager* badges = menu ? menu->GetComponent<NofiticationManager>() : nullptr;
    if (assets.events) {
        // Equipping and upgrading share one listener body; the flag beside each channel says which
        // of the window's handlers to call.
        for (auto [channel, equipped] : {std::pair{assets.events->EquipmentEquippedEvent, true},
                                         std::pair{assets.events->EquipmentUpgradedEvent, false}}) {
            // A channel the configuration does not provide is passed over, so the other one is
            // still wired.
            if (!channel) continue;
            EventManager::EntryFor(eventManager->EquipmentEventsEntries, channel)
                .AddListener()
                .AddListener([info, badges, e = equipped](EquipmentDefinition* item) {
                    if (e)
                        info->EquipmentEquipped(item);
                    else
                        info->EquipmentUpgraded(item);
                    // Runs for both channels: putting an item on can change what deserves a badge
                    // just as an upgrade can, so the badges get the same call.
                    if (badges) badges->EquipmentUpgraded(item);
                });
        }
    }
    // Stands after the pages and the window's channels are set, because it copies the first and
    // listens to the second.
    WireWindowBadges(scene, screen, *eventManager, *info);
    WireFactoryNotices(*eventManager, assets.events, *info, badges);
    // Leaving the menu for a level closes the window.
    EventManager::EntryFor(eventManager->GameStateEventsEntries, assets.newGameInit)
        .AddListener()
        .AddListener([info](GAME_STATE) {
            // A level may start with the window closed, and then there is nothing to hide.
            if (info->IsShown()) info->Hide();
        });

    if (auto* party = dynamic_cast<PlayersManager_BM*>(gameManager->PlayersManager)) {
        // Buttons go to the heroes in the party at this moment; empty places are skipped, and a
        // hero added to the list afterwards gets none from here.
        for (Character_BM* hero : party->HeroInstances)
            if (hero) AddPlayerInfoButton(scene, *hero, open, gameCamera);
        // The heroes' open buttons and the heroes' ability slots stand in the camp only:
        // another tab's screen puts them away and the camp's return brings them back. The
        // menu's opening is left to the heroes and the slots, which come out on their own.
        if (info->MenuMainButtonMain) {
            // Remembers whether a tab put the buttons away. It is shared because two callbacks use
            // the same flag long after this function has returned.
            auto awayByTab = std::make_shared<bool>(false);
            info->MenuMainButtonMain->OnContentShown = [party, awayByTab](bool shown) {
                // Tells a return from an opening. When the menu opens, `shown` is true and the
                // flag false, so nothing is done. Another tab then sends false: the flag is set
                // and the buttons go. Back in the camp, true finds the flag set, clears it and
                // brings the buttons back.
                if (shown && !*awayByTab) return;
                *awayByTab = !shown;
                party->SetInfoButtonsStatus(shown);
                // The abilities manager is looked up at each call and not kept, and the heroes'
                // buttons are switched even when there is none.
                if (AbilitiesManager* abilities = AbilitiesManager::instance) {
                    if (shown)
                        abilities->ShowMenuButtons();
                    else
                        abilities->HideMenuButtons();
                }
            };
            // A level started while the buttons were put away would leave the flag set, and the
            // menu's next opening would pass for a return from a tab. Clearing it here keeps that
            // opening to the heroes and the slots.
            EventManager::EntryFor(eventManager->GameStateEventsEntries, assets.newGameStart)
                .AddListener()
                .AddListener([awayByTab](GAME_STATE) { *awayByTab = false; });
        }
    }
    // The window is not initialised while the scene is being built; the call joins the game
    // initialiser's list and runs when that list does, by which time the wiring above is complete.
    initializer->Initializers.push_back([info] { info->Initialize(); });
    return info;
}
