/*
 * Runs the hero window's first page: name, avatar, level, potion count and the two rows that raise
 * strength and constitution. RefreshStats picks the hero's potion and then refreshes the rows,
 * which read it back from the page. A raise by resource pays inside IncreaseStat. A raise by
 * potion goes from the row to the page's DrinkPotion, which pays, lets the icon fly, and calls
 * IncreaseStat without a second payment when it lands. Both ways write the new value to the game
 * record, save it, recalculate the hero and refresh the page.
 */
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_1_BM.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/Stats/PlayerStats_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/UI/HeroWindow/HeroPayment_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfo_BM.h"
#include "Scripts_BM/SharedAssets/MoveUIAcrossScreenPool_BM.h"
#include "Scripts_BM/UI/ScreenPoint_BM.h"
#include "Scripts/UI/Fader.h"
#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#include "Scripts_BM/Characters/Definition/BodyPartRenderer_BM.h"
#include "engine/render/SpriteRenderer.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "Scripts/SharedAssets/Events/PotionEvent.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts_BM/UI/HeroWindow/StatDisplays_BM.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts_BM/Factories/Factory_BM.h"

namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// Measured once at Initialize and handed to later icon fits as the size to fill, so the fits share
// one starting width. A missing image or rect gives 0.
float WidthOf(const engine::Image* image) {
    const auto* rt = image ? image->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->sizeDelta.x : 0.0f;
}

const ResourceRequirements* StatResource() {
    return Globals_BM::Config_factories_BM ? Globals_BM::Config_factories_BM->HeroStatRequiredResource : nullptr;
}

void SetActive(engine::Component* part, bool active) {
    if (part) part->gameObject().SetActive(active);
}

// A raise the hero can pay now wears the strongest badge; one it cannot goes at once.
void ShowRaiseBadge(::Notification* badge, bool raisable) {
    if (!badge) return;
    if (raisable)
        badge->Show(Helpers_BM::ColorForNotifGrade(3));
    else
        badge->Hide(true);
}
}  // namespace

// --- Raise row

void InstantHeroStat::Initialize(PlayerInfoPart_1_BM* page) {
    playerInfoPart = page;
    const bool strength = StatType == STATS_TYPE::STRENGTH;
    SetText(TitleText, LocalizationManager::Localize(strength ? "Strength" : "Constitution"));
    SetText(DescText, LocalizationManager::Localize(strength ? "Strength_desc" : "Constitution_desc"));
    potionImageSize = WidthOf(PotionImage);
    statIconImageSize = WidthOf(RaiseStatIcon);
    // Handlers are added without clearing the list, so a row is initialized once; a second run
    // would make one tap buy two points.
    if (RaiseStatButton) RaiseStatButton->onClick.push_back([this] { IncreaseStat(true); });
    if (RaiseStatButtonPotion) RaiseStatButtonPotion->onClick.push_back([this] { DrinkPotion(); });
}

float InstantHeroStat::GetstatValue() const {
    const PlayerStats_BM* stats = playerInfoPart ? playerInfoPart->PlayerStats : nullptr;
    if (!stats) return 0.0f;
    switch (StatType) {
        case STATS_TYPE::STRENGTH: return stats->STRENGTH();
        case STATS_TYPE::CONSTITUTION: return stats->CONSTITUTION();
        default: return 0.0f;
    }
}

int InstantHeroStat::RequiredForNextPoint() const {
    const ResourceRequirements* r = StatResource();
    // The price depends on the whole part of the present value: at 7.9 it is Required(7). Without
    // the config it is 0, which is why callers also test that the resource exists.
    return r ? r->Required(static_cast<int>(GetstatValue())) : 0;
}

void InstantHeroStat::Refresh(Character_BM* hero) {
    actualHero = hero;
    const float percent = BoostProperty ? BoostProperty->BoostPercent() : 0.0f;
    const float coef = BoostProperty ? BoostProperty->BoostCoef() : 1.0f;
    // The boost changes only what is shown. A stat of 12 with a coefficient of 1.5 reads as 18,
    // while the next point is still priced at 12.
    std::string value = Helpers::NumberToString(coef * GetstatValue(), 1);
    // The number is shown with a point even when the formatted text uses a comma.
    for (char& c : value)
        if (c == ',') c = '.';
    SetText(TitleValue, value);
    SetText(BonusValue, LocalizationManager::Localize("Bonus_lower") + " " + Helpers::NumberToString(percent, 0) + " %");
    RefreshButtonsStats();
}

