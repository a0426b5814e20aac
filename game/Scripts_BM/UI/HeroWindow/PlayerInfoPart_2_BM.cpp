/*
 * Lists the gear a hero may use by category, and lets the player wear it, upgrade it and order the
 * resources an upgrade needs. Choosing a tab fills the slots, the slots pick an item, and
 * RefreshStats stores it as actualEquipment, which the buttons and requirement rows then read.
 * Initialize has to run first, since it gives the tabs their page and wires the buttons;
 * RefreshUponShow then places the tabs before it selects one. Upgrades that take no time are paid
 * and applied here, while timed ones go through one hook shared by all pages. Notices about
 * orders, claims, equipping and upgrades redraw the page only while WindowShown holds.
 */
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_2_BM.h"

#include <algorithm>
#include <array>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/EquipmentEvent.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Effects/ItemUpgradeEffect_BM.h"
#include "Scripts_BM/SharedAssets/ProduceItemEffectPool_BM.h"
#include "Scripts_BM/UI/ScreenPoint_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterTools_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Factories/FactoryStats_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Arrow_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Shield_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Wings_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/RectTransformScale.h"
#include "engine/render/ParticleEffect.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "Scripts_BM/UI/HeroWindow/EquipmentDetails_BM.h"
#include "Scripts_BM/UI/HeroWindow/HeroPayment_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfo_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// Switches the whole game object, so children such as a button's label go with it; SetEnabled,
// used elsewhere here, touches the one component.
void SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

// The hook lives in a function-local static, so it is built on first use and is the same for every
// page. It stays empty until SetFactoryUpgrade fills it, and callers test it before calling.
PlayerInfoPart_2_BM::FactoryUpgrade& FactoryUpgradeSlot() {
    static PlayerInfoPart_2_BM::FactoryUpgrade upgrade;
    return upgrade;
}

// The x places of the tabs, 75 units apart. They are handed out by RefreshCategories to shown tabs
// only.
constexpr std::array<float, 5> TabPlaces{-112.5f, -37.5f, 37.5f, 112.5f, 187.5f};

// An item counts as found from level 1 on, and only with an icon to draw; null counts as not
// found.
bool Found(const EquipmentDefinition_BM* item) { return item && item->Level() > 0 && item->Icon; }

// A grade above 0 shows its colour; 0 hides the badge.
void ShowGrade(::Notification* badge, int grade, bool immediately = false) {
    // Badges are optional. The immediately flag matters only when hiding; a shown grade ignores
    // it.
    if (!badge) return;
    if (grade > 0)
        badge->Show(Helpers_BM::ColorForNotifGrade(grade));
    else
        badge->Hide(immediately);
}

// A valuable a factory can make: it has a recipe (resources, or plastics at its level).
Valuable_BM* WithRecipe(IndexedItem* item) {
    // The cast also turns a null item into nullptr, so callers may pass a row's item unchecked.
    auto* valuable = dynamic_cast<Valuable_BM*>(item);
    if (!valuable) return nullptr;
    // The plastics are asked at the valuable's own level, not at the level of the equipment that
    // needs it.
    const bool plastics = valuable->RequiredPlastics && valuable->RequiredPlastics->Required(valuable->Level()) > 0;
    return valuable->ResourceRequirements.empty() && !plastics ? nullptr : valuable;
}

}  // namespace

// --- Category tab

bool EquipmentCategoryInfo_BM::IsAllowedForPlayer() const {
    // The tab depends on the page pointer set in Initialize; without a page, hero or tools the
    // category counts as not allowed. The equipped item is an output of the lookup that is not
    // needed here.
    const Character_BM* hero = page ? page->Player() : nullptr;
    if (!hero || !hero->CharacterTools) return false;
    EquipmentDefinition_BM* equipped = nullptr;
    return !hero->CharacterTools->GetAllowedEquipment(Category, equipped).empty();
}

