#pragma once

#include <memory>

#include <wx/fileconf.h>

// The palette's preference store opened for writing: the user's file, over the machine's
// for what it lacks. Only the user's file is ever written.
std::unique_ptr<wxFileConfig> OpenPalettePreferences();
// Writes what was changed into the user's file and reads the settings again.
void FlushPalettePreferences(wxFileConfig& preferences);
