#pragma once
// A hero's artefact: found once (level 1), it fires its ability; its charge blueprint
// recharges that ability. An Index of 0 stands for an artefact that is always there.

#include "Scripts/SharedAssets/Valuables/Valuable.h"

class AbilityController_BM;
class Blueprint;
class Character_BM;

class Artefact : public Valuable {
public:
    AbilityController_BM* Ability = nullptr;  // optional
    Blueprint* ChargeBlueprint = nullptr;

    // 1 for an Index of 0; else ArtefactLevels element Index - 1.
    int Level() const override;
    // Ignored for an Index below 1; changes the record without saving.
    void SetLevel(int level) override;
    // Writes the level element with a flush.
    void SaveLevel() override;

    bool Unlocked() const { return Level() > 0; }
    // The character wears an artefact of this Index.
    bool IsEquipped(const Character_BM* character) const;
    // Only for an artefact not yet found: level 1, saved; with the sign, marked as the
    // newest artefact found (saved with a flush).
    void Unlock(bool setNewArtefactSign);
    // 2 while it is the newest artefact found; else 0.
    int GetNotificationGrade() const;

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;
};
