#include "Scripts/Variables/GameStats.h"

#include "Scripts/Tools/LoadSaveTools.h"

namespace {
void FlushIf(bool withSave) {
    if (withSave) LoadSaveTools::SavePrefs();
}
}  // namespace

bool GameStats::GetIntroShown() { return LoadSaveTools::LoadInt("IntroShown", 0) == 1; }

void GameStats::LoadAll() {
    DateOfFirstGameStart = LoadSaveTools::LoadDateTime("DateOfFirstGameStart", DateTime::Now());
    IntroShown = GetIntroShown();
    MusicVolume = LoadSaveTools::LoadInt("MusicVolume", 50);
    SoundsVolume = LoadSaveTools::LoadInt("SoundsVolume", 50);
    FirstGameStart = LoadSaveTools::LoadInt("FirstGameStart", 1) == 1;
    loaded_ = true;
}

void GameStats::SaveIntroShown(bool withSave) {
    LoadSaveTools::SaveInt("IntroShown", IntroShown ? 1 : 0);
    FlushIf(withSave);
}

void GameStats::SaveFirstGameStart(bool withSave) {
    LoadSaveTools::SaveInt("FirstGameStart", FirstGameStart ? 1 : 0);
    FlushIf(withSave);
}

void GameStats::SaveDateOfFirstGameStart(bool withSave) {
    LoadSaveTools::SaveDateTime(DateOfFirstGameStart, "DateOfFirstGameStart");
    FlushIf(withSave);
}

void GameStats::SaveMusicVolume(bool withSave) {
    LoadSaveTools::SaveInt("MusicVolume", MusicVolume);
    FlushIf(withSave);
}

void GameStats::SaveSoundsVolume(bool withSave) {
    LoadSaveTools::SaveInt("SoundsVolume", SoundsVolume);
    FlushIf(withSave);
}
