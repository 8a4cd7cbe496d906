// The favourites pages of the palette window: the favourite buttons made from a product's
// favourites list, made again after every run, and the palette's own list edited with a
// right click.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <wx/app.h>
#include <wx/sizer.h>

#include "classic/panels/SWFilterButton.h"
#include "plugin/stenway/controls/MessageDialog.h"
#include "plugin/stenway/controls/NotebookPanelSW.h"
#include "plugin/stenway/src/Favourites.h"
#include "plugin/stenway/src/PaletteConfiguration.h"
#include "plugin/stenway/src/PalettePreferences.h"
#include "plugin/stenway/src/PaletteText.h"
#include "plugin/stenway/src/Stenway.h"

namespace {

constexpr std::size_t kMostFavourites = 16;
// AskWarning turns kYesNotAgain into kYes, so its callers compare with kYes alone.
constexpr int kYes = 5103;
constexpr int kYesNotAgain = 5113;
const char kSelectedFilter[] = "str:SelectedFilter=";

wxString WarningTitle() {
    return PaletteText("@StnTool.WarningsErrors.TitleWarning", "Warning");
}

// A window that an event of its own may still be using goes once the events are handled.
void DestroyLater(wxWindow* window) {
    // ScheduleForDestruction leaves the window alive until the application next deletes its
    // pending objects, so it is hidden first to leave the page at once.
    window->Hide();
    if (wxTheApp) {
        wxTheApp->ScheduleForDestruction(window);
    } else {
        window->Destroy();
    }
}

}  // namespace

// The pointer leads into _buttonMap. Inserting other buttons leaves it valid, but
// RebuildFavourites may rewrite the entry or erase it, so copy what is needed before rebuilding.
const FilterButtonInfo* Stenway::FindButton(int id) const {
    const auto found = _buttonMap.find(id);
    return found == _buttonMap.end() ? nullptr : &found->second;
}

std::vector<std::string> Stenway::LoadFavourites(std::int32_t product) const {
    // The :: picks the free function; inside the class the plain name would find this member
    // instead.
    return ::LoadFavourites(_table.products[product], UserPreferencesFolder());
}

void Stenway::SaveFavourites(std::int32_t product, const std::vector<std::string>& list) const {
    std::error_code ignored;
    // A folder that could not be made shows up as a failed write below, which only prints a
    // message: the caller is not told and goes on.
    std::filesystem::create_directories(UserPreferencesFolder(), ignored);
    if (!::SaveFavourites(_table.products[product], list, UserPreferencesFolder())) {
        std::fprintf(stderr, "Stenway: the favourites of %s could not be written\n",
                     _table.products[product].caption.c_str());
    }
}

// Keeps _buttons and the positions in _buttonMap in step when a button goes in mid-list. Inserting
// at 5 first moves entries at 5 and 6 to 6 and 7, then puts the button at index 5. The new entry
// is written last; written before the loop, its own position would be raised too.
void Stenway::InsertButton(std::int32_t position, BaseButton* button,
                           const FilterButtonInfo& info) {
    for (auto& entry : _buttonMap) {
        if (entry.second.position >= position) {
            ++entry.second.position;
        }
    }
    const auto at = std::min<std::size_t>(position, _buttons.size());
    _buttons.insert(_buttons.begin() + static_cast<std::ptrdiff_t>(at), button);
    // On a single favourites page the identifier is that of the filter's own button, so this
    // replaces the filter's entry: both buttons then share one entry, whose position is the
    // favourite's.
    _buttonMap[button->GetId()] = info;
}

