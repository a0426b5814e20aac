#pragma once
// What a unit is doing; every change goes through `Character_BM::SetState`.

enum class CHARACTER_STATE_BM {
    Inactive = 0,
    AI = 1,
    Idle = 2,
    Moving = 3,
    FinishedMoving = 4,
    Hit = 5,
    Die = 6,
    Attack = 7,
    Casting = 8,
    Throwing = 9,
    Charge = 10,
    Waiting = 11,
};
