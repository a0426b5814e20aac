#pragma once
// Tells the player, in the game's own message line, when nothing of this game will be saved
// (a read-only or failing store): the progress shown is played, but it does not last.

class ProgressNotice {
public:
    ProgressNotice() = delete;
    // At start-up, once the message line is wired: one message when the store does not save.
    // Returns whether it was told.
    static bool TellWhenNotSaved();
};
