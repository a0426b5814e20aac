/*
 * Runs the closing cut-scene as one timed coroutine. Start has InitOutro hide the bubble, crystals
 * and skip button, read equipment and volumes from the store and place the crystals over a hero,
 * and then launches Play. Play steps through the two conversations and the crystal flights on the
 * frame clock, with the bubble's fades running beside it as separate routines. Skipping does not
 * stop Play, so both ways out meet in OutroFinish, where finishing_ lets only the first through to
 * the scene change.
 */
#include "Scripts_BM/SceneTools/Outro_BM.h"

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/Localization/LocalisationInit.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/EquipmentDefinition.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts/Tweens/TransformMoveCurved.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Environment/BackgroundLayer_BM.h"
#include "Scripts_BM/Variables/CHARACTER_STATE_BM.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// A list shorter than expected reads the same as one with an empty slot: both give null, which
// callers check before use.
template <class T>
T* At(const std::vector<T*>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}
int Element(const std::vector<int>& array, std::size_t i) { return i < array.size() ? array[i] : 0; }
engine::detail::WaitAwaiter Wait(double seconds) { return engine::WaitSeconds(engine::FrameClock::Instance(), seconds); }
void Fade(MenuFadeScale* part, bool show, bool immediately) {
    if (part) part->Go(show, immediately, nullptr);
}
}  // namespace

void Outro_BM::Start() {
    // Without the intro scene behind it, the outro must set up the language, clock and
    // localisation itself, and do so before Play asks for localised lines.
    if (!Globals::IntroSceneUsed) {
        GameStats& stats = Globals::GameStatsOrCreate();
        stats.Language = 1;
        if (InGameTime) Globals::InGameTime = InGameTime;
        if (LocalisationInit) LocalisationInit->Initialize();
    }
    InitOutro();
    StartRoutine(Play());
}

Character_BM* Outro_BM::Hero(int index) const {
    if (index < 0) return nullptr;
    return At(Players, static_cast<std::size_t>(index));
}

void Outro_BM::InitOutro() {
    if (DialogText) {
        DialogText->SetEnabled(false);
        DialogText->text.clear();
    }
    for (MenuFadeScale* part : {DialogPart1, DialogPart2, DialogPart3})
        if (part) part->Init();
    for (std::size_t i = 0; i < CrystalsEffects.size(); ++i)
        if (CrystalsEffects[i]) CrystalsEffects[i]->Stop();
    for (engine::GameObject* crystal : CrystalsObjects)
        if (crystal) crystal->SetActive(false);
    for (ObjectFader* fader : CrystalsFaders)
        if (fader) fader->SetAlpha(0);
    if (SkipButton) SkipButton->SetActive(false);

    const std::size_t heroes = PlayerDefinitions ? PlayerDefinitions->Collection.size() : 0;
    // One zero per hero is the starting point for the load. Zero means nothing to wear: Element
    // also returns it past an array's end, and EquipEquippedEquipment skips it.
    for (std::vector<int>* array : {&EquippedWeapon, &EquippedArmor, &EquippedShield, &EquippedHelmet, &EquippedArrow})
        array->assign(heroes, 0);
    LoadSaveTools::LoadIntArray(EquippedWeapon, "EquippedWeapon", 0);
    LoadSaveTools::LoadIntArray(EquippedArmor, "EquippedArmor", 0);
    LoadSaveTools::LoadIntArray(EquippedShield, "EquippedShield", 0);
    LoadSaveTools::LoadIntArray(EquippedHelmet, "EquippedHelmet", 0);
    LoadSaveTools::LoadIntArray(EquippedArrow, "EquippedArrow", 0);

    // Two passes, so that every layer is initialised before the first one is refreshed.
    for (BackgroundLayer_BM* layer : BackgroundLayers)
        if (layer) layer->Initialize(OutroLocation);
    for (BackgroundLayer_BM* layer : BackgroundLayers)
        if (layer) layer->Refresh(OutroLocation);

    for (std::size_t k = 0; k < heroes; ++k) {
        Character_BM* hero = At(Players, k);
        CharacterDefinition* definition = PlayerDefinitions->Collection[k];
        if (!hero || !definition) continue;
        hero->Initialize();
        hero->RefreshDefinition(definition, DefaultStatsGroup, true, false);
        EquipEquippedEquipment(hero, Element(EquippedWeapon, k), WeaponsCollectionPlayers);
        EquipEquippedEquipment(hero, Element(EquippedArmor, k), ArmorsCollectionPlayers);
        EquipEquippedEquipment(hero, Element(EquippedHelmet, k), HelmetsCollectionPlayers);
        EquipEquippedEquipment(hero, Element(EquippedShield, k), ShieldsCollectionPlayers);
        EquipEquippedEquipment(hero, Element(EquippedArrow, k), ArrowsCollectionPlayers);
        hero->SetState(CHARACTER_STATE_BM::Idle);
    }

    // The crystals rise over the second hero; with a single hero they take the first.
    Character_BM* anchor = Hero(1) ? Hero(1) : Hero(0);
    const engine::Vec3 base = anchor ? anchor->transform().position() : engine::Vec3{0, 0, 0};
    // Start and end are the same point, so this only places the crystals. Play later launches each
    // flight from wherever its crystal stands. With the anchor at y 2, crystal 0 waits at 3.5 and
    // the others at 4.1.
    for (std::size_t i = 0; i < CrystalsMoving.size(); ++i) {
        TransformMoveCurved* flight = CrystalsMoving[i];
        if (!flight) continue;
        const engine::Vec3 at{base.x, base.y + (i == 0 ? 1.5f : 2.1f), base.z};
        flight->GoCustom(at, at, true, nullptr);
    }

    if (MainTextFader) MainTextFader->SetEnabled(false);
    for (engine::ParticleEffect* smoke : Smokes)
        if (smoke) smoke->Play();

    MusicVolume = LoadSaveTools::LoadInt("MusicVolume", 50);
    SoundsVolume = LoadSaveTools::LoadInt("SoundsVolume", 50);
    if (MusicAudioSource && MusicVolume > 0) MusicAudioSource->Play();
    if (SoundsAudioSource && SoundsVolume > 0) SoundsAudioSource->Play();
}

