#pragma once
// One page of the hero window. The window drives its pages through these hooks; the base
// bodies of the notice hooks do nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Character_BM;
class EquipmentDefinition;
class PlayerInfo_BM;
class PlayerStats_BM;
namespace engine {
class RectTransform;
}

class PlayerInfoPart_BM : public engine::Component {
public:
    engine::RectTransform* rt = nullptr;
    Character_BM* player = nullptr;
    PlayerStats_BM* PlayerStats = nullptr;  // none when the hero's stats are of another kind
    PlayerInfo_BM* PlayerInfo = nullptr;

    Character_BM* Player() const { return player; }

    // Stores the window and places the page.
    virtual void Initialize(engine::Vec2 position, PlayerInfo_BM* window);
    // Stores the hero and its stats.
    virtual void RefreshUponShow(Character_BM* hero);
    virtual void Hide() {}
    virtual void NavigationButtonTapped(int /*page*/) {}
    virtual void SetTitleText() {}
    virtual void ProductionStarted() {}
    virtual void ProductionFinished() {}
    virtual void ProductsClaimed() {}
    virtual void EquipmentEquipped(EquipmentDefinition* /*equipment*/) {}
    virtual void EquipmentUpgraded(EquipmentDefinition* /*equipment*/) {}
    virtual void ConstitutionIncreased(Character_BM* /*character*/) {}
    virtual void StrengthIncreased(Character_BM* /*character*/) {}
    virtual void DexterityIncreased(Character_BM* /*character*/) {}

protected:
    // Whether the window is open (notices reaching a hidden window are ignored).
    bool WindowShown() const;
};
