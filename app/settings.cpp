#include "app/settings.h"

#include <sstream>

#include "app/globals.h"
#include "files/regular_file.h"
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
    RestoreSavedBoard(state.index, state.startupIndex);
}

void SaveSettings() { WriteWholeFile(kSettingsFile, SettingsText(CurrentGameState()), LinkPolicy::kFollowOwn); }

void LoadSettings()
{
    // The game's own file is some 1,200 bytes, and a hand-edited one with
    // long notes in it stays far below this; of a longer one the start is
    // read, so that a game saved in it is never lost.
    constexpr std::size_t kLongestRead = 4 * 1024 * 1024;
    const std::optional<std::string> text = ReadRegularFileStart(kSettingsFile, kLongestRead);
    if (!text)
        return;
    std::istringstream file(*text);
    GameState state = CurrentGameState();
    ReadSettings(file, state);
    MakeCurrent(state);
}
