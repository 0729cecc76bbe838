#pragma once
// Writing a small file of the game's own whole, so that a save that fails or
// is killed half-way never leaves a file cut short.

#include <string>
#include <string_view>

// Replaces the file at path with text. The text goes into a draft named
// path + ".new" beside the file, which is then renamed over it, so the file
// is always the old one or the new one; a killed save may leave the draft,
// which the next save takes over. A new file takes the umask's permissions,
// an old one keeps its own.
//
// Where the folder admits no draft but the file may be written, the file is
// rewritten in place. A file its owner made read-only is left untouched. A
// symbolic link stays a link: its target is written, with the draft beside
// the target. True when the whole text reached the file.
bool WriteWholeFile(const std::string& path, std::string_view text);
