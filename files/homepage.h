#pragma once
// The link to the game's homepage, which carries the setup id in its query.

#include <string>
#include <string_view>

#include "files/setup_file.h"

// The homepage: the root of the game's web site.
inline constexpr std::string_view kHomepageAddress = "https://swivlet.example.org/";

// Forms gAppId from the setup file's id ("Unknown" without one) and then
// gHomepageUrl from it.
void FormAppIds(const std::string& setupFile = SetupFilePath());

// Percent-encodes every byte that is not an unreserved URL character.
std::string EncodeForUrl(std::string_view text);

// Opens gHomepageUrl in the desktop's browser and returns at once. The
// address goes to the opener as one argument, never through a shell.
void OpenHomepage();
