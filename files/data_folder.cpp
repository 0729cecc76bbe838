/*
 * Chooses the data folder anew at each call.
 */
#include "files/data_folder.h"

#include <filesystem>
#include <system_error>

#include "files/setup_file.h"

std::string DataFile(std::string_view name)
{
    // A failed check counts as no folder, without throwing.
    std::error_code error;
    const std::string folder = std::filesystem::is_directory("data", error) ? "./data/" : ExecutableFolder() + "/data/";
    return folder + std::string(name);
}