// Returns whether the tab is shown. RefreshCategories moves on to the next place only on true, so
// a hidden tab leaves no gap in the row.
bool EquipmentCategoryInfo_BM::Refresh(bool withReset, engine::Vec2 posOffset) {
    if (!IsAllowedForPlayer()) {
        if (MainButton) MainButton->interactable = false;
        ShowGrade(CategoryNotification, 0, true);
        gameObject().SetActive(false);
        return false;
    }
    // The check above has already established that the page, its hero and the hero's tools are
    // present, so they are used directly from here on.
    EquipmentDefinition_BM* equipped = nullptr;
    const auto allowed = page->Player()->CharacterTools->GetAllowedEquipment(Category, equipped);
    bool anyFound = false;
    for (const EquipmentDefinition_BM* item : allowed) anyFound = anyFound || Found(item);
    // Allowed is not the same as found: a category whose items are all still at level 0 keeps its
    // tab, but the tab cannot be tapped.
    if (MainButton) MainButton->interactable = anyFound;
    if (Image) {
        // With nothing worn in this category the default sprite is drawn in the faded colour; a
        // worn item's icon is drawn in plain white, which leaves its own colours unchanged.
        Image->sprite = equipped ? equipped->Icon : DefaultEquipmentSprite;
        Image->color = equipped ? engine::Color{1, 1, 1, 1} : FadedColor;
    }
    RefreshName();
    if (withReset) ResetCategory(true);
    if (auto* rt = GetComponent<engine::RectTransform>()) rt->anchoredPosition = posOffset;
    gameObject().SetActive(true);
    return true;
}

void EquipmentCategoryInfo_BM::RefreshName() {
    // An empty localisation key leaves whatever text the label already has.
    if (CategoryName && !LocalisedNameCapital.empty()) CategoryName->text = LocalizationManager::Localize(LocalisedNameCapital);
}

void EquipmentCategoryInfo_BM::RefreshNotification(Character_BM* hero) {
    // Without a hero the grade is 0, which hides the badge instead of leaving an old one up.
    const int grade =
        hero && hero->CharacterTools ? hero->CharacterTools->CharacterNotificationEquipmentCategory(Category) : 0;
    ShowGrade(CategoryNotification, grade);
}

void EquipmentCategoryInfo_BM::ResetCategory(bool) {
    if (Highlight) Highlight->SetEnabled(false);
}

void EquipmentCategoryInfo_BM::HighlightCategory(bool) {
    if (Highlight) Highlight->SetEnabled(true);
}

// Tapping the tab already chosen does nothing; otherwise the list would be rebuilt and the
// player's chosen slot would jump back to the worn or first item.
void EquipmentCategoryInfo_BM::SelectCategory() {
    if (page && page->actualCategoryInfo != this) page->SelectCategory(this, false);
}

// --- Page

void PlayerInfoPart_2_BM::SetFactoryUpgrade(FactoryUpgrade upgrade) { FactoryUpgradeSlot() = std::move(upgrade); }

// False when no hook is set; otherwise the hook's own answer.
bool PlayerInfoPart_2_BM::StartUpgradeInFactory(EquipmentDefinition_BM& item) {
    return FactoryUpgradeSlot() && FactoryUpgradeSlot()(item);
}

// True means refused. The checks run from the broadest to the narrowest and stop at the first that
// fails, so messageKey names that one reason. The null check must come first, because the later
// ones use the factory.
bool PlayerInfoPart_2_BM::FactoryRefuses(EquipmentDefinition_BM& item, std::string& messageKey) {
    Factory_BM* factory = item.UpgradedInFactory();
    if (!factory) {
        messageKey = "Factory_error";
        return true;
    }
    if (!factory->Unlocked()) {
        messageKey = "Factory_locked";
        return true;
    }
    // Upgrades already ordered count as levels gained. With level 3, one in production and a
    // maximum of 5, the sum is 3 + 1 + 1 = 5 and the order passes; with two in production it is 6
    // and is refused.
    if (item.Level() + item.InProduction() + 1 > item.MaxLevel) {
        messageKey = "Equipment_maxxed";
        return true;
    }
    // A factory without stats skips the capacity check.
    if (factory->FactoryStats && !factory->FactoryStats->HasProductionCapacity(1, messageKey)) return true;
    bool hide = false;
    // The item has the last word and may write its own key. Its hide answer is dropped, since only
    // the button uses such a flag.
    return !item.xCanBeUpgraded(messageKey, hide);
}

