#pragma once
// Whole units and spells: the unit fixture's scene with the shared spell pool, the in-game
// clock, the hero and enemy sets the spells act on, and templates of any kind under an
// inactive holder (templates never run; the pool's copies do).

#include <string>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Spells/SpellController.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Characters/Attached/PlayerAI_BM.h"
#include "Scripts_BM/Characters/Attached/EnemyAI_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Spells/SpellsPool_BM.h"
#include "game/Scripts_BM/Characters/UnitFixture.h"

class SpellFixture : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        auto& r = engine::AssetRegistry::Instance();
        basic = r.Create<Config_basic>("Config_basic");
        pool = r.Create<SpellsPool_BM>("SpellsPool_BM");
        basic->SpellsPool = pool;
        Globals::Config_basic = basic;
        clock = r.Create<CustomTime>("InGameTime");
        Globals::InGameTime = clock;
        heroes = r.Create<CharactersRuntimeSet_BM>("ActiveHeroes");
        enemies = r.Create<CharactersRuntimeSet_BM>("ActiveEnemies");
        holder = scene->CreateObject("SpellTemplates");
        holder->SetActive(false);
        poolRoot = &scene->CreateObject("Spells")->transform();
        pool->Initialize(poolRoot);
    }

    template <class Kind> Kind* MakeSpell(int index, float duration, float value = 30.0f) {
        auto* spell = scene->CreateObject("Spell" + std::to_string(index), &holder->transform())->AddComponent<Kind>();
        spell->Index = index;
        spell->Duration = duration;
        spell->BaseValue = value;
        return spell;
    }

    // A unit at x with that full and current health, in the set.
    Character_BM* Hero(float x, float full = 100.0f, float current = -1.0f) { return Member(heroes, x, full, current); }
    Character_BM* Enemy(float x, float full = 100.0f, float current = -1.0f) { return Member(enemies, x, full, current); }
    Character_BM* Member(CharactersRuntimeSet_BM* set, float x, float full, float current) {
        Character_BM* unit = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE), x);
        unit->Target->NewGameInit(full, current < 0.0f ? full : current, false);
        set->Add(unit);
        return unit;
    }
    static float Health(const Character_BM* unit) { return unit->Target->ActualHealth(); }

    // A buff template of its own (it carries the stat of nothing, so it changes no stat).
    template <class Kind = BuffController> Kind* MakeBuff(int index, bool debuff = false, float duration = 10.0f) {
        auto* buff = scene->CreateObject("Buff" + std::to_string(index), &holder->transform())->AddComponent<Kind>();
        buff->Index = index;
        buff->IsDebuff = debuff;
        buff->DefaultDuration = duration;
        buff->DurationGainPerLevel = 0.0f;
        return buff;
    }
    static bool HasBuff(const Character_BM* unit, int index) {
        for (const BuffController* buff : unit->CharacterBuff->ActualBuffs)
            if (buff->Index == index && buff->Active()) return true;
        return false;
    }

    // A copy of the template started from the pool, as every caster does.
    SpellController* Cast(SpellController* spellTemplate, int level, engine::Vec3 at, CharacterControl* caster = nullptr) {
        SpellController* copy = pool->GetSpellInstance(spellTemplate);
        copy->StartSpell(level, caster, at, at);
        return copy;
    }

    Config_basic* basic = nullptr;
    SpellsPool_BM* pool = nullptr;
    CustomTime* clock = nullptr;
    CharactersRuntimeSet_BM* heroes = nullptr;
    CharactersRuntimeSet_BM* enemies = nullptr;
    engine::GameObject* holder = nullptr;
    engine::Transform* poolRoot = nullptr;
};
