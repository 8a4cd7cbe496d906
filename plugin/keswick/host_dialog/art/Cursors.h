#pragma once

// The window's own tool cursors.
extern const char* CursorAddCP_xpm[];    // the add-point tool, hot spot (10, 10)
extern const char* CursorPin_xpm[];      // the pin tool, hot spot (4, 11)
extern const char* CursorPipette_xpm[];  // the colour pipette, hot spot (1, 13)
