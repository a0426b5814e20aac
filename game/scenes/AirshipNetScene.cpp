#include "scenes/AirshipNetScene.h"

#include <array>
#include <string>

#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/Airship/Net/AirshipNet.h"
#include "Scripts_BM/Effects/SpritesAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "scenes/GameAssets.h"

namespace {

// The spells pool tells copies of different spells apart by this number.
constexpr int NetSpellIndex = 901;
constexpr int LoosenedPlasticSpellIndex = 902;
constexpr float NetSpellSeconds = 3.0f;  // outlasts the carry up to the airship

const std::array<engine::Sprite, 3>& NetFrames() {
    static const std::array<engine::Sprite, 3> frames = [] {
        std::array<engine::Sprite, 3> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i].path = "sprites/rope/net_" + std::to_string(i + 1) + ".svg";
            made[i].size = {0.8f, 0.8f};
        }
        return made;
    }();
    return frames;
}

}  // namespace

void DressNetProjectile(engine::Scene& scene, GameAssets& assets, ProjectileControllersPool& pool) {
    engine::GameObject* shot = pool.Template;
    ProjectileController* projectile = shot ? shot->GetComponent<ProjectileController>() : nullptr;
    if (!projectile || shot->GetComponent<NetAnimator>()) return;

    auto* frames = shot->AddComponent<SpritesAnimator>();
    frames->SpriteRenderer = projectile->SpriteRenderer;
    for (const engine::Sprite& frame : NetFrames()) frames->AnimatedSprites.push_back(&frame);
    shot->AddComponent<NetAnimator>()->SpritesAnimator = frames;
    shot->GetComponent<NetAnimator>()->Bind(projectile);

    engine::GameObject* holder = scene.CreateObject(pool.name() + "Spell");
    holder->SetActive(false);
    auto* net = holder->AddComponent<SpellController_CastNet>();
    net->Index = NetSpellIndex;
    net->Duration = NetSpellSeconds;
    net->HitOnMiss = true;
    net->HitCharacters = assets.activeEnemies;
    net->NetSprite = &NetFrames().back();
    // Where the net comes down: a green burst on a catch, a grey puff on a miss, and a
    // glow that lasts while the catch is carried up to the airship. They stand in the scene,
    // not under the spell (its copies sleep in their pool), and every cast shares them.
    auto effect = [&](const char* name, engine::Color colour, float seconds) {
        auto* ps = scene.CreateObject(name)->AddComponent<engine::ParticleEffect>();
        ps->color = colour;
        ps->duration = seconds;
        return ps;
    };
    net->TargetCaughtPS = effect("NetCaughtEffect", {0.45f, 0.9f, 0.35f, 0.9f}, 0.6f);
    net->TargetMissedPS = effect("NetMissedEffect", {0.7f, 0.65f, 0.55f, 0.8f}, 0.5f);
    net->TransportingPS = effect("NetTransportingEffect", {1.0f, 0.9f, 0.5f, 0.7f}, 0.0f);
    if (engine::GameObject* carrier = scene.Find("CaughtUnitTransporter"))
        net->CaughtUnitTransporter = carrier->GetComponent<CaughtUnitTransporter>();
    projectile->SpellOnFinish = net;
    projectile->Icon = &NetFrames().back();  // the aim button's picture
}

void DressPlasticBomb(engine::Scene& scene, AIRSHIP_drop_explosive& ability, IndexedItem* item,
                      CaughtCharactersPool* carriers) {
    ProjectileControllersPool* bombs = ability.ExplosivesPool01;
    ProjectileController* bomb = bombs && bombs->Template ? bombs->Template->GetComponent<ProjectileController>() : nullptr;
    if (!bomb || bomb->SpellOnFinish || !item) return;
    engine::GameObject* holder = scene.CreateObject(bombs->name() + "Plastic");
    holder->SetActive(false);
    auto* loosen = holder->AddComponent<SpellController_collect_plastic>();
    loosen->Index = LoosenedPlasticSpellIndex;
    loosen->TESTITEM = item;
    loosen->CaughtCharactersPool = carriers;
    bomb->SpellOnFinish = loosen;
    // The pool made its first copies with the abilities.
    for (const auto& entry : bombs->Pool)
        if (entry->ObjectInPool) entry->ObjectInPool->SpellOnFinish = loosen;
}
