/*
 * Shows a small view that works in two ways. Normally it displays the fitted image with a
 * rectangle marking what the main preview shows, and moving either one updates the other. In loupe
 * mode the rectangle is gone and the view shows a detail at 1:1, whose centre follows the main
 * preview until it is locked. The inner preview and the child object list are built in Create, and
 * most methods need that to have succeeded. Switching modes or the main preview rebuilds the
 * rectangle, which depends on both previews.
 */
#include "classic/preview/navigator/Navigator.h"

#include <wx/sizer.h>

#include "classic/panels/IconButtons.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildNavigatorRect.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/PreviewTexts.h"
#include "classic/preview/navigator/NavigatorArtwork.h"

wxIMPLEMENT_DYNAMIC_CLASS(Navigator, wxPanel);

namespace {

wxString LockTip() {
    return TranslatedOr("@CommonCtrl.Loupe.LockLoupe", "Lock the position of the Loupe");
}

wxString UnlockTip() {
    return TranslatedOr("@CommonCtrl.Loupe.UnlockLoupe", "Unlock the Loupe's position");
}

}  // namespace

// Serves two-step creation, which the dynamic class macro needs. No window or child exists until
// Create is called, and the destructor allows for that by checking the object list.
Navigator::Navigator(bool filteredOnly) : m_filteredOnly(filteredOnly) {}

Navigator::Navigator(wxWindow* parent, int id, int previewId, const wxPoint& pos,
                     const wxSize& size, FilterRecord* record, ColourConverter* converter,
                     FilterObjectPreview* filter, Thumbnail* thumbnail,
                     FilterThreadManager* threadManager, const wxString& name, wxEvtHandler* sink,
                     void (wxEvtHandler::*pinHandler)(wxEvent&), Hash_IntString* names,
                     bool filteredOnly)
    : m_filteredOnly(filteredOnly) {
    Create(parent, id, previewId, pos, size, record, converter, filter, thumbnail, threadManager,
           name, sink, pinHandler, names);
}

bool Navigator::Create(wxWindow* parent, int id, int previewId, const wxPoint& pos,
                       const wxSize& size, FilterRecord* record, ColourConverter* converter,
                       FilterObjectPreview* filter, Thumbnail* thumbnail,
                       FilterThreadManager* threadManager, const wxString& name, wxEvtHandler* sink,
                       void (wxEvtHandler::*pinHandler)(wxEvent&), Hash_IntString* names) {
    if (!wxPanel::Create(parent, id, pos, size, wxBORDER_NONE, name)) {
        return false;
    }
    // The list must exist before the inner preview, which receives its address. This object owns
    // the list and deletes it in the destructor.
    m_objects = new PreviewChildObjectList(0, wxEmptyString);
    m_objects->AddListener(this);
    m_preview = new Preview(this, previewId, 0, 0, Preview::MODE_ORIGINAL, record, converter,
                            filter, nullptr, thumbnail, threadManager, &m_objects, 1,
                            wxDefaultPosition, wxDefaultSize, false, Preview::ZOOM_FIT, false,
                            Preview::APPEARANCE_NONE, nullptr, wxEmptyString, wxEmptyString);
    m_preview->SetMouseMode(Preview::MOUSE_STANDARD);
    m_loupeCenter = PreviewRectCentre();
    m_preview->SetCenter(m_loupeCenter, true);

    const int pinId = wxNewId();
    m_pinButton = new IconicButton(this, pinId, BtnPin_xpm, BtnPinHover_xpm, BtnPinDown_xpm,
                                   BtnPinDownHover_xpm, LockTip());
    // The button is registered under the panel's name, so a panel called "nav" yields "nav.Pin".
    if (names != nullptr) {
        (*names)[pinId] = name + "." + "Pin";
    }
    // The handler runs on the sink object rather than on this panel, so both are needed for a
    // connection.
    if (sink != nullptr && pinHandler != nullptr) {
        Connect(pinId, wxEVT_COMMAND_BUTTON_CLICKED, pinHandler, nullptr, sink);
    }
    // The panel starts outside loupe mode, where locking has no meaning. SetMode shows the button
    // when the loupe is turned on.
    m_pinButton->Show(false);
    m_pinButton->SetToggle(true);
    m_rectColour = *wxRED;

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_preview, 1, wxEXPAND, 0);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pinButton, 0, wxALL, 2);
    column->Add(row, 0);
    SetSizer(column);
    // An explicit size also becomes the minimum size, while the default size sets no limit.
    if (size != wxDefaultSize) {
        SetSizeHints(size.x, size.y);
    }
    return true;
}

