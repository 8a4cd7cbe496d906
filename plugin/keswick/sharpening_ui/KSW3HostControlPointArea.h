#pragma once

#include <wx/event.h>
#include <wx/panel.h>

#include "classic/panels/Hash_IntString.h"

class BaseButton;
class BigIconicButton;
class DynamicParametersHostZUZ;
class ListBox;
class PreviewChildEvent;
class PreviewChildObject;
class PreviewChildObjectList;
class Slider;
class TextualButton;
class wxStaticText;

// The control-point page of the raw pre-sharpening panel: add buttons for points of 100 % and
// 0 % opacity, the entire-image slider, one text row per point ("Control Point 1 - 100%") and
// duplicate and delete buttons, enabled while rows are selected. The rows are rebuilt on every
// change of the points; a row selection selects the point of that number.
class KSW3HostControlPointArea : public wxPanel {
public:
    using Method = void (wxEvtHandler::*)(wxEvent&);

    KSW3HostControlPointArea(wxWindow* parent, int id, wxEvtHandler* target, Method method,
                             Hash_IntString* idNames, DynamicParametersHostZUZ* params,
                             const wxPoint& position, const wxSize& size, long style,
                             const wxString& name, PreviewChildObjectList** lists,
                             unsigned long listIndex);
    ~KSW3HostControlPointArea() override = default;

    bool AcceptsFocusFromKeyboard() const override { return false; }
    // Binds a button to the boolean `name`, made false when missing.
    void SetDynamicControl(BaseButton* button, const wxString& name);
    void HandlePreviewObjectUpdate(PreviewChildObjectList* list, PreviewChildEvent* event,
                                   PreviewChildObject* object, const wxRect& rect);
    void UpdateListBoxData();
    void UpdateSelectedStates();

    ListBox* GetListBox() const { return _list; }
    Slider* GetEntireImageSlider() const { return _entireImage; }
    TextualButton* GetDuplicateButton() const { return _duplicate; }
    TextualButton* GetDeleteButton() const { return _delete; }

protected:
    void DoSetSize(int x, int y, int width, int height, int flags) override;

private:
    void Init();
    void CreateContents();
    // Enters `name` for the window in the id table and connects its event to the window.
    void Report(wxWindow* window, const wxString& name, wxEventType type);
    PreviewChildObjectList* Objects() const;
    wxString RowText(int row, double opacity) const;
    void EnableButtonsBySelection();
    void OnSelectItem(wxCommandEvent& event);

    ListBox* _list = nullptr;
    BigIconicButton* _addFull = nullptr;
    BigIconicButton* _addNone = nullptr;
    Slider* _entireImage = nullptr;
    wxStaticText* _entireImageLabel = nullptr;
    TextualButton* _duplicate = nullptr;
    TextualButton* _delete = nullptr;
    wxString _rowFormat;
    wxString _emptyText;
    DynamicParametersHostZUZ* _params;
    PreviewChildObjectList** _lists;
    unsigned long _listIndex;
    PreviewChildObject* _selecting = nullptr;
    wxEvtHandler* _target;
    Method _method;
    Hash_IntString* _idNames;
};
