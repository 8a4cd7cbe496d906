#pragma once

#include <wx/control.h>
#include <wx/panel.h>

#include "classic/controls/DynamicControlInterface.h"
#include "classic/panels/Notebook.h"

class ComboBox;

// A notebook whose page is chosen from a drop-down list: a header row with an
// optional grey caption on the left and a combo box on the right, the chosen
// page below. Bound to an Int parameter, the value is the shown page's index.
// The combo box and the notebook carry the panel's id, so the parent receives
// the combo box's selection events and the notebook's page events under it.
class ChoicebookPanel : public wxPanel, public DynamicControlInterface {
public:
    ChoicebookPanel(wxWindow* parent, int id, const wxString& label);

    bool Create(wxWindow* parent, int id, const wxString& label);
    // Selects, for the process, captions in the panel's own font; by default the
    // caption takes that font 13 pixels high.
    static void SetCaptionInPanelFont(bool on) { _captionInPanelFont = on; }
    // `choiceWidth` asks for a combo box at least that wide; widths only grow.
    void AddPage(wxWindow* page, const wxString& label, int choiceWidth, bool select);
    void AddPage(wxWindow* page, const wxString& label, bool select) {
        AddPage(page, label, 0, select);
    }
    void UpdateChoiceWidth(int width);
    void SelectPage(int index);
    int GetChoiceWidth() const;
    Notebook* GetNotebook() const { return _notebook; }
    ComboBox* GetChoice() const { return _choice; }

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override { Enable(enable); }

private:
    Notebook* _notebook = nullptr;
    ComboBox* _choice = nullptr;
    int _choiceWidth = 0;
    static inline bool _captionInPanelFont = false;
};

// An invisible control as wide as a choicebook's combo box, with no height:
// placed in a page's rows it lets other controls line up under the combo box.
// It must not outlive its choicebook.
class ChoicebookAlignHelper : public wxControl {
public:
    ChoicebookAlignHelper(wxWindow* parent, ChoicebookPanel* choicebook);

    bool AcceptsFocus() const override { return false; }

protected:
    wxSize DoGetBestSize() const override;

private:
    ChoicebookPanel* _choicebook;
};
