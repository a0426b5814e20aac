#pragma once
// The unit objects of the main scene: one builder makes a unit of each kind with every
// attached script the game gives a fighting unit (actions, body builder, animation,
// equipment, buffs, stats and AI of the kind, target seeker), its hit box and its weapon
// on children. The pools copy such a unit as their template; the party builds its heroes
// with it directly. `Wire` then binds one unit object to its own channels.

#include "Scripts/Characters/ContactLayers.h"

class Character_BM;
class CharacterEvent;
class CharacterCharacterEvent;
class CharacterFloatEvent;
class EventManager;
class GameManager;
class HitInfoPool_BM;
class ParticlesPool;
struct GameAssets;
namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace UnitTemplates {

// An NPC is the encounters' visiting character: it stands, speaks and walks away, and its
// hit box and weapon meet nothing, so neither side can strike it or be struck by it.
enum class Kind { Hero, Enemy, Boss, NPC };

// Contact layers: each side's hit boxes meet only the other side's weapons.
inline constexpr int HeroBodyLayer = ContactLayers::HeroBody;
inline constexpr int HeroWeaponLayer = ContactLayers::HeroWeapon;
inline constexpr int EnemyBodyLayer = ContactLayers::EnemyBody;
inline constexpr int EnemyWeaponLayer = ContactLayers::EnemyWeapon;

// The channels a unit raises; each may be none.
struct Channels {
    CharacterEvent* finishedMoving = nullptr;
    CharacterCharacterEvent* hit = nullptr;
    CharacterCharacterEvent* death = nullptr;
    CharacterCharacterEvent* deathFinished = nullptr;
    CharacterFloatEvent* spiritLink = nullptr;
};

// What every unit shares to show a fight: the floating numbers and buff messages, the
// striker's flash where a blow lands and the puff of a destroyed unit. Each may be none.
struct Effects {
    HitInfoPool_BM* hitInfo = nullptr;
    ParticlesPool* hitFlashes = nullptr;
    ParticlesPool* destroyPuffs = nullptr;
};

// The pools of the fight's effects, in the registry, with their templates under
// `templates` (a holder kept inactive); empty until InitializeEffects.
Effects BuildEffects(engine::Scene& scene, engine::Transform* templates);
// Makes each pool's first copies under `root`. The numbers take the game camera here, so
// this runs once it is known.
void InitializeEffects(const Effects& effects, engine::Transform* root);

// How high over a unit's centre its health bar floats: just above the head of its rig.
float HealthBarHeight(Kind kind);

// A unit object of the kind under `parent`, not yet initialised or set up. Heroes carry a
// health regeneration and a vicinity observer; enemies and bosses face left and end a walk
// when they leave the screen on the left. Every unit carries its health bar, its buff row
// and its own hit burst, and shows its numbers and takes its effects from `effects`.
engine::GameObject* Build(engine::Scene& scene, Kind kind, engine::Transform* parent, const Effects& effects = {});

// Binds the unit to its channels: its hit box's hit and destroyed notices to Hit and Die,
// its target seeker's find to Attack, and its own channels; makes its rig. Once per unit
// object, before it is initialised.
void Wire(Character_BM& unit, const Channels& channels);

}  // namespace UnitTemplates

// The main scene's units: the party's heroes, the enemies' and the bosses' pools, the
// managers that run them (joined to the game manager's order) and every channel between
// them and the level, wired through the scene's event manager.
void BuildMainSceneUnits(engine::Scene& scene, GameAssets& assets, engine::GameObject* controller,
                         EventManager* eventManager, GameManager* gameManager);

// The in-level menu: the pause button's canvas, the pause dialog with its two switches, the
// back-key catcher, the ability buttons and the wave banner, joined to the game manager's
// order and to the level's channels.
class InGameMenu_BM;
InGameMenu_BM* BuildInGameMenu(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                               GameManager* gameManager);