// Asks FactoryRefuses again before ordering, which also ensures the factory used below is not
// null. The order is a single local entry passed as an array of length 1.
bool PlayerInfoPart_2_BM::UpgradeInItsFactory(EquipmentDefinition_BM& item) {
    std::string key;
    if (FactoryRefuses(item, key)) return false;
    ProcessedIndexedItem order(&item, 1);
    return item.UpgradedInFactory()->StartProduction(&order, 1, false);
}

// Meant to run once per page: the handlers are appended to onClick, so a second run would make one
// tap on the upgrade button call Upgrade twice.
void PlayerInfoPart_2_BM::Initialize(engine::Vec2 position, PlayerInfo_BM* window) {
    PlayerInfoPart_BM::Initialize(position, window);
    // Remembers where the marker stood at the start. SelectCategory takes its height from here and
    // only its x from the tab.
    if (CategoryHighlighter && CategoryHighlighter->rt) CategoryHighlighterPos = CategoryHighlighter->rt->anchoredPosition;
    for (EquipmentCategoryInfo_BM* tab : Categories) {
        if (!tab) continue;
        tab->page = this;
        tab->RefreshName();
        if (tab->MainButton) tab->MainButton->onClick.push_back([tab] { tab->SelectCategory(); });
    }
    // The index is captured by value, as the loop variable is gone by the time a slot is tapped.
    for (std::size_t i = 0; i < Slots.size(); ++i)
        if (Slots[i].Button) Slots[i].Button->onClick.push_back([this, i] { SelectEquipment(i); });
    if (EquipButton) EquipButton->onClick.push_back([this] { Equip(); });
    if (UpgradeButton) UpgradeButton->onClick.push_back([this] { Upgrade(); });
    for (std::size_t i = 0; i < RequirementRows.size(); ++i)
        if (RequirementRows[i].Produce) RequirementRows[i].Produce->onClick.push_back([this, i] { ProduceResource(i); });
}

// The tabs are placed before one is selected, because SelectCategory reads the tab's position to
// move the marker. A category chosen earlier is kept if this hero may use it; otherwise the first
// tab is taken.
void PlayerInfoPart_2_BM::RefreshUponShow(Character_BM* hero) {
    PlayerInfoPart_BM::RefreshUponShow(hero);
    RefreshCategories(true);
    if (!actualCategoryInfo || !actualCategoryInfo->IsAllowedForPlayer())
        actualCategoryInfo = Categories.empty() ? nullptr : Categories.front();
    SelectCategory(actualCategoryInfo, true);
    RefreshEquipmentCategoryNotifications(nullptr);
}

// Counts only shown tabs. With five tabs and the second hidden, the others stand at -112.5, -37.5,
// 37.5 and 112.5. Should there be more shown tabs than places, the extra ones share the last
// place.
void PlayerInfoPart_2_BM::RefreshCategories(bool withReset) {
    std::size_t place = 0;
    for (EquipmentCategoryInfo_BM* tab : Categories) {
        if (!tab) continue;
        const engine::Vec2 at{TabPlaces[std::min(place, TabPlaces.size() - 1)], 0.0f};
        if (tab->Refresh(withReset, at)) ++place;
    }
}

// The old tab is reset before the new one is highlighted, so choosing the same tab again, as
// RefreshUponShow can, still ends with it highlighted. A null tab clears the choice and empties
// the list.
void PlayerInfoPart_2_BM::SelectCategory(EquipmentCategoryInfo_BM* tab, bool immediately) {
    if (actualCategoryInfo) actualCategoryInfo->ResetCategory(immediately);
    actualCategoryInfo = tab;
    if (tab) tab->HighlightCategory(immediately);
    // The tabs stand in a row: the marker keeps its height and slides under the chosen one.
    const auto* place = tab ? tab->GetComponent<engine::RectTransform>() : nullptr;
    if (CategoryHighlighter && CategoryHighlighter->rt && place)
        CategoryHighlighter->GoCustom(CategoryHighlighter->rt->anchoredPosition,
                                      {place->anchoredPosition.x, CategoryHighlighterPos.y}, immediately, nullptr);
    RefreshEquipmentList(true);
}

// The found items of the chosen category, in the order the hero's tools give them. It is empty
// when there is no hero, no tools or no category.
std::vector<EquipmentDefinition_BM*> PlayerInfoPart_2_BM::ShownItems() const {
    std::vector<EquipmentDefinition_BM*> shown;
    if (!player || !player->CharacterTools || !actualCategoryInfo) return shown;
    EquipmentDefinition_BM* equipped = nullptr;
    for (EquipmentDefinition_BM* item :
         player->CharacterTools->GetAllowedEquipment(actualCategoryInfo->Category, equipped))
        if (Found(item)) shown.push_back(item);
    return shown;
}

