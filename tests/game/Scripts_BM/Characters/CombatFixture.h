/*
 * SetUp points the static configuration pointers at fixture members, so units built afterwards
 * find the sound channel and the default armour through those statics. MakeTarget and MakeStriker
 * then return initialised, active units in the loaded scene. A raise on the hit or destroy channel
 * lands in the matching recorder, and a played clip lands in sounds, so a test acts on the units
 * and then reads those lists.
 */
#pragma once
// A loaded empty scene with the configuration assets combat reads, and recorders for the
// target's channels and the play-sound channel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Characters/SharedAssets/ArmorType.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/SharedAssets/Events/StrikerTargetEvent.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/SceneTest.h"
#include "support/StaticsReset.h"

struct StrikerTargetRecord {
    Striker* striker;
    Target* target;
    float damage;
};

// Records every raise of one channel.
class ChannelRecorder {
public:
    explicit ChannelRecorder(StrikerTargetEvent& channel) {
        // The lambda captures this and the channel is handed the address of listener_, so a
        // recorder has to stay where it was constructed while its channel can still raise.
        listener_.AddListener([this](Striker* s, Target* t, float d) { raises.push_back({s, t, d}); });
        channel.RegisterListener(&listener_);
    }
    std::vector<StrikerTargetRecord> raises;

private:
    StrikerTargetResponseList listener_;
};

class CombatFixture : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        events.PlaySoundEvent = &playSound;
        Globals::Config_events = &events;
        Globals::Config_basic = &basic;
        Globals_BM::Config_basic = &basic;
        Globals_BM::Config_characters_BM = &characters;
        characters.DefaultArmorType = &defaultArmour;
        soundListener.AddListener([this](engine::AudioClip* clip) { sounds.push_back(clip); });
        playSound.RegisterListener(&soundListener);
    }

    // A target at `actual` of `full` health, wired to the hit and destroy recorders.
    Target_BM* MakeTarget(float full, float actual, bool resurrectable = false) {
        auto* t = scene->CreateObject("target")->AddComponent<Target_BM>();
        t->OnTargetHit = &onHit;
        t->OnTargetDestroy = &onDestroy;
        t->Initialize(nullptr, nullptr);
        // Full and actual health are separate: MakeTarget(80, 50) gives a wounded target, which
        // matters for damage counted from current health.
        t->NewGameInit(full, actual, resurrectable);
        t->SetState(TARGET_STATE::ACTIVE);
        return t;
    }
    Striker_BM* MakeStriker(DAMAGE_TYPE type, float points, float percent = 0.0f) {
        auto* s = scene->CreateObject("striker")->AddComponent<Striker_BM>();
        s->DamageType = type;
        s->Initialize(nullptr);
        s->Refresh(nullptr, points, percent);
        s->SetState(STRIKER_STATE::ACTIVE);
        return s;
    }

    Config_basic basic;
    Config_events events;
    Config_characters_BM characters;
    ArmorType defaultArmour;
    AudioEvent playSound;
    AudioResponseList soundListener;
    std::vector<engine::AudioClip*> sounds;
    StrikerTargetEvent onHit;
    StrikerTargetEvent onDestroy;
    // The recorders come after onHit and onDestroy because members are constructed in declaration
    // order and a recorder registers with its channel in its constructor.
    ChannelRecorder hits{onHit};
    ChannelRecorder destroys{onDestroy};
};
