#pragma once

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "plugin/stenway/src/BrushLayers.h"
#include "plugin/stenway/src/PaletteProduct.h"
#include "plugin/stenway/src/PaletteState.h"

// The palette window: per product its caption, its tabs' captions and its filter buttons,
// then the tools Paint, Erase, Fill, Clear, Discard and Apply, and a hint line. A filter
// button runs the product's filter through the host operations; while the result is being
// brushed in, the filter buttons rest and the tools work. The window floats above the host's
// document windows.
class Stenway : public wxFrame, public PaletteWindow {
public:
    enum Mode { SelectFilter, Brushing };

    Stenway(const PaletteHostOperations& operations, const ProductTable& table);

    bool IsBrushing() const override { return _mode == Brushing; }
    void Show() override;
    void LeaveBrushing() override { SetMode(SelectFilter); }
    void StartedBrushing(std::int32_t position) override;
    void ShowError(const std::string& key) override;
    void RebuildFavourites(std::int32_t) override {}

    void SetMode(Mode mode);
    void SelectButton(std::int32_t position);
    // Runs the toolkit's events while the window is shown and not shrunk to its title strip:
    // the host's idle time here. Closing or shrinking the palette hands the time back.
    void RunWhileShown();

private:
    void OnFilter(wxCommandEvent& event);
    void OnTool(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnIconize(wxCommandEvent& event);
    void GiveBackTime();

    const PaletteHostOperations& _operations;
    ProductTable _table;
    std::vector<wxButton*> _filterButtons;
    std::vector<std::pair<std::int32_t, std::int32_t>> _buttonFilters;  ///< product, filter
    std::vector<wxButton*> _tools;
    wxStaticText* _hint = nullptr;
    Mode _mode = SelectFilter;
    std::int32_t _selected = -1;
    wxGUIEventLoop* _loop = nullptr;
};
