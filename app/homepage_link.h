#pragma once
// The homepage link of the shared state: gAppId and gHomepageUrl.

#include <string>

#include "files/setup_file.h"

// Forms gAppId from the setup file's id ("Unknown" without one) and then
// gHomepageUrl from it.
void FormAppIds(const std::string& setupFile = SetupFilePath());

// Opens gHomepageUrl in the desktop's browser and returns at once.
void OpenHomepage();
