#include "files/picture_source.h"

#include "files/data_folder.h"

std::string PicturePath(std::int16_t background, const std::string& customImage)
{
    if (background > 5)
        return customImage;
    return DataFile(std::to_string(background) + ".dta");
}

std::string ImageCaption(int n, const std::string& setupFile)
{
    return ReadIniString("Images", "i" + std::to_string(n), "Image " + std::to_string(n + 1), setupFile);
}
