#pragma once
// The pictures built into the program. tools/art paints them at build time
// and the swivlet_resources library carries them.

#include <QIcon>

inline constexpr char kBackdropResource[] = ":/BKGND.bmp"; // the main window's background
inline constexpr char kGoodbyeResource[] = ":/goodbye.bmp"; // the goodbye window's picture

// The program's icon, with its 32 x 32 and 16 x 16 images.
QIcon WindowIcon();