void InstantHeroStat::RefreshButtonsStats() {
    const ResourceRequirements* r = StatResource();
    const int required = RequiredForNextPoint();
    const int holding = r && r->IndexedItem ? r->IndexedItem->Holding() : 0;
    SetText(RaiseStatText, Helpers_BM::FormatValuableStat(required, holding));
    if (RaiseStatIcon && r && r->IndexedItem)
        Helpers::FitSpriteToImage(r->IndexedItem->Icon, RaiseStatIcon, statIconImageSize);
    // The resource itself is tested as well as the amounts: with no config both amounts are 0, and
    // 0 >= 0 alone would switch the button on.
    const bool raisable = r && r->IndexedItem && holding >= required &&
                          (StatType == STATS_TYPE::STRENGTH || StatType == STATS_TYPE::CONSTITUTION);
    if (RaiseStatButton) RaiseStatButton->interactable = raisable;
    ShowRaiseBadge(StatRaiseNotification, raisable);

    // The potion comes from the page, so the page must have chosen it before this runs;
    // RefreshStats keeps that order.
    const PotionValuable_BM* potion = playerInfoPart ? playerInfoPart->actualPotion : nullptr;
    if (PotionImage) {
        if (potion)
            Helpers::FitSpriteToImage(potion->Icon, PotionImage, potionImageSize);
        else
            PotionImage->SetEnabled(false);
    }
    SetText(RaiseStatPotionText, Helpers_BM::FormatValuableStat(1, potion ? potion->Holding() : 0));
    const bool byPotion = CanStatBeRaisedByPotion();
    if (RaiseStatButtonPotion) RaiseStatButtonPotion->interactable = byPotion;
    ShowRaiseBadge(PotionRaiseNotification, byPotion);
}

bool InstantHeroStat::CanStatBeRaisedByPotion() const {
    const PotionValuable_BM* potion = playerInfoPart ? playerInfoPart->actualPotion : nullptr;
    return potion && potion->Holding() >= 1;
}

bool InstantHeroStat::ConsumeResources(float stat) {
    const ResourceRequirements* r = StatResource();
    // A missing resource refuses the raise instead of making it free.
    if (!r || !r->IndexedItem) return false;
    std::string reason;
    return HeroPayment_BM::Pay({{r->IndexedItem, r->Required(static_cast<int>(stat))}}, reason);
}

// Adds one point and returns whether it was given. Everything that can refuse comes before the
// first write, so a false result leaves the stat as it was. Pass false for consumeResources only
// when the point is already paid for, as a landed potion is.
bool InstantHeroStat::IncreaseStat(bool consumeResources) {
    const int slot = playerInfoPart ? playerInfoPart->HeroIndex() - 1 : -1;
    GameStats* record = Globals::GameStats;
    const bool known = StatType == STATS_TYPE::STRENGTH || StatType == STATS_TYPE::CONSTITUTION;
    if (!record || slot < 0 || !known) return false;
    // Read once before anything changes, since this one value sets both the price and the new
    // total.
    const float v = GetstatValue();
    if (consumeResources && !ConsumeResources(v)) {
        // A refused payment may mean the row showed an old holding, so the page is drawn again.
        if (playerInfoPart) playerInfoPart->RefreshStats();
        return false;
    }
    std::vector<int>& values =
        StatType == STATS_TYPE::STRENGTH ? record->PlayersSTRENGTH : record->PlayersCONSTITUTION;
    // Heroes missing from the record start at 1: with two entries and slot 3 the list grows to
    // four, and the two new ones hold 1 until set.
    if (static_cast<int>(values.size()) <= slot) values.resize(static_cast<std::size_t>(slot) + 1, 1);
    values[static_cast<std::size_t>(slot)] = static_cast<int>(v) + 1;
    PlayerStats_BM* stats = playerInfoPart->PlayerStats;
    if (StatType == STATS_TYPE::STRENGTH) {
        // The lists count from 0 but the save calls count heroes from 1, so slot 2 is saved as
        // entry 3.
        record->SavePlayersSTRENGTHEntry(slot + 1, true);
        if (stats) stats->IncreasedStrength();
    } else {
        record->SavePlayersCONSTITUTIONEntry(slot + 1, true);
        if (stats) stats->IncreasedConstitution();
    }
    // More constitution is more health: the hero keeps its share of it, as when it puts on
    // an item that raises health.
    Character_BM* hero = playerInfoPart->Player();
    if (hero && hero->Target && hero->CharacterStats && hero->Target->FullHealth() > 0.0f) {
        // The share is taken before the target is refreshed. At 50 of 100 health the ratio is 0.5,
        // and a new full health of 120 gives 60. The test above keeps a full health of 0 out of
        // the division.
        const float ratio = hero->Target->ActualHealth() / hero->Target->FullHealth();
        // Must be read after the stats were told of the raise, so that the new point can count.
        const float full = hero->CharacterStats->TotalHealthPoints();
        hero->Target->RefreshBasicStats(full, ratio * full);
    }
    if (hero) hero->RefreshStats();
    playerInfoPart->RefreshStats();
    return true;
}

