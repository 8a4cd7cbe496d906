#pragma once

// The preview's 16-by-16 cursor pictures (black outline, white fill,
// transparent); the hot spots are given where the cursors are made.
extern const char* CursorHand_xpm[];
extern const char* CursorFist_xpm[];
extern const char* CursorLoupePlus_xpm[];
extern const char* CursorLoupeMinus_xpm[];
