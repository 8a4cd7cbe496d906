/*
 * Builds a drop-down list over a notebook and keeps the list wide enough. Create makes the combo
 * box first, because the notebook takes it as its selector, and then lays out both. Adding a page
 * goes to the notebook and then to UpdateChoiceWidth, while selecting, by call or through the
 * parameter store, goes to the notebook alone. The align helper reads the combo box's current
 * width through the panel.
 */
#include "classic/panels/ChoicebookPanel.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdint>

#include "classic/controls/ComboBox.h"
#include "classic/controls/ParamType.h"

ChoicebookPanel::ChoicebookPanel(wxWindow* parent, int id, const wxString& label) {
    Create(parent, id, label);
}

bool ChoicebookPanel::Create(wxWindow* parent, int id, const wxString& label) {
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")) {
        // After a failure both child pointers stay null, so the other methods must not be used.
        return false;
    }
    _choiceWidth = 0;
    _choice = new ComboBox(this, id, "", 0, nullptr, ComboBox::SchemeDark, true, wxDefaultPosition,
                           wxDefaultSize, "");
    _notebook = new Notebook(this, _choice, id);
    auto* column = new wxBoxSizer(wxVERTICAL);
    if (!label.empty()) {
        auto* header = new wxBoxSizer(wxHORIZONTAL);
        auto* caption = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                                         "staticText");
        wxFont font = GetFont();
        if (!_captionInPanelFont) {
            font.SetPixelSize(wxSize(0, 13));
        }
        caption->SetFont(font);
        caption->SetForegroundColour(wxColour(130, 130, 130));
        header->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 24);
        // The stretching spacer pushes the combo box to the right edge.
        header->Add(0, 0, 1, wxEXPAND);
        header->Add(_choice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 22);
        column->Add(header, 0, wxEXPAND, 0);
    } else {
        // Without a caption there is no header row; the combo box stands at the left without
        // margins.
        column->Add(_choice, 0, 0, 0);
    }
    column->Add(_notebook, 1, wxEXPAND, 0);
    SetSizer(column);
    return true;
}

void ChoicebookPanel::AddPage(wxWindow* page, const wxString& label, int choiceWidth, bool select) {
    _notebook->AddPage(page, label, select);
    UpdateChoiceWidth(choiceWidth);
}

// The combo box is never narrower than its widest row nor than any width a
// page asked for.
void ChoicebookPanel::UpdateChoiceWidth(int width) {
    // Keeps the largest request so far: pages asking for 0, 150 and 100 leave 150. While none has
    // asked for a width, the combo box is left to size itself.
    _choiceWidth = std::max(_choiceWidth, width);
    if (_choiceWidth < 1) {
        return;
    }
    // The width set earlier is cleared first, so that the best size measured next is the natural
    // one and not the last one imposed.
    _choice->SetBestWidth(0);
    const int natural = _choice->GetBestSize().x;
    _choice->SetBestWidth(std::max(natural, _choiceWidth));
}

void ChoicebookPanel::SelectPage(int index) {
    _notebook->SelectPage(index);
}

int ChoicebookPanel::GetChoiceWidth() const {
    return _choice->GetSize().x;
}

// The Int is read as a long and used as the page index; other types are ignored.
void ChoicebookPanel::SetDynamicValue(const wxString&, int type, const void* value) {
    if (type == ParamTypeInt) {
        const long v = *static_cast<const long*>(value);
        SelectPage(static_cast<int>(static_cast<uint32_t>(v)));
    }
}

bool ChoicebookPanel::GetDynamicValue(const wxString&, int type, void* value) {
    if (type != ParamTypeInt) {
        return false;
    }
    *static_cast<long*>(value) = _notebook->GetSelectedPage();
    return true;
}

ChoicebookAlignHelper::ChoicebookAlignHelper(wxWindow* parent, ChoicebookPanel* choicebook)
    : _choicebook(choicebook) {
    wxControl::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                      wxDefaultValidator, "control");
}

wxSize ChoicebookAlignHelper::DoGetBestSize() const {
    // This is the combo box's size at the moment of asking, so it must have been laid out before.
    // wxWidgets caches best sizes, so a later change shows only after InvalidateBestSize.
    return _choicebook ? wxSize(_choicebook->GetChoiceWidth(), 0) : wxSize(0, 0);
}