// With rebuild the slots are refilled, which happens only through SelectCategory. Without it they
// keep their items, and just the worn marks, the selection and the badges are worked out again.
void PlayerInfoPart_2_BM::RefreshEquipmentList(bool rebuild) {
    if (rebuild) {
        const std::vector<EquipmentDefinition_BM*> items = ShownItems();
        for (std::size_t i = 0; i < Slots.size(); ++i) {
            EquipmentSlot_BM& slot = Slots[i];
            // Items beyond the number of slots are not shown, and slots beyond the number of items
            // are emptied and switched off.
            slot.Item = i < items.size() ? items[i] : nullptr;
            if (slot.Button) slot.Button->gameObject().SetActive(slot.Item != nullptr);
            if (slot.Icon) slot.Icon->sprite = slot.Item ? slot.Item->Icon : nullptr;
        }
    }
    // The slot count stands for "none chosen yet", since no slot has that index.
    std::size_t chosen = Slots.size();
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        EquipmentSlot_BM& slot = Slots[i];
        if (!slot.Item) continue;
        const bool worn = slot.Item->Equipped(player);
        if (slot.EquippedMark) slot.EquippedMark->SetEnabled(worn);
        // The first filled slot is taken, then a worn item overrides it. With slots 0 to 3 filled
        // and slot 2 worn, chosen becomes 0 and then 2; with nothing worn it stays 0.
        if (chosen == Slots.size() || worn) chosen = i;
    }
    // An empty category still has to go through RefreshStats, or the details of the previous
    // category's item would stay on the page.
    if (chosen < Slots.size())
        SelectEquipment(chosen);
    else
        RefreshStats(nullptr);
    const std::string category =
        actualCategoryInfo ? LocalizationManager::Localize(actualCategoryInfo->LocalisedNameLower) : std::string{};
    SetText(EquipmentListCaption, LocalizationManager::Localize("Available") + " " + category + ":");
    RefreshNotificationsEquipment();
}

// A worn item shows its own notification, and the others are cleared. Then the item of the highest
// class gets grade 2 if it is not worn. The comparison is strict, so on a tie the earlier slot
// wins: with classes 1, 3 and 3 and the first one worn, the second slot is marked.
void PlayerInfoPart_2_BM::RefreshNotificationsEquipment() {
    const EquipmentSlot_BM* best = nullptr;
    for (EquipmentSlot_BM& slot : Slots) {
        if (!slot.Badge || !slot.Item) continue;
        if (slot.Item->Equipped(player))
            ShowGrade(slot.Badge, slot.Item->Notification());
        else
            ShowGrade(slot.Badge, 0, true);
        if (!best || slot.Item->Class > best->Item->Class) best = &slot;
    }
    if (best && !best->Item->Equipped(player)) ShowGrade(best->Badge, 2);
}

// A null item gives NONE, which refreshes the tabs of all categories the hero may use; a known
// item refreshes its own category alone. Wings end the call early, so a wings tab is refreshed
// only by a NONE call.
void PlayerInfoPart_2_BM::RefreshEquipmentCategoryNotifications(const EquipmentDefinition* equipment) {
    const EQUIPMENT_CATEGORIES category = GetEquipmentCategory(equipment);
    if (category == EQUIPMENT_CATEGORIES::WINGS) return;
    for (EquipmentCategoryInfo_BM* tab : Categories)
        if (tab && (category == EQUIPMENT_CATEGORIES::NONE || tab->Category == category) && tab->IsAllowedForPlayer())
            tab->RefreshNotification(player);
}

// The highlighter is placed first, because RefreshStats hides it again when the slot holds no
// item.
void PlayerInfoPart_2_BM::SelectEquipment(std::size_t slot) {
    if (slot >= Slots.size()) return;
    if (SlotHighlighter && Slots[slot].Button)
        SlotHighlighter->Show(Slots[slot].Button->GetComponent<engine::RectTransform>());
    RefreshStats(Slots[slot].Item);
}