void InstantHeroStat::DrinkPotion() {
    if (playerInfoPart) playerInfoPart->DrinkPotion(this);
}

// --- Grouped stats

void StatsInfoGrouped::Refresh(Character_BM* hero, bool) {
    // Without a hero or its stats the texts keep what they last showed.
    if (!hero || !hero->CharacterStats) return;
    std::string labels, values;
    hero->CharacterStats->GetStatsDescription(labels, values);
    SetText(StatsLabelText1, labels);
    SetText(StatsValuesText1, values);
    SetText(LevelCaption, LocalizationManager::Localize("Level_capital"));
    SetText(LevelValue, Helpers::NumberToString(hero->CharacterStats->LEVEL(), 0));
}

// --- Page

void PlayerInfoPart_1_BM::Initialize(engine::Vec2 position, PlayerInfo_BM* window) {
    PlayerInfoPart_BM::Initialize(position, window);
    potionImageSize = WidthOf(PotionImage);
    if (HeroStatCON) HeroStatCON->Initialize(this);
    if (HeroStatSTR) HeroStatSTR->Initialize(this);
    if (LevelStat) LevelStat->Initialize(this);
    // Room for markup the player may type; what is stored is capped after it goes.
    if (NameInputField) NameInputField->characterLimit = 4 * NameLengthLimit;
    if (RenameButton) RenameButton->onClick.push_back([this] { RenamePLayer(); });
    if (SaveNameButton) SaveNameButton->onClick.push_back([this] { SavePLayersName(); });
    if (AvatarRoot) AvatarRoot->SetActive(false);
}

// Heroes count from 1 and 0 means no hero. Callers subtract 1 to get a list slot, so no hero
// becomes -1, which they reject.
int PlayerInfoPart_1_BM::HeroIndex() const { return player ? player->Index() : 0; }

void PlayerInfoPart_1_BM::RefreshUponShow(Character_BM* hero) {
    PlayerInfoPart_BM::RefreshUponShow(hero);
    RefreshPlayerDetail();
    RefreshStats();
    // The avatar root is switched apart from the rest of the page, so it is turned on only while
    // page 0 is the open one.
    if (AvatarRoot && PlayerInfo && PlayerInfo->ActualPart() == 0) AvatarRoot->SetActive(true);
}

void PlayerInfoPart_1_BM::Hide() {
    // A potion still in the air lands now: it is paid, so its point is given.
    LandPotion();
    if (AvatarRoot) AvatarRoot->SetActive(false);
}

void PlayerInfoPart_1_BM::RefreshPlayerDetail() {
    RefreshPlayerName();
    // Any refresh of the details ends name editing, and text typed but not saved is dropped.
    SetPlayersNameStatus(false);
    if (StatsInfoGrouped) StatsInfoGrouped->Refresh(player, false);
    RefreshAvatar();
}

