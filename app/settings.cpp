#include "app/settings.h"

#include <fstream>

#include "app/globals.h"
#include "files/settings_file.h"
#include "files/whole_file.h"

GameState CurrentGameState()
{
    return {gGlobals->fPlayMusic, gGlobals->fPlaySound, gRandomMoves, gBackground, gCustomImage, gIndex, gStartupIndex};
}

void MakeCurrent(const GameState& state)
{
    gGlobals->fPlayMusic = state.music;
    gGlobals->fPlaySound = state.sound;
    gRandomMoves = state.randomMoves;
    gBackground = state.background;
    gCustomImage = state.customImage;
    gIndex = state.index;
    gStartupIndex = state.startupIndex;
}

void SaveSettings() { WriteWholeFile(kSettingsFile, SettingsText(CurrentGameState())); }

void LoadSettings()
{
    std::ifstream file(kSettingsFile, std::ios::binary);
    if (!file.is_open())
        return;
    GameState state = CurrentGameState();
    ReadSettings(file, state);
    MakeCurrent(state);
}
