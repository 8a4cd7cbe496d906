/*
 * Builds the area's toolbar, stacks the other sections under it and ties the toolbar buttons to
 * their parameters. The constructor creates the window, starts following the object list and
 * builds the content; after that it wires the three buttons, because it needs their ids and names.
 * CreateContent adds the sections to one vertical sizer in the order of its calls, then opens the
 * twirlers as the preferences say. SaveLayout writes those states back, and the destructor ends
 * the listening.
 */
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"

#include <wx/config.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "classic/controls/ArialFont.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/Twirler.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/controls/CPDetailsdisplay.h"
#include "plugin/pellow/src/controls/art/ControlPointToolbar.xpm"

namespace {

const wxColour kLabelColour(173, 173, 173, 255);
const wxString kShowCPListKey = "ShowCPList";
const wxString kShowLACKey = "ShowLAC";
const wxString kDetailsSetKey = "CollapsedExpandedState";

}  // namespace

// A static table needs ids known at compile time, hence the two fixed ids of the levels-and-curves
// section. Controls numbered by wxNewId are connected at run time instead.
wxBEGIN_EVENT_TABLE(VUZUzazFilterControlPointArea, wxPanel)
    // The selector is a native choice: its selection arrives as a choice event.
    EVT_CHOICE(VUZUzazFilterControlPointArea::kLACChannelComboId,
               VUZUzazFilterControlPointArea::OnComboBox)
        EVT_BUTTON(VUZUzazFilterControlPointArea::kLACResetButtonId,
                   VUZUzazFilterControlPointArea::OnTextualButton) wxEND_EVENT_TABLE()

            VUZUzazFilterControlPointArea::VUZUzazFilterControlPointArea(
                wxWindow* parent, int id, const wxString& prefix, pellow::ParameterStore* params,
                PreviewChildObjectList* objectList, wxEvtHandler* handler, EventMethod method,
                Hash_IntString* idMap, const wxString& name)
    : paramStore(params),
      objectList(objectList),
      prefix(prefix),
      eventHandler(handler),
      eventFunction(method),
      idMap(idMap) {
    // The base was default-constructed, so the window has to be created here before CreateContent
    // can make children in it.
    wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name);
    SetListener(true);
    CreateContent();
    for (BaseButton* button : {addCPButton, groupButton, ungroupButton}) {
        const int buttonId = button->GetId();
        // Button clicks are command events and travel up from the area to its parent, where they
        // are caught; the method then runs on eventHandler, not on the parent. Without a handler,
        // method or parent the buttons stay unconnected but are still mapped and bound.
        if (eventHandler && eventFunction && parent) {
            parent->GetEventHandler()->Connect(buttonId, wxEVT_COMMAND_BUTTON_CLICKED,
                                               eventFunction, nullptr, eventHandler);
        }
        // The name set in CreateToolButton becomes the last part of the parameter name: prefix "A"
        // and button name "B" give "A.B".
        const wxString fullName = prefix + "." + button->GetName();
        if (idMap) {
            (*idMap)[buttonId] = fullName;
        }
        SetDynamicControl(button, fullName);
    }
}

VUZUzazFilterControlPointArea::~VUZUzazFilterControlPointArea() {
    SetListener(false);
}

void VUZUzazFilterControlPointArea::SetListener(bool listen) {
    // The flag makes repeated calls harmless: a second start does not register twice, and the
    // destructor does nothing more after an earlier stop.
    if (!objectList || listen == listening) {
        return;
    }
    if (listen) {
        objectList->AddListener(this);
    } else {
        objectList->DeleteListener(this);
    }
    listening = listen;
}

void VUZUzazFilterControlPointArea::SetupFont() {
    // The font is kept in the member because CreateToolLabel derives its bold one from it, so this
    // has to run before the labels are made.
    font = ArialFont(GetFont(), 13);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    SetFont(font);
}

BaseButton* VUZUzazFilterControlPointArea::CreateToolButton(const char* const* icon,
                                                            const char* const* disabled,
                                                            const char* toolTipKey,
                                                            const wxString& windowName,
                                                            const wxString& eventString) {
    auto* button = new BigIconicButton(this, wxNewId(), icon, disabled,
                                       Translation::GetString(toolTipKey), false);
    button->SetName(windowName);
    // As a toggle the button can stay held down, which SetDynamicControl relies on to show a
    // boolean parameter.
    button->SetToggle(true);
    button->SetEventString(eventString);
    return button;
}

wxWindow* VUZUzazFilterControlPointArea::CreateToolLabel(const char* key) {
    auto* label = new wxStaticText(this, wxID_ANY, Translation::GetString(key), wxDefaultPosition,
                                   wxDefaultSize, 0, "staticText");
    label->SetForegroundColour(kLabelColour);
    // Changing a copy leaves the member, and so the panel's font, at normal weight.
    wxFont bold = font;
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    label->SetFont(bold);
    return label;
}

