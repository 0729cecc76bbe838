/*
 * Joins two bitmaps in one icon, sparing 16-pixel uses any scaling.
 */
#include "resources/built_in_art.h"

QIcon WindowIcon()
{
    QIcon icon;
    icon.addFile(":/icon32.bmp", QSize(32, 32));
    icon.addFile(":/icon16.bmp", QSize(16, 16));
    return icon;
}
