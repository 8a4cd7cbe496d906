#pragma once

// Built with wxWidgets' GUI: include only from files compiled with it.
#include <map>
#include <string>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/evtloop.h>
#include <wx/stattext.h>

#include "plugin/stenway/controls/DialogBase.h"
#include "plugin/stenway/src/BrushLayers.h"
#include "plugin/stenway/src/PaletteEntry.h"
#include "plugin/stenway/src/PaletteProduct.h"
#include "plugin/stenway/src/PaletteState.h"

class BaseButton;
class FoldPanel;
class NotebookPanelSW;
class TextualButton;
class wxBoxSizer;
class wxGridSizer;

// The palette window: a floating painted frame with one fold-out section per product (its
// filter buttons, on the pages of a tab strip when the product has several), then the tools
// section (a hint and the tools Paint, Erase, Fill, Clear, Discard and Apply), and a bottom bar
// with the settings button and the size grip. A filter button runs the product's filter
// through the host operations; while the result is being brushed in, only its button stays
// enabled and the tools work.
class Stenway : public stenway::DialogBase, public PaletteWindow {
public:
    enum Mode { SelectFilter = 0, FilterSelected = 1, Brush = 2 };

    Stenway(wxWindow* parent, const PaletteHostOperations& operations, const ProductTable& table);
    ~Stenway() override;

    bool IsBrushing() const override { return _mode == Brush; }
    void Show() override;
    void LeaveBrushing() override { SetMode(SelectFilter); }
    void StartedBrushing(std::int32_t position) override { SelectButton(position); }
    void ShowError(const std::string& text) override;
    // Makes the product's favourite buttons again from its favourites list; nothing for a
    // product without favourites pages.
    void RebuildFavourites(std::int32_t product) override;
    std::vector<std::string> LoadFavourites(std::int32_t product) const;
    void SaveFavourites(std::int32_t product, const std::vector<std::string>& list) const;
    // Asks a yes-or-no warning unless its do-not-show-again preference `key` turned it off;
    // 5103 (yes) when not asked.
    int AskWarning(const wxString& message, const wxString& key, bool ask);

    void SetMode(int mode);
    int GetMode() const { return _mode; }
    void SelectButton(std::int32_t position);
    const FilterButtonInfo& GetSelection() const { return _selection; }
    void UpdateTexts();
    // Runs the toolkit's events while the window is shown: the host's idle time here.
    // Closing or shrinking the palette hides it and hands the time back.
    void RunWhileShown();

    void DrawClientArea(wxDC& dc, const wxRect& rect) override;

    // The palette's filter buttons in button-list order.
    const std::vector<BaseButton*>& GetFilterButtons() const { return _buttons; }
    FoldPanel* GetSections() const { return _sections; }
    wxWindow* GetToolsPanel() const { return _toolsPanel; }
    TextualButton* GetTool(int index) const { return _tools[index]; }
    const wxString& GetHintText() const { return _hintText; }
    // The button's registry entry; null for an identifier that is not a filter button's.
    const FilterButtonInfo* FindButton(int id) const;
    NotebookPanelSW* GetNotebook(std::int32_t product) const {
        return _sectionWindows[product].notebook;
    }
    wxStaticText* GetFavouriteNote(int page) const {
        return page == 0 ? _favouriteFiltersNote : _favouriteStylesNote;
    }

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    wxWindow* CreateProductSection(wxWindow* parent, std::int32_t product,
                                   std::int32_t filterCount);
    wxWindow* CreateToolsPanel(wxWindow* parent);
    std::int32_t ProductStart(std::int32_t product) const;
    // Fills a page's grid column by column, spacers in the empty cells of several columns.
    static void FillGrid(wxGridSizer* grid, const std::vector<BaseButton*>& buttons,
                         std::int32_t columns);
    void MakeFavouriteButtons(std::int32_t product);
    void InsertButton(std::int32_t position, BaseButton* button, const FilterButtonInfo& info);
    void SwitchPage(std::int32_t product);
    void RetakeSelection();
    void SetHint(const char* key, const char* fallback);
    void GiveBackTime();

    void OnFilterButton(wxCommandEvent& event);
    void OnFavouriteToggle(wxCommandEvent& event);
    void OnSettings(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnTool(wxCommandEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnIconize(wxCommandEvent& event);
    void OnRestore(wxCommandEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);

    FilterButtonInfo _selection;
    const PaletteHostOperations& _operations;
    ProductTable _table;
    FoldPanel* _sections = nullptr;
    wxWindow* _toolsPanel = nullptr;
    std::map<int, FilterButtonInfo> _buttonMap;
    std::vector<BaseButton*> _buttons;
    wxStaticText* _hint = nullptr;
    // The favourites pages of a product's section: none, the palette's own page, or the
    // product's two (favourite filters, favourite styles).
    struct FavouritesPage {
        wxWindow* window = nullptr;
        wxGridSizer* grid = nullptr;
        wxBoxSizer* column = nullptr;
    };
    struct SectionWindows {
        NotebookPanelSW* notebook = nullptr;
        std::int32_t favouritesPages = 0;
        FavouritesPage pages[2];
    };
    std::vector<SectionWindows> _sectionWindows;
    wxStaticText* _favouriteFiltersNote = nullptr;
    wxStaticText* _favouriteStylesNote = nullptr;
    TextualButton* _tools[6] = {};
    int _mode = -1;
    int _barHeight = 0;
    wxSize _restoreSize;
    int _minimumWidth = 0;
    wxBoxSizer* _content = nullptr;
    bool _applyAsLayer = true;
    wxString _hintText;
    bool _toolBusy = false;
    wxGUIEventLoop* _loop = nullptr;
};
