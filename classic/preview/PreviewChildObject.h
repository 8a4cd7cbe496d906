#pragma once

#include <wx/cursor.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/window.h>

#include "classic/preview/PreviewInfo.h"

class PreviewChildEvent;
class PreviewChildObjectList;

// Something the preview draws over the image and lets take part in its mouse
// handling. Geometry is kept in image coordinates; every call from the preview
// passes the preview's state and a point relative to the origin of the image
// area it lies on. A derived class calls Init() last in its constructor to join
// its list; the destructor leaves it.
class PreviewChildObject : public wxObject {
public:
    PreviewChildObject() = default;
    PreviewChildObject(PreviewChildObjectList* list, const wxRect& rect, const wxFont& font);
    ~PreviewChildObject() override;
    PreviewChildObject(const PreviewChildObject&) = delete;
    PreviewChildObject& operator=(const PreviewChildObject&) = delete;

    // `area` is the image area (0, 0, width, height); `pointerInPreview` holds
    // while the pointer is over the preview or the mouse is captured.
    virtual void Draw(wxDC& dc, const wxRect& area, td_PreviewInfo* info, bool isActive, bool isHot,
                      bool pointerInPreview) = 0;
    virtual bool HitTest(const wxPoint& point, td_PreviewInfo* info, bool isActive) = 0;
    virtual void HandleMouseDown(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                                 bool isActive) = 0;
    virtual void HandleMouseRightDown(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                                      bool isActive) = 0;
    virtual void HandleMouseUp(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                               bool isActive) = 0;
    virtual void HandleMouseEnter(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                                  bool isActive) = 0;
    virtual void HandleMouseLeave(const wxPoint& point, td_PreviewInfo* info, wxWindow* window) = 0;
    virtual void HandleMouseMove(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                                 bool isActive) = 0;
    virtual void HandleMouseDrag(const wxPoint& point, td_PreviewInfo* info, wxWindow* window) = 0;
    virtual bool IsVisible(td_PreviewInfo* info) = 0;
    virtual wxRect GetRect() = 0;
    virtual wxPoint GetPos() = 0;
    virtual void SetPos(const wxPoint& point) = 0;
    // A new object of the same kind in the same list; null when the kind cannot
    // be duplicated.
    virtual PreviewChildObject* Duplicate() = 0;
    virtual void SetParam(const wxString& name, double value);

    void Init();
    void SetList(PreviewChildObjectList* list) { m_list = list; }
    PreviewChildObjectList* GetList() const { return m_list; }

    // Notifications to the listeners of the list.
    void Update(const wxRect& rect, bool parChanged, bool final, long mask);
    void UpdateVal(const wxString& name, double value, long mask);
    void UpdateSizeIndicator(const wxRect& rect, bool show, bool position);
    // A non-empty rect with a selection makes it exclusive for the select
    // listener; an empty one adds to the selection.
    void Select(const wxRect& rect, bool select);
    void Select(bool select) { Select(wxRect(0, 0, 0, 0), select); }
    void Deselect();
    // Hands `event` (made with new) to the listeners of the list; deleted also when the
    // object belongs to no list.
    void EmitEvent(PreviewChildEvent* event);
    bool IsSelected() const { return m_selected; }

    void Show(bool show) { m_shown = show; }
    void Hide() { m_shown = false; }
    bool IsShown() const { return m_shown; }
    void SetAutoHide(bool autoHide) { m_autoHide = autoHide; }
    bool AutoHide() const { return m_autoHide; }

    // A cursor from a compiled-in picture with its hot spot.
    static wxCursor XPMCursor(const char** xpm, int hotX, int hotY);

protected:
    wxRect m_rect;
    PreviewChildObjectList* m_list = nullptr;
    wxFont m_font;
    bool m_selected = false;
    bool m_shown = true;
    bool m_autoHide = false;

private:
    friend class PreviewChildObjectList;

    wxDECLARE_ABSTRACT_CLASS(PreviewChildObject);
};
