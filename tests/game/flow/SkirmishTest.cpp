/*
 * Stages small battles between units assembled by hand in a nearly empty scene and checks who
 * struck, shot and fell. The constructor builds the shared configs, events, runtime sets and
 * definitions. WithShooters may then add an archer and a caster, and Run fields both sides and
 * steps the engine until one side's set is empty or time is up. Contacts reach each unit through
 * its own hit and destroy events, whose listeners call Hit or Die, while the shared character
 * events feed the tallies in Outcome. That struct is copied out, so it can be examined after the
 * Skirmish is gone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Characters/SharedAssets/ArmorType.h"
#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts/SharedAssets/Events/StrikerTargetEvent.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterAttack_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterCast_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterCharge_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterEquip_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterPushBack_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterThrow_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterWait.h"
#include "Scripts_BM/Characters/Attached/CharacterWalk_BM.h"
#include "Scripts_BM/Characters/Attached/EnemyAI_BM.h"
#include "Scripts_BM/Characters/Attached/PlayerAI_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetSeeker_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetsRuntimeSet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentSet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleShape.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts/Equipment/Projectiles/ProjectilesLoader.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#include "Scripts_BM/Characters/SharedAssets/BodySetsLoader_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/WeaponProjectilesPool_BM.h"
#include "support/StaticsReset.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// Health and damage of a skirmisher; everything else is the base stats' (speeds, bonuses).
class SkirmishStats : public CharacterStats {
public:
    // Both values are only defaults, since Field overwrites them for each unit. The equipment
    // parts return 0, so a unit's health and damage come from these two numbers alone.
    float health = 10.0f;
    float damage = 1.0f;
    float CharacterHealthPoints() const override { return health; }
    float EquipmentHealthPoints() const override { return 0.0f; }
    float CharacterDamage() const override { return damage; }
    float EquipmentDamage() const override { return 0.0f; }
};

// Recomputes each side's front-most and rear-most hit box every 0.3 s, as the level's
// trackers do.
class SideTracker : public engine::Component {
public:
    std::vector<TargetsRuntimeSet_BM*> sets;
    int frames = 0;
    void Update() override {
        // The counter is tested before it is raised, so the first update already recomputes. After
        // that it happens on frames 18, 36 and so on, and 18 frames at 60 a second are 0.3 s.
        if (frames++ % 18 == 0)
            for (TargetsRuntimeSet_BM* set : sets) set->RecomputeFrontAndRear();
    }
};

// Contact layers: each side's hit boxes meet only the other side's weapons.
constexpr int kHeroBody = 1, kHeroWeapon = 2, kEnemyBody = 3, kEnemyWeapon = 4;
// Turns a layer number into its mask bit, so Bit(3) is 8. The layer has to stay within 0 to 31.
constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

struct Outcome {
    // Filled by Line after each step of the fight, so two runs can be compared frame by frame. The
    // closing second of Run is not logged.
    std::vector<std::string> log;  // one line per frame
    int heroHits = 0, enemyHits = 0, heroDeaths = 0, enemyDeaths = 0;
    int heroesAlive = 0, enemiesAlive = 0;
    int frames = 0;
    // Hits on enemies by the hero who dealt them: by a projectile (and the farthest the
    // shooter stood from its victim) or by a weapon's touch.
    std::map<std::string, int> shotHits, touchHits;
    // A missing name starts at 0 through operator[], so the first shot's distance replaces it
    // unless the two stood at the same x.
    std::map<std::string, float> farthestShot;
};

class Skirmish {
public:
    // Leaves a loaded scene with no units in it. The random generator is seeded before anything is
    // created, because the repeat test expects the same seed to give the same fight down to the
    // logged digits.
    explicit Skirmish(std::uint64_t seed) {
        testsupport::ResetAllStatics();
        engine::Random::Global().Seed(seed);
        auto& r = engine::AssetRegistry::Instance();
        basic = r.Create<Config_basic>("Config_basic");
        events = r.Create<Config_events>("Config_events");
        events->PlaySoundEvent = r.Create<AudioEvent>("PlaySound");
        characters = r.Create<Config_characters_BM>("Config_characters_BM");
        characters->DefaultArmorType = r.Create<ArmorType>("DefaultArmour");
        characters->KnockbackDuration = 0.4f;
        Globals::Config_basic = basic;
        Globals::Config_events = events;
        Globals_BM::Config_basic = basic;
        Globals_BM::Config_characters_BM = characters;

        heroes = r.Create<CharactersRuntimeSet_BM>("ActivePlayers");
        enemies = r.Create<CharactersRuntimeSet_BM>("ActiveEnemies");
        heroTargets = r.Create<TargetsRuntimeSet_BM>("PlayersTargets");
        enemyTargets = r.Create<TargetsRuntimeSet_BM>("EnemiesTargets");
        // Each set holds one side's own hit boxes and faces the way that side walks. Swapping the
        // two directions would confuse a side's front with its rear.
        heroTargets->Direction = DIRECTION_1D::RIGHT;
        enemyTargets->Direction = DIRECTION_1D::LEFT;
        heroes->ActiveTargetsWalking = heroTargets;
        enemies->ActiveTargetsWalking = enemyTargets;
        onHit = r.Create<CharacterCharacterEvent>("OnCharacterHit");
        onDeath = r.Create<CharacterCharacterEvent>("OnCharacterDeath");
        // The first character is the one who was struck, so heroHits counts blows taken by heroes,
        // not blows dealt by them.
        hitListener.AddListener([this](Character_BM* who, Character_BM*, float) {
            (IsHero(who) ? outcome.heroHits : outcome.enemyHits)++;
        });
        // Besides counting, this takes the fallen unit out of its side's set. Run ends the fight
        // when a set is empty, so without the removal it would go on to the time limit. The unit
        // stays in `all` and keeps its column in the log.
        deathListener.AddListener([this](Character_BM* who, Character_BM*, float) {
            (IsHero(who) ? outcome.heroDeaths : outcome.enemyDeaths)++;
            (IsHero(who) ? heroes : enemies)->Remove(who);
        });
        onHit->RegisterListener(&hitListener);
        onDeath->RegisterListener(&deathListener);

        // Each side is given the other side's hit boxes as targets. The destinations at 1000 and
        // -1000 lie far outside the field, where units start between x -2 and about 13, so the
        // walk leads each side into the other.
        heroDef = Definition("Hero", 1000.0f, 3.0f, {enemyTargets});
        enemyDef = Definition("Boggart", -1000.0f, 2.0f, {heroTargets});

        // The builder stores the scene pointer that Field needs, so the load has to be carried
        // through here, before Run can create any unit.
        engine.scenes().Register(0, "skirmish", [this](engine::Scene& s) {
            scene = &s;
            s.CreateObject("trackers")->AddComponent<SideTracker>()->sets = {heroTargets, enemyTargets};
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        // The scene holds nothing but the tracker, so the running state is set by hand.
        Globals::ActualGameState = GAME_STATE::GAME_ON;
    }
    // The body runs before the members are destroyed, so the statics are reset while the engine,
    // the listeners and the clock they may refer to still exist.
    ~Skirmish() { testsupport::ResetAllStatics(); }

    // Two heroes walking right against `count` enemies walking left, until one side has
    // fallen or `seconds` have passed.
    Outcome Run(int count, float seconds, float enemyHealth = 9.0f, float enemyDamage = 1.5f) {
        // Call this once per Skirmish: the units, the sets and the tallies are kept afterwards,
        // and a second call would add to them. WithShooters has to come first if the party is to
        // include shooters.
        if (shooters) {
            Field(true, 0.0f, 30.0f, 4.0f, heroDef);
            Field(true, -1.0f, 30.0f, 2.0f, archerDef);
            Field(true, -2.0f, 30.0f, 2.0f, casterDef);
        } else {
            Field(true, 0.0f, 30.0f, 4.0f);
            Field(true, -1.0f, 30.0f, 4.0f);
        }
        // Enemies line up away from the heroes 0.8 apart, so three of them start at 9.0, 9.8 and
        // 10.6.
        for (int i = 0; i < count; ++i) Field(false, 9.0f + 0.8f * static_cast<float>(i), enemyHealth, enemyDamage);
        // The spacing and direction repeat the starting positions: heroes trail to the left 1.0
        // apart, enemies to the right 0.8 apart. This has to follow the last Field call, because
        // the offsets are worked out over the whole set.
        for (CharactersRuntimeSet_BM* side : {heroes, enemies}) {
            side->RefreshPositionOffsetsX(side == heroes ? 1.0f : 0.8f, side == heroes ? -1 : 1, false);
            side->ReorganizeSpritesOrder();
            side->RefreshPositionOffsetsY();
        }
        // Units get their first order only when both sides are complete and arranged, so nobody
        // acts on a half-filled field.
        for (Character_BM* u : all) u->WhatToDo();
        // At 60 steps a second, 60 s gives a limit of 3600 frames.
        const int limit = static_cast<int>(seconds * 60.0f);
        for (int f = 0; f < limit; ++f) {
            engine.Step();
            outcome.log.push_back(Line(f));
            // Counts steps taken, not the index of the last one, so it equals the size of the log.
            // A value below the limit shows that the fight ended by itself.
            outcome.frames = f + 1;
            if (heroes->Collection.empty() || enemies->Collection.empty()) break;
        }
        Seconds(1.0f);  // let the last death knock-back end
        // Survivors are counted over `all`, since the sets have already lost the fallen. IsAlive
        // adds 0 or 1.
        for (Character_BM* u : all) (IsHero(u) ? outcome.heroesAlive : outcome.enemiesAlive) += u->IsAlive();
        return outcome;
    }

    // The party becomes a melee hero, an archer and a caster. The shooters wear a rig
    // dressed from the heroes' body set, whose shooting clips carry the hitting event, and
    // shoot the game's arrow and spell-orb projectiles from shared weapon pools.
    void WithShooters() {
        shooters = true;
        Globals::InGameTime = &inGame;
        // Arm looks projectile templates up by name, so they have to be loaded before it runs. The
        // ASSERT macros return from the enclosing function, which is why this method and Arm
        // return void.
        ASSERT_TRUE(ProjectilesLoader::LoadFile(ProjectilesLoader::DefaultPath(), {}).Ok());
        archerDef = Definition("Archer", 1000.0f, 3.0f, {enemyTargets});
        casterDef = Definition("Caster", 1000.0f, 3.0f, {enemyTargets});
        // The ranges of 5.5 and 5.0 go to the weapons, while the definitions keep their attack
        // range of 0.6.
        Arm(archerDef, WEAPON_TYPE::BOW, ATTACK_TYPE::RANGED, 5.5f, "Arrow");
        Arm(casterDef, WEAPON_TYPE::STAFF, ATTACK_TYPE::MAGICAL, 5.0f, "SpellOrb");
        std::ifstream in(BodySetsLoader_BM::DefaultPath());
        nlohmann::json sets = nlohmann::json::parse(in);
        nlohmann::json set = sets.at(0);  // the heroes' own
        set["Name"] = "ShootersBody";
        // The copied set is renamed and pointed at the two new definitions by their names, so
        // these must match the names given to Definition. Loading it is what fills BodySet, which
        // Definition leaves alone and Field uses to recognise a shooter.
        set["Units"] = {"Archer", "Caster"};
        const ContentReport report = BodySetsLoader_BM::LoadText("shooters.json", nlohmann::json::array({set}).dump(),
                                                                 BodySetsLoader_BM::AssetsFolder(), false);
        ASSERT_TRUE(report.Ok()) << report.Message();
        ASSERT_NE(archerDef->BodySet, nullptr);
    }

    Outcome outcome;

private:
    // Changes the weapon that Definition made in place, so the bow is still the asset called
    // "Archer.Sword". It relies on Definition having stored an EquipmentSet_BM with one weapon in
    // it, because the cast and front() do not check.
    void Arm(CharacterDefinition_BM* def, WEAPON_TYPE type, ATTACK_TYPE attack, float range, const char* projectile) {
        auto& r = engine::AssetRegistry::Instance();
        auto* set = static_cast<EquipmentSet_BM*>(def->EquipmentSet);
        Weapon_BM* weapon = set->Weapon.front();
        weapon->WeaponType = type;
        weapon->AttackType = attack;
        weapon->BasicRange = range;
        auto* pool = r.Create<WeaponProjectilesPool_BM>(std::string(projectile) + "Pool");
        pool->Source = r.Find<ProjectileTemplate>(projectile);
        ASSERT_NE(pool->Source, nullptr);
        weapon->ProjectilesPool = pool;
    }

    // Builds a melee fighter with one sword, which Arm can change later. For heroes the name also
    // becomes the name of the unit's object, and so the key in shotHits and touchHits.
    CharacterDefinition_BM* Definition(const std::string& name, float destination, float speed,
                                       std::vector<TargetsRuntimeSet_BM*> targets) {
        auto& r = engine::AssetRegistry::Instance();
        auto* def = r.Create<CharacterDefinition_BM>(name);
        def->AttackType = ATTACK_TYPE::MELEE;
        def->AttackRange = 0.6f;
        def->TargetsToAttack = std::move(targets);
        def->CharacterConfig = r.Create<CharacterConfig_BM>(name + ".Config");
        def->CharacterConfig->DestinationPosX = destination;
        def->CharacterConfig->BaseWalkSpeedGame = speed;
        auto* sword = r.Create<Weapon_BM>(name + ".Sword");
        sword->WeaponType = WEAPON_TYPE::SWORD;
        sword->BasicRange = 0.6f;
        auto* set = r.Create<EquipmentSet_BM>(name + ".Set");
        set->Weapon = {sword};
        def->EquipmentSet = set;
        return def;
    }

    // Makes a shape that reports contacts without blocking movement. Its mask holds a single
    // layer, so a caller that needs more has to add bits afterwards.
    static engine::CircleShape* Trigger(engine::GameObject& object, float radius, int layer, int meets) {
        auto* shape = object.AddComponent<engine::CircleShape>();
        shape->isTrigger = true;
        shape->radius = radius;
        shape->layer = layer;
        shape->layerMask = Bit(meets);
        return shape;
    }

    // A unit with its hit box and its weapon on children; the weapon reaches ahead of it.
    void Field(bool hero, float x, float health, float damage, CharacterDefinition_BM* def = nullptr) {
        if (!def) def = hero ? heroDef : enemyDef;
        // Decided by the definition's body set, so the set has to be loaded before the unit is
        // fielded.
        const bool rigged = def->BodySet != nullptr;
        engine::GameObject* object = scene->CreateObject(hero ? def->name() : "enemy");
        auto* u = object->AddComponent<Character_BM>();
        u->DefaultFacingDirection = hero ? FACING_DIRECTION_BM::Right : FACING_DIRECTION_BM::Left;
        u->CharacterWalk = object->AddComponent<CharacterWalk_BM>();
        u->CharacterAttack = object->AddComponent<CharacterAttack_BM>();
        u->CharacterPushBack = object->AddComponent<CharacterPushBack_BM>();
        u->CharacterCharge = object->AddComponent<CharacterCharge_BM>();
        u->CharacterCast = object->AddComponent<CharacterCast_BM>();
        u->CharacterThrow = object->AddComponent<CharacterThrow_BM>();
        u->CharacterWait = object->AddComponent<CharacterWait>();
        u->CharacterAnimation = object->AddComponent<CharacterAnimation_BM>();
        u->CharacterEquip = object->AddComponent<CharacterEquip_BM>();
        u->CharacterBuff = object->AddComponent<CharacterBuff_BM>();
        auto* stats = object->AddComponent<SkirmishStats>();
        stats->health = health;
        stats->damage = damage;
        u->CharacterStats = stats;
        if (hero)
            u->CharacterAI = object->AddComponent<PlayerAI_BM>();
        else
            u->CharacterAI = object->AddComponent<EnemyAI_BM>();
        u->TargetSeeker = object->AddComponent<TargetSeeker_BM>();
        // Finding a target starts the attack. The listener keeps a plain pointer to the unit,
        // which lives in the same scene as the seeker.
        u->TargetSeeker->OnTargetFound.Listeners.push_back([u](Target_BM* target) { u->Attack(target); });

        engine::GameObject* body = scene->CreateObject("body", &object->transform());
        u->Target = body->AddComponent<Target_BM>();
        // Enemies also meet the projectiles, which fly on layer 0.
        u->Target->TargetCollider2D = Trigger(*body, 0.5f, hero ? kHeroBody : kEnemyBody,
                                              hero ? kEnemyWeapon : kHeroWeapon);
        // An enemy's mask becomes 4 | 1 = 5, hero weapons and layer 0. Hero hit boxes leave layer
        // 0 out, so a shot from the back row is not masked to strike the hero walking in front.
        if (!hero) u->Target->TargetCollider2D->layerMask |= Bit(0);
        // The listeners below capture this unit, so it gets events of its own. With shared ones, a
        // blow to one unit would be passed on to all of them.
        auto* hit = engine::AssetRegistry::Instance().Create<StrikerTargetEvent>("hit");
        auto* destroyed = engine::AssetRegistry::Instance().Create<StrikerTargetEvent>("destroyed");
        u->Target->OnTargetHit = hit;
        u->Target->OnTargetDestroy = destroyed;
        // Events are given the raw address of the list, so each list sits on the heap, where its
        // address stays the same while the vector grows.
        auto& onTargetHit = listeners.emplace_back(std::make_unique<StrikerTargetResponseList>());
        // The tally comes before Hit, so the distance is measured before the blow can push the
        // victim away.
        onTargetHit->AddListener([this, u, hero](Striker* s, Target* t, float d) {
            auto* strikerBM = dynamic_cast<Striker_BM*>(s);
            // A striker of another type, or one without a character, leaves this null. The blow
            // then goes untallied but is still passed on to Hit.
            const Character_BM* by = strikerBM ? strikerBM->Character_BM : nullptr;
            if (!hero && by) {
                const std::string name = by->gameObject().name();
                if (s->gameObject().GetComponent<ProjectileController>()) {
                    ++outcome.shotHits[name];
                    // Measured along x from the shooter, not from the projectile: a shooter at -1
                    // hitting an enemy at 4.2 gives 5.2.
                    const float distance = std::fabs(by->transform().position().x - u->transform().position().x);
                    outcome.farthestShot[name] = std::max(outcome.farthestShot[name], distance);
                } else {
                    ++outcome.touchHits[name];
                }
            }
            u->Hit(s, t, d);
        });
        // Registered before the next emplace_back, because that call may reallocate the vector and
        // leave the reference onTargetHit dangling.
        hit->RegisterListener(onTargetHit.get());
        auto& onDestroyed = listeners.emplace_back(std::make_unique<StrikerTargetResponseList>());
        onDestroyed->AddListener([u](Striker* s, Target* t, float d) { u->Die(s, t, d); });
        destroyed->RegisterListener(onDestroyed.get());

        // A shooter has no weapon that strikes by touch: every hit it deals is a shot.
        if (!rigged) {
            engine::GameObject* weapon = scene->CreateObject("weapon", &object->transform());
            // The weapon's circle covers 0.35 to 1.05 ahead of the unit. With the 0.5 radius of a
            // hit box, contact is possible up to 0.7 + 0.35 + 0.5 = 1.55 between the two units.
            weapon->transform().SetLocalPosition({0.7f, 0, 0});
            u->Striker = weapon->AddComponent<Striker_BM>();
            u->Striker->StrikerCollider2D =
                Trigger(*weapon, 0.35f, hero ? kHeroWeapon : kEnemyWeapon, hero ? kEnemyBody : kHeroBody);
        } else {
            u->CharacterBuilder = object->AddComponent<CharacterBuilder_BM>();
            u->CharacterBuilder->CreateRig();
        }

        u->OnCharacterHit = onHit;
        u->OnCharacterDeath = onDeath;
        // All components and events are attached by now. The unit then takes its definition,
        // health, stats and position while deactivated, so on Activate it is already complete and
        // standing at x.
        u->Initialize();
        u->Deactivate(false);
        u->RefreshDefinition(def, nullptr, true, true);
        u->NewGameInit(health);
        u->RefreshStats();
        u->MoveTo(x, 0, 0, true, true, false);
        u->Activate();
        (hero ? heroes : enemies)->Add(u);
        // Units are never taken out of this list, so every log line has the same units in the same
        // order.
        all.push_back(u);
    }

    // Compares definitions, so it works only once RefreshDefinition has given the unit one.
    // Without shooters archerDef and casterDef are null, and a unit with no definition would match
    // them.
    bool IsHero(const Character_BM* u) const {
        return u && (u->ActualDefinition() == heroDef || u->ActualDefinition() == archerDef ||
                     u->ActualDefinition() == casterDef);
    }

    // Writes state, x, y and health for each unit. Positions keep five decimals, so 10.6 becomes
    // 10.60000 and even a tiny drift between two runs shows up.
    std::string Line(int frame) const {
        std::string line = std::to_string(frame);
        char buffer[96];
        for (const Character_BM* u : all) {
            std::snprintf(buffer, sizeof buffer, " | %d %.5f %.5f %.3f", static_cast<int>(u->ActualState()),
                          static_cast<double>(u->transform().position().x), static_cast<double>(u->transform().position().y),
                          static_cast<double>(u->Target->ActualHealth()));
            line += buffer;
        }
        return line;
    }

    // Steps without logging, at 60 steps a second, and drops a fraction of a step.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) engine.Step();
    }

    // Declared before the listeners and the clock, so it is destroyed after them. The raw pointers
    // that follow own nothing: units belong to the scene, and the assets come from the registry.
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    Config_basic* basic = nullptr;
    Config_events* events = nullptr;
    Config_characters_BM* characters = nullptr;
    CharactersRuntimeSet_BM* heroes = nullptr;
    CharactersRuntimeSet_BM* enemies = nullptr;
    TargetsRuntimeSet_BM* heroTargets = nullptr;
    TargetsRuntimeSet_BM* enemyTargets = nullptr;
    CharacterCharacterEvent* onHit = nullptr;
    CharacterCharacterEvent* onDeath = nullptr;
    CharacterCharacterResponseList hitListener, deathListener;
    std::vector<std::unique_ptr<StrikerTargetResponseList>> listeners;
    CharacterDefinition_BM* heroDef = nullptr;
    CharacterDefinition_BM* enemyDef = nullptr;
    CharacterDefinition_BM* archerDef = nullptr;
    CharacterDefinition_BM* casterDef = nullptr;
    bool shooters = false;
    CustomTime inGame;
    std::vector<Character_BM*> all;
};

TEST(SkirmishTest, TwoHeroesMeetAGroupOfEnemiesStrikeThroughContactsAndOneSideFalls) {
    Outcome first;
    {
        // The inner scope ends this fight before the next begins, because both use the same
        // statics and each resets them.
        Skirmish skirmish(42);
        first = skirmish.Run(3, 60.0f);
    }
    EXPECT_GT(first.enemyHits, 0) << "the heroes' strikes landed";
    EXPECT_GT(first.heroHits, 0) << "the enemies struck back";
    EXPECT_LT(first.frames, 60 * 60) << "the fight ended";
    EXPECT_EQ(first.enemyDeaths, 3);
    EXPECT_EQ(first.enemiesAlive, 0);
    EXPECT_GT(first.heroesAlive, 0);
    // Also catches a death reported twice, since the count has to match the heroes missing at the
    // end.
    EXPECT_EQ(first.heroDeaths, 2 - first.heroesAlive);
    std::printf("skirmish: %d frames, %d hits on heroes, %d on enemies, %d heroes standing\n", first.frames,
                first.heroHits, first.enemyHits, first.heroesAlive);

    Outcome again;
    {
        Skirmish skirmish(42);
        again = skirmish.Run(3, 60.0f);
    }
    // Equal lengths are required first, so the loop can index both logs. It then stops at the
    // first frame that differs.
    ASSERT_EQ(again.log.size(), first.log.size());
    for (std::size_t f = 0; f < first.log.size(); ++f) ASSERT_EQ(again.log[f], first.log[f]) << "frame " << f;
}

TEST(SkirmishTest, AGroupTooStrongForTwoHeroesWinsAndTheFallenHeroesStayDown) {
    Outcome outcome;
    {
        Skirmish skirmish(7);
        // Six enemies with 20 health and 6 damage. Taken at face value, five of their blows fell a
        // hero with 30 health, where the default 1.5 would need twenty.
        outcome = skirmish.Run(6, 90.0f, 20.0f, 6.0f);
    }
    EXPECT_EQ(outcome.heroesAlive, 0);
    EXPECT_EQ(outcome.heroDeaths, 2);
    EXPECT_GT(outcome.enemiesAlive, 0);
    std::printf("skirmish: %d frames, %d hits on heroes, %d on enemies, %d enemies standing\n", outcome.frames,
                outcome.heroHits, outcome.enemyHits, outcome.enemiesAlive);
    EXPECT_EQ(outcome.enemyDeaths, 6 - outcome.enemiesAlive);
}

TEST(SkirmishTest, AnArcherAndACasterShootFromTheirClipsWhileTheMeleeHeroSwings) {
    Outcome outcome;
    {
        Skirmish skirmish(3);
        skirmish.WithShooters();
        outcome = skirmish.Run(4, 60.0f);
    }
    // operator[] adds a missing key, so only pairs expected to be above zero are read here.
    // Reading shotHits["Hero"] would create the entry whose absence is checked below.
    std::printf("skirmish: %d frames; shots hit archer %d caster %d; swings hit %d; %d enemies standing\n",
                outcome.frames, outcome.shotHits["Archer"], outcome.shotHits["Caster"], outcome.touchHits["Hero"],
                outcome.enemiesAlive);
    EXPECT_GT(outcome.shotHits["Archer"], 0) << "arrows flew and landed";
    EXPECT_GT(outcome.shotHits["Caster"], 0) << "spell orbs flew and landed";
    EXPECT_EQ(outcome.touchHits.count("Archer"), 0u);
    EXPECT_EQ(outcome.touchHits.count("Caster"), 0u);
    EXPECT_GT(outcome.touchHits["Hero"], 0) << "the melee hero's swings landed";
    EXPECT_EQ(outcome.shotHits.count("Hero"), 0u) << "a melee weapon shoots nothing";
    // The shots crossed the field: the shooters hit from well beyond any weapon's touch.
    EXPECT_GT(outcome.farthestShot["Archer"], 3.0f);
    // The bound of 3.0 is about twice the 1.55 at which a sword can touch, and well inside the
    // staff's range of 5.0.
    EXPECT_GT(outcome.farthestShot["Caster"], 3.0f);
    EXPECT_EQ(outcome.enemyDeaths, 4);
    EXPECT_EQ(outcome.enemiesAlive, 0);
}

}  // namespace
