#pragma once
// The contact layers of the fight: each side's hit boxes meet only the other side's weapons.

#include <cstdint>

namespace ContactLayers {
inline constexpr int HeroBody = 1;
inline constexpr int HeroWeapon = 2;
inline constexpr int EnemyBody = 3;
inline constexpr int EnemyWeapon = 4;
constexpr std::uint32_t Bit(int layer) { return 1u << layer; }
}  // namespace ContactLayers