void PlayerInfoPart_2_BM::RefreshStats(EquipmentDefinition_BM* equipment) {
    // Has to be set before the refreshes at the end, which take no argument and read this field.
    actualEquipment = equipment;
    if (EquipmentImage1) {
        EquipmentImage1->SetEnabled(equipment != nullptr);
        if (equipment) EquipmentImage1->sprite = equipment->Icon;
    }
    if (EquipmentStats) EquipmentStats->Refresh(equipment, player);
    if (!equipment && SlotHighlighter) SlotHighlighter->Hide();
    if (BoostCardsBonusText) {
        BoostCardsBonusText->SetEnabled(equipment != nullptr);
        // An item without a boost property shows a bonus of 0 percent.
        const float percent = equipment && equipment->BoostProperty ? equipment->BoostProperty->BoostPercent() : 0.0f;
        BoostCardsBonusText->text = equipment ? "(" + LocalizationManager::Localize("Bonus_lower") + " " +
                                                    Helpers::NumberToString(percent, 0) + " %)"
                                              : std::string{};
    }
    // Both buttons are switched on before their own refresh runs, because RefreshUpgradeButton may
    // hide the upgrade button again.
    SetShown(EquipButton, equipment != nullptr);
    SetShown(UpgradeButton, equipment != nullptr);
    RefreshEquipButton();
    RefreshUpgradeButton();
    RefreshUpgradeRequirements();
}

void PlayerInfoPart_2_BM::RefreshEquipButton() {
    if (!EquipButton) return;
    const bool worn = actualEquipment && actualEquipment->Equipped(player);
    SetText(EquipButtonText, LocalizationManager::Localize(worn ? "Equipped" : "Equip"));
    // A worn item cannot be equipped a second time; the button then only states that it is worn.
    EquipButton->interactable = actualEquipment && !worn;
    if (!actualEquipment || worn) {
        ShowGrade(EquipNotification, 0, true);
        return;
    }
    // Grade 2 when it outclasses every other found item the hero may use here.
    int otherClass = -1;
    // The item itself is left out by its Index. The search starts at -1, so a lone item of class 0
    // still gets the badge, while a rival of equal class prevents it.
    for (const EquipmentDefinition_BM* item : ShownItems())
        if (item->Index != actualEquipment->Index) otherClass = std::max(otherClass, item->Class);
    ShowGrade(EquipNotification, actualEquipment->Class > otherClass ? 2 : 0);
}

void PlayerInfoPart_2_BM::RefreshUpgradeButton() {
    if (!UpgradeButton) return;
    // Cleared up front so that none of the early returns below leaves a badge from the previous
    // item.
    ShowGrade(UpgradeNotification, 0, true);
    if (!actualEquipment) {
        UpgradeButton->interactable = false;
        SetText(UpgradeButtonText, LocalizationManager::Localize("Upgrade"));
        return;
    }
    std::string key = "Upgrade";
    bool hide = false;
    // The item reports through all three: whether it can be upgraded, the text key for the reason
    // if not, and whether the button should be gone altogether.
    const bool possible = actualEquipment->CanBeInstantlyUpgraded(key, hide);
    if (hide) {
        SetShown(UpgradeButton, false);
        return;
    }
    if (possible) ShowGrade(UpgradeNotification, 1);
    // Needed although RefreshStats shows the button too: ProductionStarted calls this method
    // directly, when an earlier call may have hidden it.
    SetShown(UpgradeButton, true);
    // An upgrade that takes time is the factory's: the button offers it only when the factory
    // takes the order, and otherwise says why instead of doing nothing.
    if (possible && actualEquipment->TotalUpgradeTime() != 0) {
        std::string refusal = "Upgrade_in_factory";
        // FactoryRefuses is asked only when a hook is set and then writes its own reason. Without
        // a hook the key prepared above stays and becomes the button's text.
        const bool refused = !FactoryUpgradeSlot() || FactoryRefuses(*actualEquipment, refusal);
        UpgradeButton->interactable = !refused;
        SetText(UpgradeButtonText, LocalizationManager::Localize(refused ? refusal : "Upgrade"));
        return;
    }
    UpgradeButton->interactable = possible;
    SetText(UpgradeButtonText, LocalizationManager::Localize(possible ? "Upgrade" : key));
}

