#pragma once

#include <cstdint>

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

// The selection the last filter run left.
struct FilterButtonInfo {
    std::int32_t product = -1;
    std::int32_t filter = -1;
    std::int32_t position = -1;
    std::int32_t favourite = -1;
};
const FilterButtonInfo& WindowSelection();
