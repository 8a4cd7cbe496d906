#pragma once

#include <wx/gdicmn.h>

class Preview;

// What a preview tells the navigator panel that follows it: the image point
// under the mouse for the loupe ((-1, -1): none), its new visible rectangle and
// the modifier keys.
class PreviewNavigatorLink {
public:
    virtual ~PreviewNavigatorLink() = default;
    virtual void SetLoupeCenter(Preview* from, const wxPoint& image) = 0;
    virtual void SetVisibleRect(Preview* from, const wxRect& visible) = 0;
    virtual void SetTmpMouseMode(long keys) = 0;
};
