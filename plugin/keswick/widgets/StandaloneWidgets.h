#pragma once

// Selects, once for the process, the stand-alone applications' forms of the
// shared classic controls: a notebook lays out the page it has just shown, and
// a combo box list does not announce the rows the mouse moves over, and an
// in-place text editor draws its caret also while its owner is disabled.
void UseStandaloneWidgets();