// This object leaves the list first so that the teardown below cannot call back into it. Left to
// wxWidgets, the inner preview would be destroyed after this body, when the list is already
// deleted.
Navigator::~Navigator() {
    if (m_objects == nullptr) {
        return;
    }
    m_objects->DeleteListener(this);
    m_rect = nullptr;
    // The inner preview listens to the list as well: it leaves and goes first.
    if (m_preview != nullptr) {
        m_objects->DeleteListener(m_preview);
        m_preview->Destroy();
        m_preview = nullptr;
    }
    delete m_objects;
}

wxPoint Navigator::PreviewRectCentre() const {
    const wxRect& r = m_preview->GetPreviewRect();
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

Preview::PreviewMode Navigator::FaceMode() const {
    // A filtered-only panel keeps the filtered view in both modes. Otherwise the loupe shows a
    // split view and the fitted image shows the original.
    if (m_filteredOnly) {
        return Preview::MODE_FILTERED;
    }
    return m_loupeMode ? Preview::MODE_SPLIT_VERT : Preview::MODE_ORIGINAL;
}

void Navigator::DropRect() {
    delete m_rect;
    m_rect = nullptr;
}

// Replaces the rectangle, or just removes it when there is no main preview or the loupe is on. It
// reads the inner preview's visible area, so zoom and mode must be settled before the call.
void Navigator::MakeRect() {
    DropRect();
    if (m_mainPreview == nullptr || m_loupeMode || m_preview == nullptr) {
        return;
    }
    const wxRect& visible = m_mainPreview->GetVisibleRect();
    m_rect = new PreviewChildNavigatorRect(m_objects, visible, GetFont(), visible,
                                           m_preview->GetVisibleRect(), m_rectColour);
}

// A null preview detaches the panel and leaves it without a rectangle. Passing the current preview
// again is the way to rebuild the rectangle.
void Navigator::SetPreview(Preview* main) {
    DropRect();
    m_mainPreview = main;
    MakeRect();
}

void Navigator::SetMode(bool loupe, bool force) {
    if (loupe == m_loupeMode && !force) {
        return;
    }
    // Set before anything else because FaceMode, MakeRect and EndPinMode all depend on it.
    m_loupeMode = loupe;
    m_pinButton->Show(loupe);
    Layout();
    if (loupe) {
        m_preview->SetZoomMode(Preview::ZOOM_FIXED);
        m_preview->SetScaleFactor(1, 1, 1.0);
        m_preview->SetMode(FaceMode());
        DropRect();
        // An unlocked loupe starts again at the middle of the image, while a locked one returns to
        // the centre it kept.
        if (m_acceptLoupeCenter) {
            m_loupeCenter = PreviewRectCentre();
        }
        // The marker may already stand on the centre from an earlier visit,
        // which would leave the view where the fitted image had it.
        m_preview->SetCenter(wxPoint(-1, -1), false);
        m_preview->SetCenter(m_loupeCenter, true);
        // Passing the flag's own value ends any pin mode and refreshes the button without changing
        // whether the loupe is locked.
        EndPinMode(m_acceptLoupeCenter);
    } else {
        m_preview->SetMode(FaceMode());
        m_preview->SetZoomMode(Preview::ZOOM_FIT);
        m_preview->SetScaleFactor(0, 0, 1.0);
        // Comes last so that the rectangle is measured against the fitted view rather than the 1:1
        // view.
        MakeRect();
    }
    m_preview->SetTmpMouseMode(0L);
}

// The tip names the next action: a released button offers to lock and a pressed one to unlock.
void Navigator::SetPinButton(bool pressed, bool lockTip) {
    m_pinButton->SetState(pressed);
    m_pinButton->SetToolTip(lockTip ? LockTip() : UnlockTip());
}

void Navigator::StartPinMode() {
    if (!m_loupeMode) {
        return;
    }
    // While a position is being chosen the button is down, yet the centre still follows the main
    // preview. EndPinMode(false) then freezes it.
    m_acceptLoupeCenter = true;
    SetPinButton(true, false);
    m_inPinMode = true;
}

void Navigator::EndPinMode(bool acceptCentre) {
    if (!m_loupeMode) {
        return;
    }
    // Accepting centres means unlocked, so true gives a released button with the lock tip, and
    // false a pressed button with the unlock tip.
    SetPinButton(!acceptCentre, acceptCentre);
    m_acceptLoupeCenter = acceptCentre;
    m_inPinMode = false;
}

void Navigator::SetLoupeCenter(Preview* from, const wxPoint& image) {
    if (from != m_mainPreview || from == nullptr || !m_loupeMode) {
        return;
    }
    // When locked, the view may still move to the point, but the stored centre is kept for the
    // next visit to loupe mode.
    if (!m_acceptLoupeCenter) {
        m_preview->SetCenter(image, false);
        return;
    }
    m_loupeCenter = image;
    m_preview->SetCenter(image, true);
}

// Moves the view whatever the mode or lock, and leaves the stored loupe centre unchanged.
void Navigator::ShowAt(const wxPoint& image) {
    m_preview->SetCenter(image, true);
}

void Navigator::SetVisibleRect(Preview* from, const wxRect&) {
    if (from != m_mainPreview || from == nullptr || m_loupeMode || m_rect == nullptr) {
        return;
    }
    // The flag stops an echo: a change event raised by SetRect would otherwise make
    // PreviewObjectUpdate send the same rectangle back to the main preview.
    m_updating = true;
    m_rect->SetRect(m_mainPreview->GetVisibleRect());
    m_updating = false;
}

void Navigator::SetTmpMouseMode(long keys) {
    if (m_preview != nullptr) {
        m_preview->SetTmpMouseMode(keys);
    }
}

void Navigator::SetMouseModeTool(const wxString& name, const wxCursor& inside,
                                 const wxCursor& outside) {
    if (!m_loupeMode) {
        return;
    }
    // A tool works on a single image, so the split view gives way to the filtered or original one
    // until SetMouseModeStd restores the usual face.
    m_preview->SetMode(m_filteredOnly ? Preview::MODE_FILTERED : Preview::MODE_ORIGINAL);
    m_preview->SetMouseModeTool(name, inside, outside);
}

void Navigator::SetMouseModeTool(const wxString& name, const char** xpmInside,
                                 const char** xpmOutside, int hotX, int hotY, int hotX2,
                                 int hotY2) {
    if (!m_loupeMode) {
        return;
    }
    m_preview->SetMode(m_filteredOnly ? Preview::MODE_FILTERED : Preview::MODE_ORIGINAL);
    m_preview->SetMouseModeTool(name, xpmInside, xpmOutside, hotX, hotY, hotX2, hotY2);
}

void Navigator::SetMouseModeStd() {
    m_preview->SetMode(FaceMode());
    m_preview->SetMouseMode(Preview::MOUSE_STANDARD);
}

void Navigator::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    wxPanel::DoSetSize(x, y, width, height, sizeFlags);
    // wxWidgets can size the panel before the inner preview exists. In loupe mode the zoom is
    // fixed, so there is nothing to fit again.
    if (m_loupeMode || m_preview == nullptr) {
        return;
    }
    // The layout gives the inner preview its new size first. The fit is then computed from that
    // size, and the rectangle's bounds from the fit.
    Layout();
    m_preview->SetScaleFactor(0, 0, 1.0);
    if (m_rect != nullptr) {
        m_rect->SetWholeRect(m_preview->GetVisibleRect());
    }
}

