#pragma once

#include <cstdint>
#include <string>

#include "platform/hostapi/ActionSuites.h"

// What the palette's plugin_main does with one message, and the messages' handler.
SPErr PaletteMain(const char* caller, const char* selector, void* message);
SPErr PaletteMessageHandler(const char* caller, const char* selector, void* message);
SPErr PaletteStartup();
// The seven suites of the basic suite in `Palette()`, in their order; -30900 at the first
// that the host does not offer (those acquired stay acquired).
SPErr AcquirePaletteSuites();
SPErr PaletteShutdown();

// Creates the palette window when none exists and it is not disabled.
void CreatePaletteWindow();
// The window's selection record after a filter run.
void SetWindowSelection(std::int32_t product, std::int32_t filter, std::int32_t position,
                        std::int32_t favourite);

// One filter button of the palette window, and the selection the last filter run left: its
// product, its filter, its place in the window's button list, its favourites entry (-1 for a
// plain filter button) and the selection text a run is given.
struct FilterButtonInfo {
    std::int32_t product = -1;
    std::int32_t filter = -1;
    std::int32_t position = -1;
    std::int32_t favourite = -1;
    std::wstring text;
};
const FilterButtonInfo& WindowSelection();
