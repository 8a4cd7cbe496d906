#pragma once

// The appearances of the fold panels and their frames.
enum FoldPanelType {
    FoldPanelDark = 0,
    FoldPanelPalette = 1,
    FoldPanelLight = 2,
};
