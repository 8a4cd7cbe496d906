#pragma once

// Selects, once for the process at start-up, the sharpening applications' builds
// of shared classic classes: colour-managed preview bitmaps (the tiles' own and
// scaled bitmaps and the bitmap helper's images, which previews use in place of
// the host's display conversion), the split line's base corners
// beyond the image's edges for falling lines, a whole-window redraw after every
// mode change that leaves the split line shown, combo box lists that announce
// every key step and the committed item at every close (never a mouse motion),
// control-point lists whose sizes are whole percentages (and which do not stop
// their inking boxes on request), an input box with a standard text entry and
// the editing keys, text fields without a maximum size of their own, and the
// project word "keswick".
void UseSharpeningBuilds();
