#pragma once
// Earlier versions of the game kept recordings of their music in the
// player's cache, $XDG_CACHE_HOME/swivlet/music, some megabytes each; the
// music now comes with the game, and what they left is removed at start-up.

// Removes the folder, and the game's cache folder if that leaves it empty.
// A link at the music folder's name is removed, never followed; one at the
// game's cache folder's name is left alone.
void RemoveLeftoverMusicCache();
