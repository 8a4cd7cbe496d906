#pragma once

// Selects, once for the process at start-up, how the sharpening applications'
// shared controls answer the user: an in-place text editor starts editing on a
// press also while its owner is disabled, a radio-button group answers clicks
// also while disabled, and a progress bar draws its label in the window's own
// font. (The preview tiles' colour-managed bitmaps come with
// `UseSharpeningBuilds`.)
void UseSharpeningControlVariants();
