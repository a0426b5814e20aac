#pragma once
// The row of buff icons above a unit, rebuilt after every bonus evaluation: one icon per
// kind of bonus, centred on the unit, 90 units apart.

#include "engine/core/Component.h"

class BuffStatInfo_BM;
class Character_BM;
namespace engine {
class Canvas;
}

class BuffsInfo_BM : public engine::Component {
public:
    engine::Canvas* Canvas = nullptr;  // world-space
    BuffStatInfo_BM* StatInfoStrentgth = nullptr;
    BuffStatInfo_BM* StatInfoSpeed = nullptr;
    BuffStatInfo_BM* StatInfoShield = nullptr;
    BuffStatInfo_BM* StatInfoFireArrow = nullptr;
    BuffStatInfo_BM* StatInfoShieldDebuffs = nullptr;
    BuffStatInfo_BM* SilenceDebuff = nullptr;
    BuffStatInfo_BM* VampiricTouchDebuff = nullptr;  // the damage-taken icon
    ::Character_BM* Player = nullptr;
    int iconsShown = 0;

    // Binds the row to the unit; the canvas gets the game camera when it has none.
    void Initialize(::Character_BM* player);
    void Refresh();
    void RefreshStat(BuffStatInfo_BM* statInfo, float bonusAddOn, float bonusPercent);
    void RefreshStatSilence(BuffStatInfo_BM* statInfo, bool silenced);
    void RefreshStatFireArrow();
    void RefreshStatVampiricTouch(BuffStatInfo_BM* statInfo, bool on) { RefreshStatSilence(statInfo, on); }
    void OnCloned(const engine::CloneMap& map) override;
};