void VUZUzazFilterControlPointArea::CreateContent() {
    SetupFont();
    mainSizer = new wxBoxSizer(wxVERTICAL);
    // The panel owns the sizer from here on; mainSizer is kept so that the section builders can
    // append to it.
    SetSizer(mainSizer);

    addCPButton = CreateToolButton(AddTolvarCP_xpm, AddTolvarCP_xpm,
                                   "@VUZUzaz.Toolbar.AddCPButton.Tooltip_Mac",
                                   NAME_BTN_ADD_TOLVARCP, NAME_CTRL_CPBUTTON);
    wxWindow* addLabel = CreateToolLabel("@VUZUzaz.Toolbar.AddCPButton.Label");
    groupButton =
        CreateToolButton(GroupCP_xpm, GroupCPDisabled_xpm, "@VUZUzaz.Toolbar.Group.Tooltip_Mac",
                         NAME_BTN_GROUP_CP, NAME_CTRL_GROUPCPBUTTON);
    wxWindow* groupLabel = CreateToolLabel("@VUZUzaz.Toolbar.Group.Label");
    ungroupButton = CreateToolButton(UngroupCP_xpm, UngroupCPDisabled_xpm,
                                     "@VUZUzaz.Toolbar.Ungroup.Tooltip_Mac", NAME_BTN_UNGROUP_CP,
                                     NAME_CTRL_UNGROUPCPBUTTON);
    wxWindow* ungroupLabel = CreateToolLabel("@VUZUzaz.Toolbar.Ungroup.Label");

    auto* firstRow = new wxBoxSizer(wxHORIZONTAL);
    firstRow->Add(addCPButton, 0, wxLEFT, 15);
    firstRow->Add(addLabel, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 10);
    auto* secondRow = new wxBoxSizer(wxHORIZONTAL);
    secondRow->Add(groupButton, 0, wxLEFT, 15);
    secondRow->Add(groupLabel, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 7);
    secondRow->Add(ungroupButton, 0, wxLEFT, 15);
    secondRow->Add(ungroupLabel, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 7);
    auto* toolbar = new wxBoxSizer(wxVERTICAL);
    toolbar->Add(firstRow, 0, 0, 0);
    toolbar->AddSpacer(8);
    toolbar->Add(secondRow, 0, 0, 0);

    mainSizer->AddSpacer(20);
    mainSizer->AddSpacer(15);
    mainSizer->Add(toolbar, 1, wxEXPAND, 0);
    mainSizer->AddSpacer(20);
    // The order of these calls is the order on screen. Both twirlers must also exist before their
    // saved states are applied below.
    CreateCPDetails();
    mainSizer->AddSpacer(15);
    CreateCPList();
    mainSizer->AddSpacer(6);
    CreateLAC();

    // These defaults hold when there are no preferences, and the same values are passed to Read
    // for a missing key: at first the list is closed and the levels-and-curves section open.
    long showCPList = 0;
    long showLAC = 1;
    if (wxConfigBase* preferences = wxConfigBase::Get()) {
        preferences->Read(kShowCPListKey, &showCPList, 0L);
        preferences->Read(kShowLACKey, &showLAC, 1L);
    }
    if (showCPList != 0) {
        cpListTwirler->SetState(true);
    }
    if (showLAC != 0) {
        lacTwirler->SetState(true);
    }
    mainSizer->AddSpacer(14);
    // Laid out last, once the twirlers have their final state.
    Layout();
}

void VUZUzazFilterControlPointArea::SaveLayout() {
    if (wxConfigBase* preferences = wxConfigBase::Get()) {
        // Written as the numbers 1 and 0, matching the long values that CreateContent reads back.
        preferences->Write(kShowCPListKey, cpListTwirler->GetState() ? 1L : 0L);
        preferences->Write(kShowLACKey, lacTwirler->GetState() ? 1L : 0L);
        preferences->Write(kDetailsSetKey, detailsDisplay->ShowsAllSliders() ? 1L : 0L);
    }
}

void VUZUzazFilterControlPointArea::SetDynamicControl(BaseButton* button,
                                                      const wxString& fullName) {
    if (!paramStore || !button) {
        return;
    }
    // Stays false when the read fails, and in that case the button's state is left alone.
    bool heldDown = false;
    if (paramStore->GetBoolParam(fullName, &heldDown)) {
        button->SetState(heldDown);
    }
    // A parameter of another kind keeps its value and only gets the button; a missing one is
    // made false first.
    if (!paramStore->SetParamControl(fullName, button->GetSharedPtr(), false)) {
        // The parameter is created first so that the second attempt to bind the button has
        // something to bind to.
        paramStore->SetBoolParam(fullName, false, false);
        paramStore->SetParamControl(fullName, button->GetSharedPtr(), false);
    }
}
