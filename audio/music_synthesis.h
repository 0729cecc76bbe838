#pragma once
// How the game synthesizes its music, alike when it is built and as it
// runs: on the soundfont of Debian's timgm6mb-soundfont package, at the
// output's rate, and at a gain that puts the music at about -32 dBFS, some
// 16 dB under the turn sound, in the background.

inline constexpr const char* kGeneralMidiSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
inline constexpr int kMusicSampleRate = 44100;
inline constexpr double kMusicGain = 0.3;
