#pragma once
// Window layouts are measured in twips (1/1440 inch); the screen decides how
// many make a pixel (15 at the standard 96 dots per inch).
//
// Which controls measure in which:
//   twips:  a Form's outer Width and Height; an Image's Left, Top, Width and
//           Height; a CommandButton's Width, Height, SetLeft and SetTop.
//   pixels: everything a control is placed with when it is made; and every
//           position and size of a PictureBox (which draws and reports mouse
//           positions in its own pixels), Label, CheckBox, OptionButton and
//           Frame.

int TwipsPerPixelX();
int TwipsPerPixelY();
