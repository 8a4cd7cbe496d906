#pragma once

#include <utility>
#include <vector>

#include "classic/preview/control/Preview.h"

namespace pellow {

// Pellow 2's form of the classic preview: its zoom steps come from the window and the image
// rather than from the dialog (fit, then the reductions that fit in between, 1:1 and 3:1),
// a request off those steps shows the fit scale, base tiles span 512 buffer pixels, the
// tiles draw through the plain bitmap helper, long file names are shortened, and it asks
// its owner to hide or show the side panels.
class Preview : public ::Preview {
public:
    // The integer of the notification that asks the owner to hide or show its panels.
    static constexpr int NOTIFY_TOGGLE_PANELS = 11;
    // The side of a base tile in buffer pixels.
    static constexpr int kTileSpan = 512;

    Preview(wxWindow* parent, int id, int scaleNum, int scaleDen, PreviewMode mode,
            FilterRecord* record, ColourConverter* converter, FilterObjectPreview* filter,
            FilterObjectPreview* alphaFilter, Thumbnail* thumbnail,
            FilterThreadManager* threadManager, PreviewChildObjectList** objectLists,
            unsigned long objectListCount, const wxPoint& pos, const wxSize& size, bool framed,
            PreviewZoom zoom, bool rotateButton, PreviewAppearance appearance,
            const wxString& fileName, const wxString& imageInfo);

    // A file name as the subtitle shows it: past 70 characters, its first 60 (of the part
    // before the extension when that has at most 4 characters) and an ellipsis.
    static wxString FitFileName(const wxString& name);
    void SetImageInfo(const wxString& fileName, const wxString& imageInfo) override;
    // Asks the owner, through a command notification, to hide or show its panels.
    void ToggleShowHidePanels();
    void RereadFilterRecord() override;

    // Zoom steps: the owner calls this once the preview has its size, after every resize
    // and after an image has been loaded. A current scale no longer among the steps
    // becomes the fit scale.
    void DetermineAllowedScaleFactors();
    const std::vector<std::pair<int, int>>& GetAllowedScaleFactors() const { return m_allowed; }
    // The smallest denominator at which the filter rectangle fits the window, at least 1.
    int GetFitToScreenDenominator() const;
    // The step of (num, den): -1 without image or steps, 0 when it is none of them.
    int GetScaleFactorIndex(int num, int den) const;
    void CalcScaleFactor(int num, int den) override;
    double SetScalingFactor(int num, int den, double factor) override;

    // Mouse: the zoom-in and zoom-out loupes step through the zoom steps; the zoom-in
    // loupe fits a dragged rectangle; Alt reverses a click's direction.
    using ::Preview::SetTmpMouseMode;
    void SetTmpMouseMode(long keys) override;
    void HandleMouseModeLoupe(int type, const wxPoint& point, long keys) override;
    // Moves `steps` zoom steps (positive: in) and centres the view on the image point; a
    // scale that is no step counts as the fit step.
    void ChangeScaleFactor(int steps, const wxRealPoint& centre);
    // The scale at which the rectangle between the two image points fills the view.
    void ChangeScaleFactorToFitRect(const wxRealPoint& corner1, const wxRealPoint& corner2);
    // Lets mode, cursor, hovered object and the navigator's loupe follow the pointer where
    // it is now, as after the preview was disabled.
    void CheckMousePos();

    // The filtered result's own channel values at an image point (four entries), read from
    // the first tile holding it; false outside the visible rectangle, or where no tile
    // with a filtered buffer holds it.
    bool GetPixelFiltered(const wxPoint& point, unsigned short* values);

    // View point (relative to the view's origin) to image pixels and back.
    wxRealPoint displayCoords2ImageCoords(const wxPoint& point) const;
    wxPoint imageCoords2DisplayCoords(const wxRealPoint& point) const;

protected:
    // Only on-image control points are duplicated by an Alt drag.
    bool MayDuplicate(const PreviewChildObject* object) const override;

private:
    static Form PellowForm();
    double DisplayScale() const;
    // The zoom mode for a step, the scale, the view around `centre` and the notification.
    void ApplyStep(int num, int den, PreviewZoom zoom, const wxRealPoint& centre);

    std::vector<std::pair<int, int>> m_allowed;
};

}  // namespace pellow