void Outro_BM::EquipEquippedEquipment(Character_BM* player, int equipmentIndex,
                                      const IndexedItemCollection* equipmentCollection) {
    if (!player || equipmentIndex <= 0 || !equipmentCollection) return;
    // The cast gives null both for an index the collection does not know and for an item that is
    // not equipment, and the hero then goes without.
    auto* item = dynamic_cast<EquipmentDefinition*>(equipmentCollection->GetItemByIndex(equipmentIndex));
    if (item) player->Equip(item, false);
}

void Outro_BM::SetDialogSource(int playerIndex) {
    Character_BM* hero = Hero(playerIndex);
    if (!hero) return;
    speaker_ = playerIndex;
    // Heroes 1 and 2 keep the bubble unmirrored, any other speaker flips it. The text gets the
    // same sign, and -1 times -1 brings the letters back to reading direction.
    const float side = playerIndex == 1 || playerIndex == 2 ? 1.0f : -1.0f;
    dialogScale.x = side;
    textScale.x = side;
    if (DialogMain) DialogMain->SetPosition(hero->transform().position());
    if (DialogRoot) {
        const engine::Vec2 screen = engine::Backend::Current().screenSize();
        const engine::Vec3 at = DialogMain ? DialogMain->position() : hero->transform().position();
        const engine::Vec3 head = at + engine::Vec3{0, 1.6f, 0};
        // The root is anchored at the lower-left corner, y upwards.
        const engine::Vec2 point = Camera ? Camera->WorldToScreenPoint(head, screen) : screen * 0.5f;
        // The camera's point counts y downwards, so it is turned over here: on a screen 1080 high,
        // a head at 300 from the top gives an anchor at 780. With no camera the bubble sits at
        // mid-screen.
        DialogRoot->anchoredPosition = {point.x, screen.y - point.y};
        DialogRoot->transform().SetLocalScale(dialogScale);
    }
    if (DialogText) DialogText->transform().SetLocalScale(textScale);
}

void Outro_BM::SetMainText(const std::string& textKey) {
    if (MainText) MainText->text = LocalizationManager::Localize(textKey);
    if (MainTextFader) MainTextFader->Go(true, false, nullptr);
}

// If the speaker has no hero, the bubble stays where it was but still changes to the new text.
void Outro_BM::Line(int speaker, const std::string& key) {
    SetDialogSource(speaker);
    shownLine_ = key;
    if (DialogText) DialogText->text = LocalizationManager::Localize(key);
}

