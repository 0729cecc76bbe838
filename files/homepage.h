#pragma once
// The link to the game's homepage, which carries the setup id in its query.

#include <string>
#include <string_view>

// The homepage: the root of the game's web site.
inline constexpr std::string_view kHomepageAddress = "https://swivlet.example.org/";

// "swivlet_" and the first ten characters of the setup id.
std::string AppId(const std::string& setupId);

// The homepage with the application id in its query.
std::string HomepageUrl(const std::string& appId);

// Percent-encodes every byte that is not an unreserved URL character.
std::string EncodeForUrl(std::string_view text);

// Opens an address in the desktop's browser and returns at once. The
// address goes to the opener as one argument, never through a shell.
void OpenAddress(const std::string& address);
