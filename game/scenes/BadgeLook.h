#pragma once
// How the game's badges move: each pops in and out by scale and, while it is up, beats
// gently on the shared idle clip.

namespace engine {
class Scene;
}
class Notification;

// Gives a badge its pop effect and, when it stands at its natural size, its idle clip. A
// badge that already has an effect is left as it is.
void DressBadge(Notification& badge);
// Every badge of the scene, templates included (their copies inherit the look).
void DressBadges(engine::Scene& scene);
