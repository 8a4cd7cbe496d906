#pragma once

#include <vector>

#include <wx/accel.h>

// The keyboard table the classic products' preview dialogs share, in its order: zoom to
// 100 % (Cmd+Alt+0, 1006) and to fit (Cmd+0, 1005) from both zeros, the arrow, hand and zoom
// tools (A, H, Z in either case: 1010, 1011, 1012), duplicate (Cmd+D, 1013), select all
// (Cmd+A, 1014) and add (Cmd+Shift+A, `addPointCommand`) control points, Delete, keypad
// Delete and Backspace (5107 to 5109), Escape (5110), Cmd with "+", keypad "+" and "="
// (5111, 5112, 5115), with "-" and keypad "-" (5113, 5114), Space (5116), Return and keypad
// Enter (5117, 5118). Cmd is the platform's command modifier.
std::vector<wxAcceleratorEntry> DialogKeyTable(int addPointCommand);
