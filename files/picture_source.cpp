#include "files/picture_source.h"

#include "files/data_folder.h"

std::string PicturePath(std::int16_t background, const std::string& customImage)
{
    if (background > 5)
        return customImage;
    return DataFile(std::to_string(background) + ".dta");
}

std::string DoubleSizePath(const std::string& path)
{
    const std::size_t name = path.find_last_of('/') + 1; // 0 without a folder
    std::size_t dot = path.find_last_of('.');
    // A dot that starts the name ("./.hidden") or lies in a folder's name is
    // no extension.
    if (dot == std::string::npos || dot <= name)
        dot = path.size();
    return path.substr(0, dot) + "@2x" + path.substr(dot);
}

std::string ImageCaption(int n, const std::string& setupFile)
{
    return ReadIniString("Images", "i" + std::to_string(n), "Image " + std::to_string(n + 1), setupFile);
}
