#pragma once
// Pictures from files or from the program's own resources, recognised by
// their content whatever the file is called, and the twice-size versions
// that screens of a high device pixel ratio draw from. A file is read only
// where it is a regular file, opened without waiting on it.

#include <string>

#include <QImage>
#include <QStringList>

// The usual endings of the names of the picture files read here: PNG,
// JPEG, WebP, TIFF, BMP, GIF, icons, and the PBM, PGM, PPM, XBM and XPM
// kinds, those of them Qt has a reader for. Any other reader Qt has is
// never asked: how much memory it takes is not known before it decodes.
QStringList PictureFileSuffixes();

// The picture in the file at path (":/..." for a built-in one), or a null
// image when there is none: missing, unreadable, not a picture of a format
// read here, not a regular file, an empty path, or one LoadPictureCovering
// refuses, with the same checks before decoding, and more than the game
// will hold in memory to read it whole. Always at a ratio of 1, whatever
// the file's name. Never throws.
QImage LoadPicture(const std::string& path);

// The picture at path for a screen of this device pixel ratio. Where that
// asks for twice-size art, the picture's twice-size version (DoubleSizePath)
// when it reads and is exactly twice the picture's size, marked with a ratio
// of 2 so that it counts as the picture's size wherever it is drawn; else,
// and at a ratio of 1, the picture itself.
QImage LoadPicture(const std::string& path, double devicePixelRatio);

// Why LoadPictureCovering gives no picture.
enum class PictureRefusal {
    // No file, no regular file, no picture, or one that does not decode
    // whole: cut off (its data ending before its header says, whatever its
    // last bytes), damaged where the reader notices, or a JPEG of more
    // segments than its decoder gets through quickly.
    NotAPicture,
    // Over 16384 pixels on a side or 100 megapixels, or more than the game
    // will hold in memory to read it.
    TooLarge,
};

// The picture at path scaled to cover size and cut to its centre, upright
// as a camera's orientation tag says; or a null image, with the reason in
// refusal where given. Only the centre is scaled, and the reader decodes
// at a reduced size where the format allows, so that neither a long strip
// nor a large photo takes long or much memory.
QImage LoadPictureCovering(const std::string& path, QSize size, PictureRefusal* refusal = nullptr);