// Puts buttons for the stored list directly after the product's filter buttons, which must already
// be in _buttons. Earlier favourites are not removed here, so RebuildFavourites takes those out
// first. With one favourites page an entry is matched against the filters' parameters; with two,
// the entry itself carries the page, label and text.
void Stenway::MakeFavouriteButtons(std::int32_t p) {
    SectionWindows& windows = _sectionWindows[p];
    PaletteProduct& product = _table.products[p];
    if (windows.favouritesPages == 0) {
        return;
    }
    const std::int32_t filterCount = _table.filterCounts[p];
    const std::int32_t favouritesStart = ProductStart(p) + filterCount;
    const std::int32_t productStart = ProductStart(p);
    wxFont font = GetFont();
    font.SetPixelSize(wxSize(0, 13));
    std::vector<BaseButton*> onPage[2];
    std::int32_t made = 0;
    const std::vector<std::string> list = LoadFavourites(p);
    if (windows.favouritesPages == 1) {
        for (const std::string& entry : list) {
            // The search goes on after a match, so each filter whose parameters hold the exact
            // entry gets a button. An entry that matches none makes no button but stays in the
            // list.
            for (std::int32_t k = 0; k < filterCount; ++k) {
                const std::vector<std::string>& params = product.filters[k].params;
                if (std::find(params.begin(), params.end(), entry) == params.end()) {
                    continue;
                }
                auto* button =
                    new SWFilterButton(windows.pages[0].window, _buttons[productStart + k]->GetId(),
                                       wxString::FromUTF8(product.filters[k].name));
                button->SetFont(font);
                InsertButton(favouritesStart + made, button,
                             {p, k, favouritesStart + made, made, std::wstring()});
                button->Bind(wxEVT_BUTTON, &Stenway::OnFilterButton, this);
                button->EnableRightClicks(true);
                button->Bind(wxEVT_COMMAND_BUTTON_CLICKED_RIGHT, &Stenway::OnFavouriteToggle, this);
                onPage[0].push_back(button);
                ++made;
            }
        }
    } else {
        for (wxStaticText** note : {&_favouriteFiltersNote, &_favouriteStylesNote}) {
            if (*note) {
                (*note)->Destroy();
                *note = nullptr;
            }
        }
        for (const std::string& entry : list) {
            const int page = entry.find("@tab1::") != std::string::npos   ? 0
                             : entry.find("@tab2::") != std::string::npos ? 1
                                                                          : -1;
            if (page < 0) {
                continue;
            }
            const std::string marker = page == 0 ? "@tab1::" : "@tab2::";
            // An entry "Soft@tab1::Glow" gets the label "Glow" on the first page; if that page's
            // descName is "D", the text below becomes "D@Soft".
            const std::string label = entry.substr(entry.find(marker) + marker.size());
            // These favourites are not tied to a filter button of the product, so each gets an
            // identifier of its own and a filter index of 0.
            auto* button = new SWFilterButton(windows.pages[page].window, wxWindow::NewControlId(),
                                              wxString::FromUTF8(label));
            button->SetFont(font);
            const std::string descName = static_cast<std::size_t>(page) < product.descNames.size()
                                             ? product.descNames[page]
                                             : std::string();
            const std::string text = descName + "@" + entry.substr(0, entry.find('@'));
            InsertButton(
                favouritesStart + made, button,
                {p, 0, favouritesStart + made, made, wxString::FromUTF8(text).ToStdWstring()});
            button->Bind(wxEVT_BUTTON, &Stenway::OnFilterButton, this);
            onPage[page].push_back(button);
            ++made;
        }
        wxStaticText** notes[2] = {&_favouriteFiltersNote, &_favouriteStylesNote};
        for (int page = 0; page < 2; ++page) {
            if (!onPage[page].empty() || *notes[page]) {
                continue;
            }
            *notes[page] = new wxStaticText(windows.pages[page].window, wxID_ANY, wxString(),
                                            wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE,
                                            "staticText");
            (*notes[page])->SetFont(GetFont());
            (*notes[page])->SetForegroundColour(wxColour(1, 1, 1));
            windows.pages[page].column->Add(*notes[page], 0, wxEXPAND | wxALL, 5);
        }
    }
    // RebuildFavourites removes this many buttons next time, so the count must match what was
    // inserted.
    product.favouritesCount = made;
    // The spine counts button positions over its own copy of the table.
    if (p < Palette().table.count()) {
        Palette().table.products[p].favouritesCount = made;
    }
    for (int page = 0; page < windows.favouritesPages; ++page) {
        FillGrid(windows.pages[page].grid, onPage[page], 2);
    }
}

