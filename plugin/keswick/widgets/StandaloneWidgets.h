#pragma once

// Selects, once for the process, the stand-alone applications' forms of the
// shared classic controls: a notebook lays out the page it has just shown.
void UseStandaloneWidgets();