void Outro_BM::StopSmoke(int n) {
    // n counts from 1, the lists from 0. Each effect is looked up separately, so a missing one
    // does not hold back the other two.
    const auto i = static_cast<std::size_t>(n - 1);
    if (engine::ParticleEffect* smoke = At(Smokes, i)) smoke->Stop();
    if (engine::ParticleEffect* ray = At(Rays, i)) ray->Play();
    if (engine::ParticleEffect* glow = At(CrystalsEffects, i)) glow->Play();
}

engine::Routine Outro_BM::BubbleShow() {
    Fade(DialogPart1, true, false);
    co_await Wait(0.1);
    Fade(DialogPart2, true, false);
    co_await Wait(0.1);
    Fade(DialogPart3, true, false);
    co_await Wait(0.3);
    // The text comes on 0.5 s after the first part begins to fade in, once the bubble is there to
    // hold it.
    if (DialogText) DialogText->SetEnabled(true);
}

engine::Routine Outro_BM::BubbleHide() {
    if (DialogText) DialogText->SetEnabled(false);
    shownLine_.clear();
    Fade(DialogPart3, false, false);
    co_await Wait(0.1);
    Fade(DialogPart2, false, false);
    co_await Wait(0.1);
    Fade(DialogPart1, false, false);
}

engine::Routine Outro_BM::Play() {
    co_await Wait(0.5);
    if (AllScreenFader) AllScreenFader->Go(false, FaderDuration, nullptr);
    co_await Wait(3);
    if (SkipButton) SkipButton->SetActive(true);
    // The bubble opens while Line fills in the still hidden text. The opening counts towards the
    // line's time: with 3.5 s per line, the first is readable for about 3 s.
    StartRoutine(BubbleShow());
    Line(0, "Outro_01_01");
    co_await Wait(DialogPartDuration);
    Line(1, "Outro_01_02");
    co_await Wait(DialogPartDuration);
    Line(1, "Outro_01_03");
    co_await Wait(DialogPartDuration);
    StartRoutine(BubbleHide());
    // Longer than the 0.2 s over which BubbleHide starts its fades, so the bubble has time to go
    // before the crystals appear.
    co_await Wait(1.3);

    // InitOutro left the crystals inactive and at alpha 0, so they are switched on before the
    // faders bring them in.
    for (engine::GameObject* crystal : CrystalsObjects)
        if (crystal) crystal->SetActive(true);
    for (ObjectFader* fader : CrystalsFaders)
        if (fader) fader->Go(true, false, nullptr);
    co_await Wait(1.5);
    // Crystal 1 leaves first, then crystal 0, then crystal 2.
    const std::array<std::size_t, 3> crystal{1, 0, 2};
    // Seconds to wait after each launch, whether or not the flight has landed; the last 5 also
    // hold back the second conversation. Targets go by launch order, so crystal 1 flies to target
    // 0 and crystal 0 to target 1.
    const std::array<double, 3> gap{0.1, 0.05, 5};
    for (std::size_t n = 0; n < 3; ++n) {
        TransformMoveCurved* flight = At(CrystalsMoving, crystal[n]);
        engine::Transform* target = At(crystalTargets, n);
        const int smoke = static_cast<int>(n) + 1;
        // The smoke changes when the flight ends, or at once if there is nothing to fly. The
        // callback copies the number because the loop has moved on by then.
        if (flight && target)
            flight->GoCustom(flight->transform().position(), target->position(), false, [this, smoke] { StopSmoke(smoke); });
        else
            StopSmoke(smoke);
        co_await Wait(gap[n]);
    }

    StartRoutine(BubbleShow());
    Line(1, "Outro_02_01");
    co_await Wait(DialogPartDuration);
    Line(0, "Outro_02_02");
    co_await Wait(DialogPartDuration);
    StartRoutine(BubbleHide());
    co_await Wait(4);
    OutroFinish();
}

void Outro_BM::OutroFinish() {
    // After a skip Play runs on beneath the fade and may get here again; the flag keeps it from
    // starting a second fade and scene load.
    if (finishing_) return;
    finishing_ = true;
    if (SkipButton) SkipButton->SetActive(false);
    if (AllScreenFader)
        AllScreenFader->Go(true, FaderDuration, [this] { FaderFinished(); });
    else
        FaderFinished();
}

void Outro_BM::FaderFinished() { engine::Engine::Current().scenes().LoadScene(StartSceneIndex); }
