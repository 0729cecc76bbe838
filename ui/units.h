#pragma once
// Window layouts are measured in twips (1/1440 inch); the screen decides how
// many make a pixel (15 at the standard 96 dots per inch).

int TwipsPerPixelX();
int TwipsPerPixelY();
