#include "files/picture_source.h"

#include "app/globals.h"
#include "files/data_folder.h"

std::string ImagePath()
{
    if (gBackground > 5)
        return gCustomImage;
    return DataFile(std::to_string(gBackground) + ".dta");
}

std::string ImageCaption(int n, const std::string& setupFile)
{
    return ReadIniString("Images", "i" + std::to_string(n), "Image " + std::to_string(n + 1), setupFile);
}
