#pragma once
// Units, spells and the ability manager: ability templates of any kind under an inactive
// holder, their live copies under the manager, a saved-progress record for their levels, and
// a spell kind that remembers the level it was started at.

#include <deque>
#include <vector>

#include "Scripts/SharedAssets/Events/ResponseList.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Abilities/CharacterAbilities_BM.h"
#include "engine/ui/Button.h"
#include "game/Scripts_BM/Spells/SpellFixture.h"

// Remembers the level of every start of any of its copies.
class RecordingSpell : public SpellController {
public:
    static inline std::vector<int>* startedLevels = nullptr;
    void OnStartSpell(int _level) override {
        if (startedLevels) startedLevels->push_back(_level);
    }
};

class AbilityFixture : public SpellFixture {
protected:
    void SetUp() override {
        SpellFixture::SetUp();
        RecordingSpell::startedLevels = &startedLevels;
        stats = &Globals::GameStatsOrCreate();
        stats->AbilityLevels.assign(10, 0);
        stats->AbilityCharges.assign(10, 0);
        manager = scene->CreateObject("AbilitiesManager")->AddComponent<AbilitiesManager>();
        manager->AbilitiesRoot = &scene->CreateObject("Abilities")->transform();
        manager->Initialize();
        abilityHolder = scene->CreateObject("AbilityTemplates");
        abilityHolder->SetActive(false);
    }
    void TearDown() override {
        RecordingSpell::startedLevels = nullptr;
        SpellFixture::TearDown();
    }

    template <class Kind> Kind* MakeAbility(int index, int savedLevel = 0) {
        auto* ability =
            scene->CreateObject("Ability" + std::to_string(index), &abilityHolder->transform())->AddComponent<Kind>();
        ability->Index = index;
        if (index >= 1 && index <= static_cast<int>(stats->AbilityLevels.size()))
            stats->AbilityLevels[static_cast<std::size_t>(index - 1)] = savedLevel;
        return ability;
    }

    // A unit with the ability holder, its in-level button bound.
    Character_BM* Fighter(CharactersRuntimeSet_BM* set, float x, AbilityController_BM* ability) {
        Character_BM* unit = Member(set, x, 100.0f, -1.0f);
        unit->CharacterAbilities = unit->gameObject().AddComponent<CharacterAbilities_BM>();
        unit->CharacterAbilities->Initialize(unit);
        unit->CharacterAbilities->actualAbility = ability;
        AbilityButton_BM* button = MakeButton();
        unit->CharacterAbilities->ConnectAbilityButton(button);
        button->AssignedHero = unit;
        button->isAvailable = button->IsButtonAvailable();
        button->isShown = true;
        return unit;
    }
    // A button with its counter and ready-wait ring, as the in-level menu builds it.
    AbilityButton_BM* MakeButton() {
        engine::GameObject* object = scene->CreateObject("AbilityButton");
        auto* button = object->AddComponent<AbilityButton_BM>();
        button->ButtonCounter = object->AddComponent<AbilityButtonCounter_BM>();
        button->ReadyWaitFiller = object->AddComponent<AbilityButtonReadyWait_BM>();
        button->FireButton = object->AddComponent<engine::Button>();
        button->Initialize();
        return button;
    }
    static AbilityButton_BM* Button(Character_BM* unit) { return unit->CharacterAbilities->AbilityButton(); }

    // A pool of a projectile without motion: each shot ends at once, and every shot's line
    // is recorded as it leaves.
    ProjectileControllersPool* RecordingPool() {
        auto* projectileObject = scene->CreateObject("Projectile", &holder->transform());
        auto* projectile = projectileObject->AddComponent<ProjectileController>();
        auto& r = engine::AssetRegistry::Instance();
        auto* pool = r.Create<ProjectileControllersPool>("AbilityPool" + std::to_string(++pools));
        pool->Template = projectileObject;
        ResponseList<>* beforeFiring = &beforeFiringLists.emplace_back();
        projectile->BeforeFiringProjectile = beforeFiring;
        beforeFiring->AddListener([this, pool] {
            for (const auto& entry : pool->Pool)
                if (entry->ObjectInPool && !entry->Available)
                    shots.push_back({entry->ObjectInPool->StartPos(), entry->ObjectInPool->TargetPos()});
        });
        pool->Initialize(nullptr);  // the copies take the listener list with them
        return pool;
    }

    struct Shot {
        engine::Vec3 from, to;
    };
    std::vector<int> startedLevels;
    std::vector<Shot> shots;
    GameStats* stats = nullptr;
    AbilitiesManager* manager = nullptr;
    engine::GameObject* abilityHolder = nullptr;
    int pools = 0;
    std::deque<ResponseList<>> beforeFiringLists;
};
