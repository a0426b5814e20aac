/*
 * Plays a sequence's entries in order and then calls the callback given to Show. Show writes the
 * progress flag and starts entry 0; an entry reports to ShowEntryFinished, which shows the next
 * one or calls End. Cancel leaves the current entry alone: it only makes that entry's report lead
 * to End without the callback.
 */
#include "Scripts_BM/Tutorials/TutorialSequence.h"

#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Tutorials/TutorialEntry.h"

namespace {
int FlagOf(int index) {
    const std::vector<int>& flags = Globals::GameStatsOrCreate().TutorialSequencesFinished;
    // An index outside the record reads as 0, the same as not shown.
    return index >= 1 && static_cast<std::size_t>(index) <= flags.size() ? flags[static_cast<std::size_t>(index) - 1] : 0;
}
}  // namespace

int TutorialSequence::Flag() const { return FlagOf(Index); }

bool TutorialSequence::CanBeShown() const {
    if (Flag() > 0) return false;
    return !PreviousSequence || PreviousSequence->Flag() != 0;
}

void TutorialSequence::Show(GeneralCallback _callback) {
    callback = std::move(_callback);
    // Cleared for each start, since a sequence cancelled earlier can be shown again once its flag
    // is reset.
    cancelled_ = false;
    running_ = true;
    GameStats& stats = Globals::GameStatsOrCreate();
    if (Index >= 1 && static_cast<std::size_t>(Index) <= stats.TutorialSequencesFinished.size()) {
        stats.TutorialSequencesFinished[static_cast<std::size_t>(Index) - 1] = 1;
        stats.SaveTutorialSequenceFinishedEntry(Index, true);
    }
    if (TutorialEntries.empty()) {
        End();
        return;
    }
    ShowTutorialEntry(0);
}

void TutorialSequence::ShowTutorialEntry(int entryIndex) {
    actualEntryIndex = entryIndex;
    actualEntry = entryIndex >= 0 && static_cast<std::size_t>(entryIndex) < TutorialEntries.size()
                      ? TutorialEntries[static_cast<std::size_t>(entryIndex)]
                      : nullptr;
    if (!actualEntry) {
        // A null slot counts as finished at once: with entries A, null, B, the end of A leads
        // through slot 1 straight to B.
        ShowEntryFinished();
        return;
    }
    actualEntry->Show([this] { ShowEntryFinished(); });
}

void TutorialSequence::ShowEntryFinished() {
    if (!cancelled_ && actualEntryIndex < static_cast<int>(TutorialEntries.size()) - 1) {
        ShowTutorialEntry(actualEntryIndex + 1);
        return;
    }
    actualEntry = nullptr;
    End();
}

void TutorialSequence::TutorialFinish(bool invokeCallback) {
    if (invokeCallback) End();
}

void TutorialSequence::End() {
    running_ = false;
    // A skipped sequence was already finished by the skip; its entry reporting its end later
    // must not finish a sequence started since.
    if (cancelled_) return;
    // The call runs on a copy, so a callback that starts this sequence again can replace
    // `callback` safely while it is running.
    if (GeneralCallback done = callback) done();
}
