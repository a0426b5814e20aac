#pragma once
// An airship type. Per-airship arrays of the progress record follow the order of the
// airships collection (element Index - 1): how many levels are unlocked, which one flies and
// the recycling switch. Each level is its own scene object (an AirshipVessel), made from the
// level's template the first time it is needed and afterwards only shown and hidden.

#include <functional>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/IndexedItem.h"

class AirshipVessel;
namespace engine {
class Transform;
}

class Airship_BM : public IndexedItem {
public:
    using GeneralCallback = std::function<void()>;

    std::string LocaliseNameKey = "AIRSHIP_01";
    std::vector<AirshipVessel*> AirshipTemplates;  // level n at element n - 1
    std::vector<AirshipVessel*> AirshipInstances;  // the level objects made so far
    AirshipVessel* actualInstance = nullptr;
    engine::Transform* Root = nullptr;  // where the level objects are made; none: scene root

    AirshipVessel* ActualInstance() const { return actualInstance; }
    int Level() const;
    int SelectedLevel() const;
    bool RecyclingEnabled() const;
    bool Unlocked() const { return Level() > 0; }
    bool IsAlive() const;
    // The flying level's follow speed and recycling efficiency; 0 without one. No caller.
    float ActualSpeed() const;
    float ActualRecycleEfficiency() const;
    int HighestLevel() const { return static_cast<int>(AirshipTemplates.size()); }

    // Ignored outside 1..Level; stores and flushes.
    void SelectLevel(int level);
    void SetRecycling(bool enable);
    // Up one level (flushed) while templates remain; a type that had no level selected
    // selects level 1.
    void UnlockNextLevel();
    void Initialize();
    // Makes the selected level's object the actual one, creating it the first time.
    void RefreshInstance();
    void Show(float posX, float speed, bool slowNearFinish, GeneralCallback callback);
    void Hide(bool immediately);
    void MainMenuInit(float initPosX, float destPosX);
    void NewGameInit();
    void NewGameStart();
    void StartSyncing();
    void StopSyncing();
    // The flying level object's badge: grade 2 while a higher level than the flying one is
    // unlocked, else hidden.
    void RefreshNotification();

private:
    int Stored(const std::vector<int>& values) const;
};