// The old buttons leave the grids, _buttons and _buttonMap, and the gap in the positions is
// closed, before MakeFavouriteButtons runs: its insertions shift positions that must already be
// right.
void Stenway::RebuildFavourites(std::int32_t p) {
    if (p < 0 || p >= _table.count() || _sectionWindows[p].favouritesPages == 0) {
        return;
    }
    SectionWindows& windows = _sectionWindows[p];
    const std::int32_t productStart = ProductStart(p);
    const std::int32_t favouritesStart = productStart + _table.filterCounts[p];
    const std::int32_t removed = _table.products[p].favouritesCount;
    for (int page = 0; page < windows.favouritesPages; ++page) {
        // False detaches the buttons without deleting them, because the loop below still needs
        // them and hands them to DestroyLater.
        windows.pages[page].grid->Clear(false);
    }
    // Each erase moves the next favourite down to favouritesStart, so the index stays fixed.
    for (std::int32_t i = 0; i < removed && favouritesStart < std::int32_t(_buttons.size()); ++i) {
        BaseButton* button = _buttons[favouritesStart];
        const auto found = _buttonMap.find(button->GetId());
        if (found != _buttonMap.end()) {
            if (windows.favouritesPages == 1) {
                // The identifier is the filter button's again.
                FilterButtonInfo& info = found->second;
                // The position falls back below favouritesStart, so the shift after the loop skips
                // this entry, and -1 marks the filter as no favourite. Two favourites of one
                // filter restore the same entry twice with the same values.
                info = {p, info.filter, productStart + info.filter, -1, info.text};
            } else {
                _buttonMap.erase(found);
            }
        }
        _buttons.erase(_buttons.begin() + favouritesStart);
        DestroyLater(button);
    }
    // Closes the gap for the buttons after the removed block. With a product starting at 0, 10
    // filters and 3 favourites, a later button at 13 returns to 10.
    for (auto& entry : _buttonMap) {
        if (entry.second.position >= favouritesStart + removed) {
            entry.second.position -= removed;
        }
    }
    _table.products[p].favouritesCount = 0;
    MakeFavouriteButtons(p);
    for (int page = 0; page < windows.favouritesPages; ++page) {
        windows.pages[page].column->Layout();
    }
    UpdateTexts();
}

// Handles a right click on a filter button or on its favourite, bound only for products with a
// single favourites page. Both buttons send the same identifier, so the entry's favourite index
// tells whether the click adds or removes.
void Stenway::OnFavouriteToggle(wxCommandEvent& event) {
    const FilterButtonInfo* info = FindButton(event.GetId());
    if (!info) {
        return;
    }
    const std::int32_t p = info->product;
    const std::int32_t k = info->filter;
    const bool favourite = info->favourite != -1;
    if (p < 0 || p >= _table.count() || k < 0 ||
        k >= static_cast<std::int32_t>(_table.products[p].filters.size())) {
        return;
    }
    std::vector<std::string> list = LoadFavourites(p);
    const wxString notAgain =
        PaletteText("@Common.DialogButtons.NotAgain.Label", "Do not show this again");
    const std::vector<std::string>& params = _table.products[p].filters[k].params;
    // Only parameters containing kSelectedFilter enter or leave the list. A filter with several of
    // them has one entry for each, and MakeFavouriteButtons makes a button for each entry.
    const auto selectedFilters = [&](auto&& apply) {
        for (const std::string& item : params) {
            if (item.find(kSelectedFilter) != std::string::npos) {
                apply(item);
            }
        }
    };
    if (!favourite) {
        if (AskWarning(PaletteText("@StnTool.WarningsErrors.WarningAddToFav",
                                   "Add this filter to the favourites?"),
                       notAgain, true) != kYes) {
            return;
        }
        // Tested before adding: a list of 15 entries still takes the filter, while one of 16 is
        // left unchanged.
        if (list.size() >= kMostFavourites) {
            stenway::MessageDialog box(this, WarningTitle(),
                                       PaletteText("@StnTool.WarningsErrors.WarningTooManyFavsMAC",
                                                   "The favourites hold 16 filters at most."),
                                       0);
            box.ShowModal();
            return;
        }
        selectedFilters([&](const std::string& item) { list.push_back(item); });
    } else {
        if (AskWarning(PaletteText("@StnTool.WarningsErrors.WarningDelFromFav",
                                   "Remove this filter from the favourites?"),
                       notAgain, true) != kYes) {
            return;
        }
        selectedFilters([&](const std::string& item) {
            const auto found = std::find(list.begin(), list.end(), item);
            if (found != list.end()) {
                list.erase(found);
            }
        });
    }
    // Saving comes first because RebuildFavourites loads the list again instead of taking this
    // one, so the buttons show what was stored.
    SaveFavourites(p, list);
    RebuildFavourites(p);
}

// A preference that was never written reads as true, so the question is asked. With an empty key
// the preference is not consulted.
int Stenway::AskWarning(const wxString& message, const wxString& key, bool ask) {
    if (!ask || (!key.empty() && !OpenPalettePreferences()->ReadBool(key, true))) {
        return kYes;
    }
    stenway::MessageDialog box(this, WarningTitle(), message, key.empty() ? 4 : 5);
    const int answer = box.ShowModal();
    if (answer != kYesNotAgain) {
        return answer;
    }
    const std::unique_ptr<wxFileConfig> preferences = OpenPalettePreferences();
    preferences->Write(key, false);
    FlushPalettePreferences(*preferences);
    return kYes;
}
