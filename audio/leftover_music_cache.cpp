#include "audio/leftover_music_cache.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

void RemoveLeftoverMusicCache()
{
    namespace fs = std::filesystem;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    fs::path folder;
    // XDG ignores a relative one.
    if (cache && cache[0] == '/')
        folder = fs::path(cache) / "swivlet";
    else if (home && home[0] == '/')
        folder = fs::path(home) / ".cache/swivlet";
    else
        return;
    std::error_code ignored;
    if (!fs::is_directory(fs::symlink_status(folder, ignored)))
        return;
    // remove_all never follows a link, at the top or below it.
    fs::remove_all(folder / "music", ignored);
    // Only when nothing else is left in it.
    fs::remove(folder, ignored);
}
