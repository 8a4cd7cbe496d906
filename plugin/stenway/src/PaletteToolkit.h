#pragma once

// The window toolkit embedded in the host from Startup to Shutdown, and the palette window.
// False when the toolkit or the application object cannot start.
bool StartPaletteToolkit();
void StopPaletteToolkit();
// Shows the palette window (made when needed) and runs the toolkit's events until the user
// closes it again: the host gives the palette its time inside "Do It".
void ShowPaletteWindow();
void DestroyPaletteWindow();
// The about box, without a parent window, until the user closes it.
void ShowPaletteAbout();
