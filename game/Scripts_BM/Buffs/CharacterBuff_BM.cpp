/*
 * Keeps a unit's buffs as child copies of shared templates and drives their starts and stops. A
 * placement finds or makes the copy through GetBuffInstance and starts it if it is idle; a stopped
 * copy stays in ActualBuffs for the next placement. Initialize has to run before the first
 * placement, because new copies are bound to the carrier it stores.
 */
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"

#include <utility>

#include "Scripts/Buffs/BuffController.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Objects/Fighting/HitInfoPool_BM.h"
#include "Scripts_BM/Objects/Fighting/HitInfo_BM.h"
#include "Scripts_BM/Variables/CHARACTER_STATE_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void CharacterBuff_BM::Initialize(CharacterControl* character) {
    Character = character;
    // Null for a character of another class: stat refreshes then do nothing and messages appear at
    // this object's own position.
    Character_BM = dynamic_cast<::Character_BM*>(character);
    ActualBuffs.clear();
}

BuffController* CharacterBuff_BM::GetBuffInstance(BuffController* buffTemplate) {
    if (!buffTemplate) return nullptr;
    // Identity is the Index, not the template pointer: two templates with the same Index share the
    // copy of whichever was placed first.
    for (BuffController* buff : ActualBuffs)
        if (buff && buff->Index == buffTemplate->Index) return buff;
    engine::Transform* parent = BuffsRoot ? BuffsRoot : &transform();
    engine::GameObject* copy = engine::GameObject::Instantiate(buffTemplate->gameObject(), parent);
    auto* buff = copy ? copy->GetComponent<BuffController>() : nullptr;
    if (!buff) return nullptr;
    // Templates may be parked inactive; a copy on a unit must run its timer.
    copy->SetActive(true);
    ActualBuffs.push_back(buff);
    buff->Initialize(Character_BM);
    return buff;
}

void CharacterBuff_BM::PlaceBuffOnCharacter(BuffController* buffTemplate, int level, GeneralCallback callbackStart,
                                            GeneralCallback callbackFinish) {
    // Stored before the start, so a buff that ends at once already reaches the new finish
    // callback. There is one pair per unit: if B is placed while A runs, the end of A calls B's
    // callback.
    CallbackStart = std::move(callbackStart);
    CallbackFinish = std::move(callbackFinish);
    BuffController* buff = GetBuffInstance(buffTemplate);
    // A running buff is not restarted: it keeps its level and its remaining time.
    if (buff && !buff->Active()) buff->StartBuff(level, [this] { BuffFinished(); });
    if (CallbackStart) {
        // Called through a local copy, because the callback may place another buff and so
        // overwrite CallbackStart while it is running.
        GeneralCallback start = CallbackStart;
        start();
    }
}

void CharacterBuff_BM::BuffFinished() {
    if (CallbackFinish) {
        // A finish callback that places the next buff replaces the stored function, so the running
        // one must be a copy.
        GeneralCallback finish = CallbackFinish;
        finish();
    }
}

void CharacterBuff_BM::SetState(CHARACTER_STATE_BM state) {
    // The listed states leave buffs running. A state added to the enum falls into the default and
    // ends them unless it is listed here too.
    switch (state) {
        case CHARACTER_STATE_BM::Idle:
        case CHARACTER_STATE_BM::Moving:
        case CHARACTER_STATE_BM::Hit:
        case CHARACTER_STATE_BM::Attack:
        case CHARACTER_STATE_BM::Casting:
        case CHARACTER_STATE_BM::Throwing:
        case CHARACTER_STATE_BM::Charge:
        case CHARACTER_STATE_BM::Waiting: return;
        default: StopAllBuffs();
    }
}

void CharacterBuff_BM::StopAllBuffs() {
    for (BuffController* buff : ActualBuffs)
        if (buff && buff->Active()) buff->Stop(false);
    RefreshCarrierStats();
}

void CharacterBuff_BM::StopBuffsOnHit() {
    for (BuffController* buff : ActualBuffs)
        if (buff && buff->Active() && buff->StopBuffOnHit) buff->Stop(false);
    RefreshCarrierStats();
}

// The stats are refreshed even when no debuff was active and the result is 0.
int CharacterBuff_BM::StopAllDebuffs() {
    int stopped = 0;
    for (BuffController* buff : ActualBuffs) {
        if (buff && buff->Active() && buff->IsDebuff) {
            buff->Stop(false);
            ++stopped;
        }
    }
    RefreshCarrierStats();
    return stopped;
}

ProjectileControllersPool* CharacterBuff_BM::GetAlternativeProjectile(BuffController*& buffController) const {
    // The list is in order of first placement, so of two active projectile buffs the one copied
    // first wins, even if the other was started later.
    for (BuffController* buff : ActualBuffs) {
        if (buff && buff->Active() && buff->AlternativeProjectile) {
            buffController = buff;
            return buff->AlternativeProjectile;
        }
    }
    buffController = nullptr;
    return nullptr;
}

void CharacterBuff_BM::ShowBuffMessage(const std::string& text) {
    if (!HitInfoPool) return;
    bool created = false;
    auto* entry = HitInfoPool->GetInstance(created);
    HitInfo_BM* info = entry ? entry->ObjectInPool : nullptr;
    if (!info) return;
    engine::Vec3 position = Character_BM ? Character_BM->transform().position() : transform().position();
    position.y += 1.0f;
    info->Show(position, 0.0f, text, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, HitInfoPool);
}

void CharacterBuff_BM::InitForGame() {
    // Switching the root affects the copies parented under it; without a root they hang under this
    // object and are not touched here.
    if (BuffsRoot) BuffsRoot->gameObject().SetActive(true);
}

void CharacterBuff_BM::MainMenu() {
    if (BuffsRoot) BuffsRoot->gameObject().SetActive(false);
}

void CharacterBuff_BM::RefreshCarrierStats() {
    if (Character_BM) Character_BM->RefreshStats();
}