void PlayerInfoPart_1_BM::RefreshAvatar() {
    const CharacterBuilder_BM* rig = player ? player->CharacterBuilder : nullptr;
    // Image i of the avatar is drawn from part i, so this order must match the order of the images
    // in Avatar. Without a rig all parts are null and the loop below switches the images off.
    const std::array<BodyPartRenderer_BM*, 9> parts =
        rig ? std::array<BodyPartRenderer_BM*, 9>{rig->bodyPartHead,      rig->bodyPartEyeNormal, rig->bodyPartBody,
                                                  rig->bodyPartLeg0,      rig->bodyPartLeg1,      rig->bodyPartArmFront,
                                                  rig->bodyPartArmBack,   rig->bodyPartGloveFront, rig->bodyPartGloveBack}
            : std::array<BodyPartRenderer_BM*, 9>{};
    const engine::Transform* origin = rig ? rig->ScaleTransform : nullptr;
    for (std::size_t i = 0; i < Avatar.size(); ++i) {
        engine::Image* image = Avatar[i];
        if (!image) continue;
        const BodyPartRenderer_BM* part = parts[i];
        const engine::SpriteRenderer* renderer = part ? part->SpriteRenderer : nullptr;
        // A renderer that is not visible counts as having no sprite, so parts hidden on the hero
        // are hidden here too.
        const engine::Sprite* sprite = renderer && renderer->visible ? renderer->sprite : nullptr;
        image->sprite = sprite;
        image->SetEnabled(sprite != nullptr && origin != nullptr);
        if (!sprite || !origin) continue;
        // The part's place and size in the rig's own space, its scale and facing taken out.
        const engine::Vec3 local = origin->InverseTransformPoint(part->transform().position());
        const engine::Vec3 scale = part->transform().lossyScale();
        const engine::Vec3 rigScale = origin->lossyScale();
        // Dividing by the rig's scale gives the part's own: 3 on a rig scaled to 2 is 1.5. The
        // absolute value drops mirroring, so a hero facing the other way still gets a positive
        // size. A rig scale of 0 falls back to 1.
        const float sx = rigScale.x != 0.0f ? std::abs(scale.x / rigScale.x) : 1.0f;
        const float sy = rigScale.y != 0.0f ? std::abs(scale.y / rigScale.y) : 1.0f;
        if (auto* rt = image->GetComponent<engine::RectTransform>()) {
            rt->anchoredPosition = {local.x * AvatarPixelsPerUnit, local.y * AvatarPixelsPerUnit};
            // World units become pixels: a sprite 0.5 wide with a scale of 2, at 100 pixels per
            // unit, is 100 wide.
            rt->sizeDelta = {sprite->size.x * sx * AvatarPixelsPerUnit, sprite->size.y * sy * AvatarPixelsPerUnit};
        }
        // The rig's own turn is subtracted, leaving the part's angle within the hero.
        image->transform().SetLocalRotation(part->transform().rotation() - origin->rotation());
    }
}

void PlayerInfoPart_1_BM::RefreshStats() {
    const CharacterDefinition_BM* definition = player ? player->ActualDefinition() : nullptr;
    // Chosen before the rows are refreshed, because they read it for their icon, count and button.
    // It is null without a hero or definition, and the potion parts then show nothing held.
    actualPotion = definition ? definition->StatsPotion : nullptr;
    if (HeroStatCON) HeroStatCON->Refresh(player);
    if (HeroStatSTR) HeroStatSTR->Refresh(player);
    if (PotionImage) {
        PotionImage->SetEnabled(actualPotion != nullptr);
        if (actualPotion) Helpers::FitSpriteToImage(actualPotion->Icon, PotionImage, potionImageSize);
    }
    const std::string held = Helpers::NumberToString(actualPotion ? actualPotion->Holding() : 0);
    SetText(PotionQuantityText, held);
    if (PotionQuantityHintButton) PotionQuantityHintButton->SetHintText(held);
    if (PotionStats) PotionStats->Refresh(actualPotion);
    RefreshLevelStat();
    RefreshStatsNotification();
    if (StatsInfoGrouped) StatsInfoGrouped->Refresh(player, false);
}

// Compares the level and subpoints with those last shown, to decide whether the bars should move.
// The final Refresh runs either way, so the row ends on the current numbers.
void PlayerInfoPart_1_BM::RefreshLevelStat() {
    if (!LevelStat || !player || !PlayerStats) return;
    const int level = static_cast<int>(PlayerStats->LEVEL());
    const int slot = HeroIndex() - 1;
    const GameStats* record = Globals::GameStats;
    // A record too short for this hero, or none at all, reads as 0 subpoints.
    const int subpoints = record && slot >= 0 && slot < static_cast<int>(record->SubpointsLEVEL.size())
                              ? record->SubpointsLEVEL[static_cast<std::size_t>(slot)]
                              : 0;
    const Calculations* calculations = Globals::Config_basic ? Globals::Config_basic->Calculations : nullptr;
    // Kept at 1 or more, so the row is never given a requirement of 0, even when there are no
    // calculations to ask.
    const int required = std::max(1, calculations ? calculations->SubpointsRequiredLevel(static_cast<float>(level)) : 1);
    // Progress is animated only against the same hero. On the first show, or after a change of
    // hero, the old numbers belong to someone else and the row is simply set.
    const bool sameHero = levelStatHero_ == player && levelShown_ >= 0;
    const bool rose = sameHero && level > levelShown_;
    if (sameHero && (rose || subpoints != levelSubpointsShown_)) {
        // The bars start from what they show and run to the new share of the new requirement.
        LevelStat->RequiredSubpoints = required;
        LevelStat->InitRefreshFillers(rose, subpoints);
        // The callback holds the row rather than the page. It is passed only when the level rose;
        // going from 30 to 40 subpoints within a level moves the bars without the effect.
        PlayerMenuStat_BM* row = LevelStat;
        LevelStat->RefreshFillers(rose, subpoints, rose ? GeneralCallback([row] { row->PlayEffect(); }) : GeneralCallback{});
    }
    // Nothing spends experience on a level, so the row's button stays off.
    LevelStat->Refresh(player, "Level_capital", level, subpoints, required, nullptr, nullptr, false);
    // Stored last, since the comparison above needs the old values. The next refresh measures from
    // here, so the same gain is not animated twice.
    levelStatHero_ = player;
    levelShown_ = level;
    levelSubpointsShown_ = subpoints;
}

