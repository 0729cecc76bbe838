#pragma once
// A picture of the player's own: any picture file, cut to the board's size
// and kept as a copy, so that the file chosen may be moved or deleted.

#include <optional>
#include <string>

#include <QImage>
#include <QSize>

#include "ui/controls/picture_loader.h"

// The size of every picture the board is cut from.
inline constexpr QSize kBoardPictureSize(375, 300);

// A picture cut to the board, and the same at twice the size for screens
// of a high device pixel ratio.
struct BoardPicture {
    QImage picture;
    QImage twice;
};

// The picture in file scaled to cover the board and cut to its centre, with
// any transparency laid on white; nothing where the file is no picture that
// can be read whole or is too large (LoadPictureCovering), with the reason
// in refusal where given.
std::optional<BoardPicture> CutToBoard(const std::string& file, PictureRefusal* refusal = nullptr);

// Writes the picture to path and its twice-size version beside it
// (DoubleSizePath), as PNG files. False where either cannot be written: the
// picture at path is then as it was, and the twice-size one is gone, so a
// screen of a high ratio never shows a twice-size picture of another.
bool KeepBoardPicture(const BoardPicture& picture, const std::string& path);
