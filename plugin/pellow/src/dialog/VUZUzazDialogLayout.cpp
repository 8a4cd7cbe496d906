#include "plugin/pellow/src/dialog/VUZUzazDialogLayout.h"

#include <algorithm>
#include <numeric>

#include "classic/params/DynamicParametersCommon.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

namespace pellow {

const char VUZUzazProductCode[] = "PLW2";
const char VUZUzazVersionString[] = "2.1.21.10";

namespace {

wxString ButtonText(const char* key) {
    return Translation::GetString(wxString("@VUZUzaz.DialogButtons.") + key);
}

wxString WithCount(wxString text, int count) {
    text.Replace("%t", wxString::Format("%d", count));
    return text;
}

}  // namespace

ImageNumberTexts ImageNumberTextsFor(int imageCount) {
    const wxString text = ButtonText("ImageNrInfo");
    ImageNumberTexts texts{WithCount(text, imageCount), text};
    texts.sizing.Replace("%t", "1000");
    texts.sizing.Replace("%c", "1000");
    return texts;
}

std::vector<std::unique_ptr<DialogButtonPanelItem>> ButtonRowItems(int imageCount,
                                                                   bool brushDisabled) {
    using Item = DialogButtonPanelItem;
    std::vector<std::unique_ptr<Item>> items;
    auto add = [&](Item::ButtonType type, int id, const wxString& label, const wxString& tip) {
        items.push_back(std::make_unique<Item>(type, id, label, tip, true));
    };
    add(Item::OK, wxID_OK, WithCount(ButtonText("MultiOK.Label"), imageCount),
        WithCount(ButtonText("MultiOK.Tooltip"), imageCount));
    add(Item::Cancel, wxID_CANCEL, ButtonText("Cancel.Label"), ButtonText("Cancel.Tooltip"));
    if (!brushDisabled) {
        add(Item::Brush, wxID_APPLY, ButtonText("Brush.Label"), ButtonText("Brush.Tooltip"));
    }
    add(Item::Help, wxID_HELP, ButtonText("Help.Label"), ButtonText("Help.Tooltip"));
    add(Item::Prefs, ID_SETTINGS, ButtonText("Settings.Label"), ButtonText("Settings.Tooltip"));
    add(Item::SizeGrip, -1, wxString(), wxString());
    add(Item::Prev, ID_PREV_IMAGE, ButtonText("Previous.Label"), ButtonText("Previous.Tooltip"));
    add(Item::PrevNextText, -1, ImageNumberTextsFor(imageCount).sizing, wxString());
    add(Item::Next, ID_NEXT_IMAGE, ButtonText("Next.Label"), ButtonText("Next.Tooltip"));
    return items;
}

wxString SelectedFilterOf(DynamicParametersCommon* parameters, const wxArrayString& filterIds) {
    wxString selected;
    if (parameters && parameters->GetStringParam("SelectedFilter", &selected) &&
        filterIds.Index(selected) != wxNOT_FOUND) {
        return selected;
    }
    selected = filterIds.IsEmpty() ? wxString() : filterIds[0];
    if (parameters) {
        parameters->SetStringParam("SelectedFilter", selected, false);
    }
    return selected;
}

wxArrayString SortedByName(const wxArrayString& ids, const wxArrayString& names) {
    std::vector<size_t> order(ids.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Stable, so that filters of one name keep their order and every id one position.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return (a < names.size() ? names[a] : wxString()) <
               (b < names.size() ? names[b] : wxString());
    });
    wxArrayString sorted;
    for (size_t i : order) {
        sorted.Add(ids[i]);
    }
    return sorted;
}

wxSize RaisedFrameSize(const wxSize& requested, const wxSize& minimum) {
    return wxSize(std::max(requested.x, std::max(minimum.x, 800)),
                  std::max(requested.y, std::max(minimum.y, 600)));
}

}  // namespace pellow