// Updates prices, buttons and badges only, leaving the shown stat values alone.
void PlayerInfoPart_1_BM::RefreshStatsNotification() {
    if (HeroStatCON) HeroStatCON->RefreshButtonsStats();
    if (HeroStatSTR) HeroStatSTR->RefreshButtonsStats();
}

void PlayerInfoPart_1_BM::RefreshPlayerName() {
    const std::string name = PlayersManager_BM::GetPlayerName(HeroIndex());
    // The title belongs to the whole window, so the name goes there only while this page is open.
    if (PlayerInfo && PlayerInfo->ActualPart() == 0 && PlayerInfo->MenuWindow)
        PlayerInfo->MenuWindow->SetTitleText(name);
    SetText(PlayersNameText, name);
}

// The name with its rename button and the input with its save button trade places, so one pair is
// active at a time. Focus comes after activation, as the field was off until then.
void PlayerInfoPart_1_BM::SetPlayersNameStatus(bool edited) {
    SetActive(PlayersNameText, !edited);
    SetActive(RenameButton, !edited);
    SetActive(NameInputField, edited);
    SetActive(SaveNameButton, edited);
    if (edited && NameInputField) NameInputField->ActivateInputField();
}

void PlayerInfoPart_1_BM::RenamePLayer() {
    if (NameInputField) NameInputField->SetText(PlayersNameText ? PlayersNameText->text : std::string{});
    SetPlayersNameStatus(true);
}

// Drops markup, then outer blanks, then cuts to the limit, in that order so that neither uses up
// the allowed length. "<b> Ann </b>" becomes "Ann". A "<" that is never closed drops all that
// follows, so "Ann<3" is also "Ann", while a lone ">" stays.
std::string PlayerInfoPart_1_BM::CleanName(const std::string& typed) {
    std::string plain;
    bool inTag = false;
    for (char c : typed) {
        if (c == '<') inTag = true;
        if (!inTag) plain += c;
        // Tested after the append, so the closing bracket is still inside the tag and is dropped
        // with it.
        if (c == '>') inTag = false;
    }
    const auto first = plain.find_first_not_of(" \t\r\n");
    // Nothing but blanks gives an empty name, which SavePLayersName takes as no change.
    if (first == std::string::npos) return {};
    plain = plain.substr(first, plain.find_last_not_of(" \t\r\n") - first + 1);
    std::string capped;
    engine::AppendUtf8(capped, plain, NameLengthLimit);
    return capped;
}

void PlayerInfoPart_1_BM::SavePLayersName() {
    const std::string name = CleanName(NameInputField ? NameInputField->text : std::string{});
    const int slot = HeroIndex() - 1;
    if (NameInputField && NameInputField->isFocused()) NameInputField->DeactivateInputField();
    // With an empty name, no hero or no record the old name stays; editing closes in every case.
    if (!name.empty() && slot >= 0 && Globals::GameStats) {
        auto& names = Globals::GameStats->PlayersNames;
        // Slots added on the way to this hero get empty names.
        if (static_cast<int>(names.size()) <= slot) names.resize(static_cast<std::size_t>(slot) + 1);
        names[static_cast<std::size_t>(slot)] = name;
        Globals::GameStats->SavePlayersNameEntry(slot + 1, true);
        RefreshPlayerName();
    }
    SetPlayersNameStatus(false);
}

