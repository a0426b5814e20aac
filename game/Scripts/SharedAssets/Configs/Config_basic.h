#pragma once
// The framework's basic configuration: frame rate, fader durations, the balance asset,
// the resource groups, notification colours and a few shared references.

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

class Calculations;
class Currency;
class SpellsPool_BM;
class IndexedItemCollection;
class AirshipsCollection_BM;
class Valuable_BM;
class ChestContents;

class Config_basic : public engine::Asset {
public:
    bool TestMode = false;  // unread: the live switch is Globals::TestMode
    int TargetFrameRate = 60;
    ::Calculations* Calculations = nullptr;
    Currency* DefaultCurrency = nullptr;
    Currency* BoostGemsCurrency = nullptr;
    engine::Vec3 DefaultCamPosition{0, 0, 0};
    SpellsPool_BM* SpellsPool = nullptr;
    float FaderDurationDefault = 0.5f;
    float FaderDurationFast = 0.35f;  // unread
    float FaderDurationSlow = 1.0f;   // unread
    IndexedItemCollection* PlasticValuablesCollection = nullptr;
    IndexedItemCollection* OresCollection = nullptr;
    IndexedItemCollection* MineralsCollection = nullptr;
    IndexedItemCollection* CrystalsCollection = nullptr;
    IndexedItemCollection* PlantsCollection = nullptr;
    IndexedItemCollection* IngredientsCollection = nullptr;
    AirshipsCollection_BM* AirshipsCollection = nullptr;
    float PaticlesZoffset = 1.0f;
    std::string ColorNormal = "#FFF";  // unread
    // Written in full (#RRGGBB): the text renderer reads no short form.
    std::string ColorOK = "#3E8E41";
    std::string ColorError = "#B23A2E";
    engine::Color ColorNotifGrade1{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color ColorNotifGrade2{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color ColorNotifGrade3{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color ColorConstitution{1, 1, 1, 1};  // unread
    engine::Color ColorStrength{1, 1, 1, 1};      // unread
    engine::Color ColorDexterity{1, 1, 1, 1};     // unread
    engine::Color ColorReputation{1, 1, 1, 1};    // unread
    engine::Color ColorLevel{1, 1, 1, 1};         // unread
    Valuable_BM* PlasticSemiproduct = nullptr;    // unread
    Valuable_BM* PlasticResource = nullptr;
    ChestContents* AllEquipmentResourcesChest = nullptr;
};
