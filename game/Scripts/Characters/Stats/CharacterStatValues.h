#pragma once
// A stat bonus: a percentage and an absolute addition. Where a bonus applies, the addition
// comes first and the result is then scaled by (100 + Percent) / 100.

struct CharacterStatValues {
    float Percent = 0.0f;
    float AddOn = 0.0f;

    void Reset() {
        Percent = 0.0f;
        AddOn = 0.0f;
    }
};