// Every row is cleared first, because the filling below touches only the rows it needs and a
// shorter list would otherwise leave old requirements standing.
void PlayerInfoPart_2_BM::RefreshUpgradeRequirements() {
    for (RequirementRow_BM& row : RequirementRows) {
        row.Item = nullptr;
        if (row.Icon) row.Icon->gameObject().SetActive(false);
        SetShown(row.Text, false);
        SetShown(row.Produce, false);
    }
    SetShown(ResourcesCaption, false);
    if (!actualEquipment) return;
    SetShown(ResourcesCaption, true);
    const int level = actualEquipment->Level();
    // At the maximum level there is no next price, so the caption says so and the rows stay
    // hidden.
    if (level >= actualEquipment->MaxLevel) {
        SetText(ResourcesCaption, LocalizationManager::Localize("Max_level_reached"));
        return;
    }
    SetText(ResourcesCaption, actualEquipment->ResourceRequirements.empty()
                                  ? std::string{}
                                  : LocalizationManager::Localize("Upgrade_requirements"));
    std::size_t next = 0;
    // Takes the next free row and returns it, or nullptr once the rows are used up; requirements
    // past that point are not displayed.
    auto fill = [&](IndexedItem* item, const std::string& text) -> RequirementRow_BM* {
        if (next >= RequirementRows.size()) return nullptr;
        RequirementRow_BM& row = RequirementRows[next++];
        row.Item = item;
        if (row.Icon) {
            row.Icon->gameObject().SetActive(true);
            row.Icon->sprite = item ? item->Icon : nullptr;
        }
        SetShown(row.Text, true);
        SetText(row.Text, text);
        return &row;
    };
    for (const ResourceRequirements& requirement : actualEquipment->ResourceRequirements) {
        // An entry without an item uses up no row.
        if (!requirement.IndexedItem) continue;
        RequirementRow_BM* row =
            fill(requirement.IndexedItem,
                 Helpers_BM::FormatValuableStat(requirement.Required(level), requirement.IndexedItem->Holding()));
        // Only a resource with a recipe gets a produce button. It is shown even when production is
        // not possible right now, but greyed out and with a different text.
        const Valuable_BM* recipe = WithRecipe(requirement.IndexedItem);
        if (!row || !recipe || !row->Produce) continue;
        std::string key;
        const bool producible = recipe->CanBeProduced(1, key);
        SetShown(row->Produce, true);
        row->Produce->interactable = producible;
        SetText(row->ProduceText, LocalizationManager::Localize(producible ? "Produce" : "Cannot_produce"));
    }
    // Plastics come after the resources, so they are the first to be dropped if the rows run out.
    // Their row has no produce button, and the amount held is looked up for the factory that
    // upgrades this item.
    const int plastics = actualEquipment->RequiredPlastics.Required(level);
    if (plastics > 0) {
        IndexedItem* plastic = Globals::Config_basic ? Globals::Config_basic->PlasticResource : nullptr;
        fill(plastic, Helpers_BM::FormatValuableStat(
                          plastics, Helpers_BM::PlasticsHolding(actualEquipment->UpgradedInFactory())));
    }
}

void PlayerInfoPart_2_BM::ProduceResource(std::size_t index) {
    if (index >= RequirementRows.size()) return;
    RequirementRow_BM& row = RequirementRows[index];
    auto* valuable = dynamic_cast<Valuable_BM*>(row.Item);
    if (!valuable || !valuable->ProcessedInFactory()) return;
    // The order is placed only when the flight lands, so the button is locked now to stop a second
    // tap from ordering twice. The next RefreshUpgradeRequirements unlocks it if production is
    // still possible.
    if (row.Produce) row.Produce->interactable = false;
    SetText(row.ProduceText, LocalizationManager::Localize("Cannot_produce"));
    ScreenPoint_BM from, to;
    const engine::GameObject* rowImage = row.Icon ? &row.Icon->gameObject() : nullptr;
    // Without a pool or a point on the screen to start from there is nothing to animate, and the
    // order is placed at once. The same happens below when the pool gives no flight.
    if (!ProduceItemEffectPool || !WorldPointOf(rowImage, from)) {
        StartProduction(valuable);
        return;
    }
    // The factories have no picture of their own in the menu: the item flies to where they
    // are reached, else straight up off the screen's top.
    if (!WorldPointOf(ProduceTarget, to)) to.world = {from.world.x, from.world.y + 6, 0};
    bool created = false;
    auto* entry = ProduceItemEffectPool->GetInstance(created);
    ProduceItemEffect_BM* flight = entry ? entry->ObjectInPool : nullptr;
    if (!flight) {
        StartProduction(valuable);
        return;
    }
    // Recorded before Go, so that a flight ending at once can still be removed by ProduceLanded
    // and leaves no stale pointer behind.
    produceFlights_.push_back(flight);
    // The flying icon takes the width of the row's icon, or 50 when it has no rect.
    const float size = row.Icon->GetComponent<engine::RectTransform>() ? row.Icon->GetComponent<engine::RectTransform>()->sizeDelta.x : 50.0f;
    flight->Go(false, ProcessedIndexedItem(valuable, 1), row.Icon->sprite, size, from.world, to.world,
               ProduceItemEffectPool, [this, flight, valuable](const ProcessedIndexedItem&) { ProduceLanded(flight, valuable); });
}

