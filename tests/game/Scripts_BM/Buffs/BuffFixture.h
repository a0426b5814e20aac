/*
 * Builds the unit on which the buff tests act and wires its parts together by pointer before
 * initializing the stats and the buff manager. A test makes a template with MakeBuff, puts it on
 * the unit with Place and lets time pass with RunSeconds. Place's callbacks refresh the unit's
 * stats and count starts and finishes, so tests can tell a buff that ran out from one the manager
 * stopped.
 */
#pragma once
// A loaded scene with one unit that carries stats, a buff manager, a target and a striker,
// and helpers to make buff templates and to run frames.

#include <gtest/gtest.h>

#include <string>

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/SharedAssets/CharactersStatsGroups.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/SceneTest.h"
#include "support/StaticsReset.h"

class BuffFixture : public testsupport::SceneTest {
protected:
    void SetUp() override {
        // The base class goes first, since the scene used below comes from it.
        SceneTest::SetUp();
        // The global points into this fixture, so the configuration lives only as long as the test
        // does.
        Globals_BM::Config_characters_BM = &characters;
        characters.DefaultStatsGroup = &defaultGroup;

        engine::GameObject* object = scene->CreateObject("unit");
        unit = object->AddComponent<Character_BM>();
        stats = object->AddComponent<CharacterStats>();
        buffs = object->AddComponent<CharacterBuff_BM>();
        target = object->AddComponent<Target_BM>();
        striker = object->AddComponent<Striker_BM>();
        unit->CharacterStats = stats;
        unit->CharacterBuff = buffs;
        unit->Target = target;
        unit->Striker = striker;
        // Parent for the buffs, a child of the unit.
        buffs->BuffsRoot = &scene->CreateObject("buffs", &object->transform())->transform();
        // Runs after the pointers above are set, so both Initialize calls get a fully wired unit.
        stats->Initialize(unit, nullptr);
        buffs->Initialize(unit);
    }

    // A buff template, parked inactive as scene data would be.
    template <class T = BuffController>
    T* MakeBuff(int index, BUFF_STAT_TYPES stat, BUFF_CALCULATION_TYPE type, float value, float duration = 4.0f) {
        engine::GameObject* holder = scene->CreateObject("buff " + std::to_string(index));
        T* buff = holder->AddComponent<T>();
        buff->Index = index;
        buff->ImpactedStat = stat;
        buff->CalculationType = type;
        buff->BasePercentValue = value;
        buff->DefaultDuration = duration;
        // No gain per level, so a buff lasts its given duration at any level unless the test sets
        // a gain.
        buff->DurationGainPerLevel = 0.0f;
        holder->SetActive(false);
        return buff;
    }
    // Places a buff the way the unit does: its stats refresh on the start and on the end.
    BuffController* Place(BuffController* buffTemplate, int level = 1) {
        buffs->PlaceBuffOnCharacter(
            buffTemplate, level, [this] { ++starts, unit->RefreshStats(); }, [this] { ++finishes, unit->RefreshStats(); });
        return buffs->GetBuffInstance(buffTemplate);
    }
    void RunSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number doesn't
        // lose one: 1.1 s gives 66 frames.
        for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) engine.Step();
    }

    Config_characters_BM characters;
    CharactersStatsGroups defaultGroup;
    Character_BM* unit = nullptr;
    CharacterStats* stats = nullptr;
    CharacterBuff_BM* buffs = nullptr;
    Target_BM* target = nullptr;
    Striker_BM* striker = nullptr;
    int starts = 0;
    int finishes = 0;
};
