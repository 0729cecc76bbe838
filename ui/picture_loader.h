#pragma once
// Pictures from files or from the program's own resources, recognised by
// their content whatever the file is called.

#include <string>

#include <QImage>

// The picture in the file at path (":/..." for a built-in one), or a null
// image when there is none: missing, unreadable, not a picture, an empty path
// or too large to hold. Never throws.
QImage LoadPicture(const std::string& path);