bool PlayerInfoPart_1_BM::DrinkPotion(InstantHeroStat* row) {
    if (!row || !actualPotion) return false;
    // One potion in the air at a time: an earlier one lands (and gives its point) first.
    LandPotion();
    // Set only after the earlier potion has landed, because landing gives its point to whichever
    // row is stored here. Setting it sooner would credit the first potion to the second row.
    actualInstantHeroStat = row;
    std::string reason;
    // Paid before the flight starts, so from here on the point is owed and each path below must
    // end in DrinkPotionFinished.
    if (!HeroPayment_BM::Pay({{actualPotion, 1}}, reason)) {
        RefreshStats();
        return false;
    }
    ScreenPoint_BM from, to;
    MoveUIAcrossScreen_BM* flight = nullptr;
    if (MoveUIAcrossScreenPool && PotionImage && IsActiveAndEnabled() && WorldPointOf(&PotionImage->gameObject(), from) &&
        WorldPointOf(AvatarRoot, to)) {
        bool created = false;
        if (auto* entry = MoveUIAcrossScreenPool->GetInstance(created)) flight = entry->ObjectInPool;
    }
    // The flight is only for show. Without a pool, an active page or both screen points, the
    // potion takes effect at once.
    if (!flight) {
        DrinkPotionFinished();
        return true;
    }
    // The cover keeps a second tap away while the potion flies; it lifts when it lands.
    if (Globals::AllScreenFader) Globals::AllScreenFader->ShowBlocking(0.0f);
    // Remembers that this drink laid the cover, so the landing lifts it only when there is one of
    // its own to lift.
    drinkCovered_ = Globals::AllScreenFader != nullptr;
    // Stored before Go, so that a flight ending inside that call still leaves this null and not
    // pointing at a returned object.
    potionFlight_ = flight;
    flight->Go(PotionImage, nullptr, 0, from.world, to.world, [this, flight] {
        if (MoveUIAcrossScreenPool) MoveUIAcrossScreenPool->ReturnToPool(flight);
        // Cleared before the point is given: the refreshes that follow could lead back to
        // LandPotion, which must not finish the same flight again.
        potionFlight_ = nullptr;
        DrinkPotionFinished();
    });
    return true;
}

void PlayerInfoPart_1_BM::LandPotion() {
    if (potionFlight_) potionFlight_->Finish();
}

// The common end of a drink, with or without a flight. The cover goes first, then the row gets its
// point, and the event comes last so that listeners find the raised stat.
void PlayerInfoPart_1_BM::DrinkPotionFinished() {
    if (drinkCovered_ && Globals::AllScreenFader) Globals::AllScreenFader->HideBlocking();
    drinkCovered_ = false;
    if (actualInstantHeroStat) actualInstantHeroStat->IncreaseStat(false);
    if (StatsInfoGrouped) StatsInfoGrouped->Refresh(player, false);
    if (PotionDrunkEvent && actualPotion) PotionDrunkEvent->Raise(actualPotion);
}

// Orders one piece of the hero's own potion from its factory. Another item, or a potion without a
// factory, returns false and orders nothing.
bool PlayerInfoPart_1_BM::StartProduction(IndexedItem* item) {
    if (!actualPotion || item != actualPotion) return false;
    Factory_BM* factory = actualPotion->ProcessedInFactory();
    if (!factory) return false;
    ProcessedIndexedItem order(item, 1);
    return factory->StartProduction(&order, 1, false);
}

void PlayerInfoPart_1_BM::ProductionEffectFinished() {
    if (Globals::AllScreenFader) Globals::AllScreenFader->HideBlocking();
}

void PlayerInfoPart_1_BM::NavigationButtonTapped(int page) {
    if (page == 0) {
        if (AvatarRoot && WindowShown()) AvatarRoot->SetActive(true);
        SetTitleText();
    } else {
        // Leaving the page ends the flight early, so the paid point is given before the avatar it
        // flies to is hidden.
        LandPotion();
        if (AvatarRoot) AvatarRoot->SetActive(false);
    }
}

void PlayerInfoPart_1_BM::SetTitleText() {
    if (player && PlayerInfo && PlayerInfo->MenuWindow)
        PlayerInfo->MenuWindow->SetTitleText(PlayersManager_BM::GetPlayerName(HeroIndex()));
}

void PlayerInfoPart_1_BM::ProductsClaimed() {
    // A hidden window is left alone, since RefreshUponShow reads everything again when it opens.
    if (WindowShown()) RefreshStats();
}

void PlayerInfoPart_1_BM::EquipmentEquipped(EquipmentDefinition*) {
    // The item itself is not needed: the avatar and the grouped stats are read from the hero
    // again.
    if (WindowShown()) RefreshPlayerDetail();
}
