/*
 * Stores the id before the address, which is built from it; OpenHomepage uses the stored address.
 */
#include "app/homepage_link.h"

#include "app/globals.h"
#include "files/homepage.h"

void FormAppIds(const std::string& setupFile)
{
    gAppId = AppId(ReadIniString("Common", "id", "Unknown", setupFile));
    gHomepageUrl = HomepageUrl(gAppId);
}

void OpenHomepage() { OpenAddress(gHomepageUrl); }
