#pragma once
// The reveal of one special item of a chest, on the UI clock: the item's icon rises above the
// chest, hangs there with a glow and its quantity, then flies to the party's first hero while
// it fades, and calls back. A tap on the blocker ends the current phase on the next frame.

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class Canvas;
class ParticleEffect;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine
class CharactersRuntimeSet_BM;

class DropEquipmentFromChest_BM : public engine::Component {
public:
    DropEquipmentFromChest_BM() { SetEnabled(false); }

    engine::Transform* Root = nullptr;
    engine::SpriteRenderer* SpriteRenderer = nullptr;
    engine::ParticleEffect* EquipmentEffectPS1 = nullptr;  // the glow while the item hangs
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    engine::AudioClip* ItemShownSound = nullptr;  // optional
    engine::Canvas* QuantityCanvas = nullptr;
    engine::Text* QuantityText = nullptr;
    float Height = 3;
    float Duration1 = 0.4f, Duration2 = 3.0f, Duration3 = 0.5f;
    float StartDelay = 1;
    float Rotation = 0;  // degrees added each frame during the rise and the flight
    float SpriteWorldSize = 0.3f;

    float t = 0, duration = 0, delay = 0;
    engine::Vec3 StartPos, EndPos, Pos;
    int Phase = 1;
    GeneralCallback Callback;
    ProcessedIndexedItem ProcessedItem{nullptr, 0};

    void Initialize();
    void Go(const ProcessedIndexedItem& processedItem, engine::Vec3 pos, bool firstItem, GeneralCallback callback);
    void BlockerTapped();
    void SetPosition(engine::Vec3 pos);
    void SetColor(float alpha);
    void Finish();

    void Update() override;

private:
    void ShowQuantity(bool visible);
};
