#pragma once
// Writing a small file of the game's own whole, so that a save that fails or
// is killed half-way never leaves a file cut short, and so that a link
// planted at its name never leads the save to a file elsewhere.

#include <string>
#include <string_view>

// What a save does with a symbolic link at the file's name.
enum class LinkPolicy {
    // The file is the game's own, in the game's folder: a link at its name
    // is replaced by the file, and whatever it led to stays as it was.
    kReplace,
    // The player may keep the file elsewhere on purpose: the save goes
    // through links of their own to a regular file, or to a name not taken
    // yet in a folder of theirs. Any other link leaves the save undone.
    kFollowOwn,
};

// Replaces the file at path with text. The text goes into a new draft
// beside the file, named path + ".new-" and six random letters and digits,
// which is then renamed over it, so the file is always the old one or the
// new one. The draft's name is one no file had, so nothing beside the file
// is ever touched; a save that fails removes its draft, and only a killed
// one leaves it behind. A new file takes the umask's permissions, an old one
// keeps its own. A link followed has its target written, with the draft
// beside the target.
//
// Where the folder admits no draft but the file may be written, the file is
// rewritten in place. A file its owner made read-only, and anything at the
// name but a regular file or a link (a folder, a pipe, a device), is left
// untouched. True when the whole text reached the file.
bool WriteWholeFile(const std::string& path, std::string_view text, LinkPolicy links = LinkPolicy::kReplace);
