// The panel's channel selector: making and replacing it, choices and the
// inking entries.
#include <wx/sizer.h>

#include "classic/controls/ComboBox.h"
#include "classic/panels/PreviewControlPanel.h"

void PreviewControlPanel::MakeChannelSelector(int id, bool hoverNotification) {
    const PreviewChannelList list = PreviewChannelList::Build(_channelModeType, _colourMode);
    _firstChannel = list.first;
    _firstInkingChannel = list.firstInking;
    if (!_hasChannelSelector) {
        return;
    }
    // Kept so that UpdateColourMode can build the replacement selector under the same id.
    _channelSelectorId = id;
    _channelSelector = new ComboBox(this, id, list.texts[0], list.texts, ComboBox::SchemeDark,
                                    false, wxDefaultPosition, wxDefaultSize, "", hoverNotification);
}

// The index is a position in the selector's list, resolved with the current colour mode, so
// changing the mode alone changes what an index means.
ChannelMode PreviewControlPanel::ModeOf(int index) const {
    return PreviewChannelList::ModeOf(_channelModeType, _colourMode, index);
}

void PreviewControlPanel::SelectChannel(int index) {
    if (_preview != nullptr) {
        _preview->SetChannelMode(ModeOf(index));
    }
}

void PreviewControlPanel::OnChannelSelect(wxCommandEvent& event) {
    if (IsOwnNotification(event)) {
        return;
    }
    const int index = event.GetInt();
    SelectChannel(index);
    Layout();
    Notify(wxEVT_COMMAND_COMBOBOX_SELECTED, index);
}

void PreviewControlPanel::EnableInking(bool enable) {
    if (_channelSelector == nullptr) {
        return;
    }
    // Grey has one inking entry, the other modes two adjacent ones: with the first at 4, grey
    // switches 4, the others 4 and 5.
    _channelSelector->SetState(_firstInkingChannel, enable);
    if (_colourMode != ColourModeGray) {
        _channelSelector->SetState(_firstInkingChannel + 1, enable);
    }
    if (enable) {
        return;
    }
    // A disabled entry must not stay chosen, so the selector falls back to the first channel and
    // the preview is switched along with it.
    const int chosen = _channelSelector->GetSelection();
    if (chosen == _firstInkingChannel || chosen == _firstInkingChannel + 1) {
        _channelSelector->SetSelection(_firstChannel);
        SelectChannel(_firstChannel);
        Layout();
    }
}

void PreviewControlPanel::UpdateColourMode(ColourMode mode) {
    _colourMode = mode;
    if (_channelSelector == nullptr ||
        _channelModeType != PreviewChannelList::ChannelsOfColourMode) {
        return;
    }
    // MakeChannelSelector overwrites the member, so the old pointer is saved first. Replace needs
    // both windows alive and only detaches the old one, which is why Destroy comes after it.
    ComboBox* old = _channelSelector;
    MakeChannelSelector(_channelSelectorId, _rebuiltSelectorHovers);
    old->Close(false);
    GetSizer()->Replace(old, _channelSelector, true);
    old->Destroy();
    GetSizer()->Layout();
}

void PreviewControlPanel::SetSecondCBChecked(bool) {
    if (_channelSelector != nullptr) {
        _channelSelector->SetSelection(0);
    }
}