// The flight leaves the list before the order is placed, so nothing the order sets off still finds
// it there.
void PlayerInfoPart_2_BM::ProduceLanded(ProduceItemEffect_BM* flight, IndexedItem* item) {
    std::erase(produceFlights_, flight);
    StartProduction(item);
}

// A valuable goes to the factory that processes it, equipment to the one that upgrades it. Any
// other item, or null, has no factory and gives false. One piece is ordered per call.
bool PlayerInfoPart_2_BM::StartProduction(IndexedItem* item) {
    Factory_BM* factory = nullptr;
    if (auto* valuable = dynamic_cast<Valuable_BM*>(item))
        factory = valuable->ProcessedInFactory();
    else if (auto* equipment = dynamic_cast<EquipmentDefinition_BM*>(item))
        factory = equipment->UpgradedInFactory();
    if (!factory) return false;
    ProcessedIndexedItem order(item, 1);
    return factory->StartProduction(&order, 1, false);
}

void PlayerInfoPart_2_BM::Equip() {
    if (!actualEquipment || !player) return;
    player->Equip(actualEquipment, true);
    // The window forwards the equipped notice back here; without the channel refresh now.
    if (!Globals::Config_events || !Globals::Config_events->EquipmentEquippedEvent) EquipmentEquipped(actualEquipment);
}

// Returns true when the item was upgraded here or its order was accepted by the hook. The button
// is locked first, and the failing paths refresh it, so it is usable again only if the item still
// allows it.
bool PlayerInfoPart_2_BM::Upgrade() {
    EquipmentDefinition_BM* item = actualEquipment;
    if (!item) return false;
    if (UpgradeButton) UpgradeButton->interactable = false;
    std::string key;
    bool hide = false;
    // Asked again on the tap, because holdings or production may have changed since the button was
    // last drawn.
    if (!item->CanBeInstantlyUpgraded(key, hide)) {
        RefreshUpgradeButton();
        return false;
    }
    // A timed upgrade is not paid here; the hook takes the order, and the page is redrawn whether
    // or not it was accepted.
    if (item->TotalUpgradeTime() != 0) {
        const bool sent = StartUpgradeInFactory(*item);
        RefreshStats(item);
        return sent;
    }
    // The level is read before the upgrade raises it, so the price is that of the step being
    // bought. At level 3 the player pays the price listed for level 3.
    const int level = item->Level();
    const std::vector<ProcessedIndexedItem> price = HeroPayment_BM::PriceAt(item->ResourceRequirements, level);
    // Paying comes before upgrading, so a payment that fails leaves the item's level as it was.
    if (!HeroPayment_BM::Pay(price, key)) {
        RefreshStats(item);
        return false;
    }
    item->Upgrade(false, false);
    if (InstantUpgradeEffect) InstantUpgradeEffect->Go(true, nullptr);
    if (InstantUpgradePS) InstantUpgradePS->Play();
    // With the event channel present the page relies on the notice coming back; without it the
    // page is told directly. Doing both would refresh it and play the item's effect twice.
    if (Globals::Config_events && Globals::Config_events->EquipmentUpgradedEvent)
        Globals::Config_events->EquipmentUpgradedEvent->Raise(item);
    else
        EquipmentUpgraded(item);
    return true;
}

