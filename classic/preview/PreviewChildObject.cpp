/*
 * Forwards an object's notifications to the list it belongs to, which passes them on to its
 * listeners. The constructor only stores the list; Init() joins it and the destructor leaves it.
 * Without a list the notifications go nowhere, but the object remains usable.
 */
#include "classic/preview/PreviewChildObject.h"

#include <wx/image.h>

#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObjectList.h"

wxIMPLEMENT_ABSTRACT_CLASS(PreviewChildObject, wxObject);

PreviewChildObject::PreviewChildObject(PreviewChildObjectList* list, const wxRect& rect,
                                       const wxFont& font)
    : m_rect(rect), m_list(list), m_font(font) {}

PreviewChildObject::~PreviewChildObject() {
    // The derived part is already destroyed here, so a listener told of the removal may use the
    // pointer for identity but must not call the object's pure virtual methods.
    if (m_list != nullptr) {
        m_list->Delete(this);
    }
}

void PreviewChildObject::SetParam(const wxString&, double) {}

void PreviewChildObject::Init() {
    if (m_list != nullptr) {
        m_list->Append(this);
    }
}

void PreviewChildObject::Update(const wxRect& rect, bool parChanged, bool final, long mask) {
    if (m_list != nullptr) {
        m_list->Update(this, rect, parChanged, final, mask);
    }
}

void PreviewChildObject::UpdateVal(const wxString& name, double value, long mask) {
    if (m_list != nullptr) {
        m_list->UpdateVal(this, name, value, mask);
    }
}

void PreviewChildObject::UpdateSizeIndicator(const wxRect& rect, bool show, bool position) {
    if (m_list != nullptr) {
        m_list->UpdateSizeIndicator(this, rect, show, position);
    }
}

void PreviewChildObject::Select(const wxRect& rect, bool select) {
    // The flag is set even without a list; the list itself only notifies.
    m_selected = select;
    if (m_list != nullptr) {
        m_list->Select(this, rect, select);
    }
}

void PreviewChildObject::EmitEvent(PreviewChildEvent* event) {
    if (m_list == nullptr) {
        delete event;
        return;
    }
    m_list->EmitEvent(this, event);
}

void PreviewChildObject::Deselect() {
    Select(wxRect(0, 0, 0, 0), false);
}

wxCursor PreviewChildObject::XPMCursor(const char** xpm, int hotX, int hotY) {
    wxImage image(xpm);
    // The hot spot has to be on the image before the cursor is built from it.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
    return wxCursor(image);
}
