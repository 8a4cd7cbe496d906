#pragma once

#include "classic/preview/ChannelMode.h"

// The preview window as its control panel drives it: the preview's view
// enumerations and the four settings the panel changes. The preview window
// implements it, so that `Preview::PreviewMode` and the others name these.
class PreviewControlTarget {
public:
    // How the original and the filtered image are shown.
    enum PreviewMode {
        PreviewOriginal = 0,
        PreviewFiltered = 1,
        PreviewSideBySide = 2,
        PreviewAboveEachOther = 3,
        PreviewSeparate = 4,  // 2 or 3, switched with the preview's rotation button
        PreviewSplitHoriz = 6,
        PreviewSplitVert = 7,
        PreviewSplitLine = 8,  // one dividing line, as the preview last placed it
    };
    enum PreviewZoom { ZoomScale = 0, ZoomFit = 1, ZoomFree = 2 };
    enum MouseMode { MousePan = 1, MousePointer = 2, MouseLoupe = 3 };
    enum PreviewAppearance { AppearanceLight = 0, AppearanceMidGrey = 1, AppearanceDark = 2 };

    virtual void SetMode(PreviewMode mode) = 0;
    virtual void SetChannelMode(ChannelMode mode) = 0;
    virtual void SetMouseMode(MouseMode mode) = 0;
    virtual void SetBGColourScheme(PreviewAppearance appearance, bool force) = 0;

protected:
    ~PreviewControlTarget() = default;
};