// Null and types not listed here both give NONE, which RefreshEquipmentCategoryNotifications reads
// as "all categories".
EQUIPMENT_CATEGORIES PlayerInfoPart_2_BM::GetEquipmentCategory(const EquipmentDefinition* equipment) {
    if (!equipment) return EQUIPMENT_CATEGORIES::NONE;
    if (dynamic_cast<const Weapon_BM*>(equipment)) return EQUIPMENT_CATEGORIES::WEAPON;
    if (dynamic_cast<const Armor_BM*>(equipment)) return EQUIPMENT_CATEGORIES::ARMOR;
    if (dynamic_cast<const Shield_BM*>(equipment)) return EQUIPMENT_CATEGORIES::SHIELD;
    if (dynamic_cast<const Helmet_BM*>(equipment)) return EQUIPMENT_CATEGORIES::HELMET;
    if (dynamic_cast<const Arrow_BM*>(equipment)) return EQUIPMENT_CATEGORIES::ARROW;
    if (dynamic_cast<const Wings_BM*>(equipment)) return EQUIPMENT_CATEGORIES::WINGS;
    return EQUIPMENT_CATEGORIES::NONE;
}

void PlayerInfoPart_2_BM::NavigationButtonTapped(int page) {
    if (page == 1) SetTitleText();
}

void PlayerInfoPart_2_BM::SetTitleText() {
    if (PlayerInfo && PlayerInfo->MenuWindow) PlayerInfo->MenuWindow->SetTitleText(LocalizationManager::Localize("Equipment"));
}

// The loop runs over a copy of the list, because a flight that finishes calls ProduceLanded, which
// erases it from produceFlights_ and would invalidate the iteration.
void PlayerInfoPart_2_BM::Hide() {
    // A closed window loses no production: what is still flying lands now.
    for (ProduceItemEffect_BM* flight : std::vector<ProduceItemEffect_BM*>(produceFlights_))
        if (flight) flight->Finish();
    produceFlights_.clear();
    if (ItemUpgradeEffect && ItemUpgradeEffect->enabled()) ItemUpgradeEffect->Finish();
    ShowGrade(EquipNotification, 0, true);
    ShowGrade(UpgradeNotification, 0, true);
    for (EquipmentSlot_BM& slot : Slots) {
        if (slot.EquippedMark) slot.EquippedMark->SetEnabled(false);
        ShowGrade(slot.Badge, 0, true);
    }
}

// An order can change holdings and what may still be upgraded, but not which item is shown, so
// only the requirements, the upgrade button and the badges are redrawn.
void PlayerInfoPart_2_BM::ProductionStarted() {
    if (!WindowShown()) return;
    RefreshUpgradeRequirements();
    RefreshUpgradeButton();
    RefreshNotificationsEquipment();
    RefreshEquipmentCategoryNotifications(actualEquipment);
}

void PlayerInfoPart_2_BM::ProductsClaimed() {
    if (!WindowShown()) return;
    // Claimed products can alter both the level and the amounts held, so the details are redrawn
    // in full, yet only if an item is chosen.
    if (actualEquipment) RefreshStats(actualEquipment);
    RefreshCategories(false);
    RefreshEquipmentCategoryNotifications(nullptr);
    RefreshNotificationsEquipment();
}

void PlayerInfoPart_2_BM::EquipmentEquipped(EquipmentDefinition*) {
    if (!WindowShown()) return;
    // The slots keep their items, but the selection moves to the item now worn.
    RefreshEquipmentList(false);
    RefreshCategories(false);
    RefreshEquipmentCategoryNotifications(nullptr);
}

void PlayerInfoPart_2_BM::EquipmentUpgraded(EquipmentDefinition* equipment) {
    if (!WindowShown()) return;
    // Redraws the item on show, not the one passed in: a factory may deliver a different item
    // while this one is being looked at, and the selection must not change for that.
    RefreshStats(actualEquipment);
    // The item on show pops when it gains a level, paid here or claimed from its factory.
    if (ItemUpgradeEffect && equipment && equipment == actualEquipment) ItemUpgradeEffect->Go(nullptr);
    RefreshCategories(false);
    RefreshNotificationsEquipment();
    RefreshEquipmentCategoryNotifications(nullptr);
}
