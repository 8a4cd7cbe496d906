#pragma once

#include <wx/panel.h>

#include "classic/panels/Hash_IntString.h"
#include "classic/preview/PreviewUpdateListener.h"
#include "classic/preview/control/Preview.h"

class IconicButton;
class PreviewChildNavigatorRect;

// The panel beside the main preview with two faces: as a navigator it shows
// the whole image with a frame over the part the main preview shows (dragging
// the frame scrolls the main preview); as a loupe it shows the image at 1:1
// around the point under the mouse in the main preview, or pinned to a point.
// A small preview of its own does all the drawing. Main thread only.
class Navigator : public wxPanel, public PreviewUpdateListener, public PreviewNavigatorLink {
public:
    explicit Navigator(bool filteredOnly = false);
    Navigator(wxWindow* parent, int id, int previewId, const wxPoint& pos, const wxSize& size,
              FilterRecord* record, ColourConverter* converter, FilterObjectPreview* filter,
              Thumbnail* thumbnail, FilterThreadManager* threadManager, const wxString& name,
              wxEvtHandler* sink, void (wxEvtHandler::*pinHandler)(wxEvent&), Hash_IntString* names,
              bool filteredOnly);
    ~Navigator() override;

    bool Create(wxWindow* parent, int id, int previewId, const wxPoint& pos, const wxSize& size,
                FilterRecord* record, ColourConverter* converter, FilterObjectPreview* filter,
                Thumbnail* thumbnail, FilterThreadManager* threadManager, const wxString& name,
                wxEvtHandler* sink, void (wxEvtHandler::*pinHandler)(wxEvent&),
                Hash_IntString* names);

    void SetPreview(Preview* main);
    void SetMode(bool loupe, bool force);
    bool IsInLoupeMode() const { return m_loupeMode; }
    void StartPinMode();
    void EndPinMode(bool acceptCentre);
    bool IsInPinMode() const { return m_inPinMode; }
    bool IsPinned() const { return m_loupeMode && !m_acceptLoupeCenter; }
    void SetAcceptLoupeCenter(bool accept) { m_acceptLoupeCenter = accept; }
    void ShowAt(const wxPoint& image);
    void SetMouseModeTool(const wxString& name, const wxCursor& inside, const wxCursor& outside);
    void SetMouseModeTool(const wxString& name, const char** xpmInside, const char** xpmOutside,
                          int hotX, int hotY, int hotX2, int hotY2);
    void SetMouseModeStd();
    void ParamChange();
    void SetFilter(FilterObjectPreview* filter, Thumbnail* thumbnail);
    void RereadFilterRecord();
    void InvalidateFilterRecord();
    bool AcceptsFocusFromKeyboard() const override;

    // What the main preview reports.
    void SetLoupeCenter(Preview* from, const wxPoint& image) override;
    void SetVisibleRect(Preview* from, const wxRect& visible) override;
    void SetTmpMouseMode(long keys) override;

    void PreviewObjectUpdate(PreviewChildObjectList* list, PreviewChildEvent* event,
                             PreviewChildObject* object, const wxRect& rect) override;

    Preview* GetInnerPreview() const { return m_preview; }
    PreviewChildNavigatorRect* GetNavigatorRect() const { return m_rect; }
    IconicButton* GetPinButton() const { return m_pinButton; }
    const wxPoint& GetLoupeCenter() const { return m_loupeCenter; }

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    // The inner preview's mode for the current face.
    Preview::PreviewMode FaceMode() const;
    void MakeRect();
    void DropRect();
    wxPoint PreviewRectCentre() const;
    void SetPinButton(bool pressed, bool lockTip);

    Preview* m_preview = nullptr;
    PreviewChildObjectList* m_objects = nullptr;
    Preview* m_mainPreview = nullptr;
    PreviewChildNavigatorRect* m_rect = nullptr;
    wxColour m_rectColour;
    bool m_updating = false;
    IconicButton* m_pinButton = nullptr;
    bool m_loupeMode = false;
    bool m_acceptLoupeCenter = true;
    bool m_inPinMode = false;
    wxPoint m_loupeCenter;
    bool m_filteredOnly = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(Navigator);
};
