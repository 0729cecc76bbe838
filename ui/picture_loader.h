#pragma once
// Pictures from files or from the program's own resources, recognised by
// their content whatever the file is called, and the twice-size versions
// that screens of a high device pixel ratio draw from.

#include <string>

#include <QImage>

// The picture in the file at path (":/..." for a built-in one), or a null
// image when there is none: missing, unreadable, not a picture, an empty path
// or too large to hold. Always at a ratio of 1, whatever the file's name.
// Never throws.
QImage LoadPicture(const std::string& path);

// The picture at path for a screen of this device pixel ratio. Where that
// asks for twice-size art, the picture's twice-size version (DoubleSizePath)
// when it reads and is exactly twice the picture's size, marked with a ratio
// of 2 so that it counts as the picture's size wherever it is drawn; else,
// and at a ratio of 1, the picture itself.
QImage LoadPicture(const std::string& path, double devicePixelRatio);

// The picture at path scaled to cover size and cut to its centre, upright
// as a camera's orientation tag says, or a null image where the file is no
// picture that can be read. Decoded at a reduced size where the format
// allows, so that a large photo reads quickly.
QImage LoadPictureCovering(const std::string& path, QSize size);
