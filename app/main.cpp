// Swivlet: a picture cut into 4 x 5 tiles, put back together by turning
// 2 x 2 blocks around the markers on the inner corners.

#include "app/globals.h"
#include "files/homepage.h"

namespace {

// Start-up: the homepage link first, then the shared state with the first
// reading of the settings file.
void Main()
{
    FormAppIds();
    CreateGlobals(nullptr);
}

} // namespace

int main()
{
    Main();
    return 0;
}