void Navigator::ParamChange() {
    m_preview->ParamChange(true);
}

void Navigator::SetFilter(FilterObjectPreview* filter, Thumbnail* thumbnail) {
    m_preview->SetFilter(filter, thumbnail);
}

void Navigator::RereadFilterRecord() {
    m_preview->RereadFilterRecord();
    // Rebuilds the rectangle after the inner preview has taken in the new record, since the old
    // one was measured against the former image.
    SetPreview(m_mainPreview);
    Refresh(true, nullptr);
}

void Navigator::InvalidateFilterRecord() {
    m_preview->InvalidateFilterRecord();
    SetPreview(m_mainPreview);
    Refresh(true, nullptr);
}

bool Navigator::AcceptsFocusFromKeyboard() const {
    // The question may come before Create has built the inner preview, and then the answer is no.
    return m_preview != nullptr && m_preview->AcceptsFocusFromKeyboard();
}

void Navigator::PreviewObjectUpdate(PreviewChildObjectList*, PreviewChildEvent* event,
                                    PreviewChildObject* object, const wxRect&) {
    // Carries a move of the rectangle to the main preview. Changes made by SetVisibleRect are
    // skipped through the flag, and the null test keeps an event without an object from matching
    // an absent rectangle.
    if (event->GetType() == PreviewChildEvent::EventChanged && !m_updating && object == m_rect &&
        m_rect != nullptr && m_mainPreview != nullptr) {
        m_mainPreview->SetVisibleRect(m_rect->GetRect());
    }
}
