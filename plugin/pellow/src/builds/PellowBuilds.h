#pragma once

// Selects, once for the process at start-up, Pellow 2's builds of shared classic
// controls: check boxes that draw their labels in their own font, alpha planes
// multiplied in with rounding, dialog buttons with masked left caps, the editor's
// button row, message boxes and the consent screen reading their keys in a character
// hook, combo boxes in their own font with a hot look from the drop button and lists
// that announce every highlight, control-point lists with grouped rows, fold headers
// that keep the mouse events they do not use, choice-book captions in the panel's
// font, and radio groups with 14-pixel labels that answer clicks while disabled and
// pass a child's focus on.
void UsePellowBuilds();
