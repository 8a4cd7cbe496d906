/*
 * Builds the editing window, fits it to the screen and takes it down again. Create collects the
 * filter data first, then makes the thumbnail, the object lists and the filter threads, and only
 * then the child windows that are handed pointers to them. The preview, the navigator and the
 * control-point area all work on the same array of object lists, one slot per filter. The
 * destructor undoes this in dependency order: threads, windows, listeners, lists, and last the
 * shared helpers.
 */
#include "plugin/pellow/src/dialog/VUZUzazDialog.h"

#include <algorithm>
#include <vector>

#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stockitem.h>
#include <wx/tooltip.h>

#include "classic/controls/Separator.h"
#include "classic/host/PSDim.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/PictureInfo.h"
#include "classic/plugin/LumoApp.h"
#include "classic/preview/ImageMode.h"
#include "classic/preview/PreviewChildListeners.h"
#include "classic/preview/navigator/Navigator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/app/ColourConverterSimple.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ZUZFilterObject.h"
#include "plugin/pellow/src/controls/CPDetailsdisplay.h"
#include "plugin/pellow/src/controls/TolvarCPDefinition.h"
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"
#include "plugin/pellow/src/controls/VUZUzazFilterNamePanel.h"
#include "plugin/pellow/src/dialog/VUZUzazDialogLayout.h"
#include "plugin/pellow/src/preview/FilterThreadManager.h"
#include "plugin/pellow/src/preview/Preview.h"
#include "plugin/pellow/src/preview/PreviewChildGenericControlPoint.h"
#include "plugin/pellow/src/preview/PreviewControlPanel.h"
#include "plugin/pellow/src/preview/Thumbnail.h"

namespace pellow {

namespace {

// The vertical line between the columns: two pixels, a dark and a lighter one.
wxImage MidSeparatorImage() {
    wxImage image(2, 1);
    image.SetRGB(0, 0, 0x1d, 0x1d, 0x1d);
    image.SetRGB(1, 0, 0x45, 0x45, 0x45);
    return image;
}

// The shadow under the filter name strip, over the control-point area.
wxImage NameStripShadowImage() {
    wxImage image(1, 4);
    for (int y = 0; y < 4; ++y) {
        // Gives the greys 0x20, 0x26, 0x2c and 0x32 from top to bottom.
        const unsigned char grey = static_cast<unsigned char>(0x20 + y * 6);
        image.SetRGB(0, y, grey, grey, grey);
    }
    return image;
}

wxString Text(const char* key) {
    return Translation::GetString(key);
}

}  // namespace

// Sets up only the table of event names. The window itself does not exist until Create is called.
VUZUzazDialog::VUZUzazDialog() : m_dynamicEventNames(101) {}

VUZUzazDialog::VUZUzazDialog(wxWindow* parent, ParameterStore* params, FilterRecord* record,
                             VUZUzazDLLHandler* handler, DialogCallbacks* callbacks, int imageCount,
                             ImageParametersList* imageParams)
    : m_dynamicEventNames(101),
      m_callbacks(callbacks),
      m_imageCount(imageCount),
      m_imageParams(imageParams) {
    // Has to come before the loop, because Create sets the parameter store that the loop copies
    // from.
    Create(parent, params, record, handler);
    // Every image starts with the same complete parameter set.
    for (int i = 0; m_imageParams && i < m_imageCount && i < int(m_imageParams->size()); ++i) {
        m_params->StoreParams(wxString(), &(*m_imageParams)[size_t(i)]->parameters);
    }
}

// Returns null when the context has no module. The check belongs here, before construction,
// because Create uses the module without testing it.
HostWindow* VUZUzazDialog::MakeHostWindow(const WindowContext& context) {
    if (!context.module) {
        // Without its module the window could neither show nor render anything.
        wxLogError("%s", Text("@VUZUzaz.WarningsErrors.NoFilterModule"));
        return nullptr;
    }
    auto* window = new VUZUzazDialog(nullptr, context.parameters, context.record, context.module,
                                     context.callbacks, context.imageCount, context.images);
    window->Show();
    return window;
}

// The order of the steps matters: the filter IDs lead to the selected filter, that to the filter
// object, and the thumbnail, the preview and the navigator are all built with that object. The
// record may be null, whereas `params` and `handler` must not be.
void VUZUzazDialog::Create(wxWindow* parent, ParameterStore* params, FilterRecord* record,
                           VUZUzazDLLHandler* handler) {
    m_params = params;
    m_filterRecord = record;
    m_dllHandler = handler;
    const wxSize imageSize = record ? PSDimGetImageSize(record) : wxSize();
    // False without a record or when a side of the image is zero. The window is still built then,
    // but GetPictureTexts supplies no texts.
    m_recordValid = imageSize.x > 0 && imageSize.y > 0;
    const wxRect filterRect = record ? PSDimGetFilterRect(record) : wxRect();
    // Limits control points to nine tenths of the longer side: a filter area of 4000 by 3000 gives
    // 3600. Without a record the limit is 0.
    ControlPointDefinition::SetMaxSize(0.9 * std::max(filterRect.width, filterRect.height));

    m_dllHandler->ListFilterIDs(&m_filterIDs, false);
    m_selectedFilter = SelectedFilterOf(m_params, m_filterIDs);
    m_filterObject = m_dllHandler->GetFilterObject(m_selectedFilter);

    m_colourConverter = new ColourConverterSimple();
    m_thumbnail = new Thumbnail(record, m_colourConverter, m_filterObject, 8, nullptr, true);

    FrameBase::Create(wxNullBitmap, "Pellow 2", wxPoint(0, 0), wxSize(300, 200), 0);

    m_childObjectListCount = m_filterIDs.size();
    // The trailing parentheses set every slot to null, which the test in the loop relies on. At
    // least one slot is allocated even without filters, because CreateControlPanel reads slot 0.
    m_childObjectLists = new PreviewChildObjectList*[std::max<size_t>(m_childObjectListCount, 1)]();
    for (size_t i = 0; i < m_childObjectListCount; ++i) {
        // Lists are placed by the filter's static index, not by its position in m_filterIDs. A
        // negative index becomes a huge number in the cast, so the single comparison below refuses
        // both ends. The first filter to claim a slot keeps it, and slots nobody claims stay null.
        const size_t k = size_t(m_dllHandler->GetStaticIndx(m_filterIDs[i]));
        if (k < m_childObjectListCount && !m_childObjectLists[k]) {
            m_childObjectLists[k] = new PreviewChildObjectList(long(k), m_filterIDs[i]);
        }
    }
    m_colourMode = record ? PreviewColourModeOf(record->imageMode) : 0;

    // The manager takes the thumbnail in its constructor, so the thumbnail can learn of the
    // manager only afterwards, through the setter.
    m_filterThreadManager = new FilterThreadManager(ID_FILTERED, GetEventHandler(), m_thumbnail);
    m_thumbnail->SetFilterThreadManager(m_filterThreadManager);

    bool brushDisabled = false;
    m_params->GetBoolParam("disable_brush", &brushDisabled);
    auto items = ButtonRowItems(m_imageCount, brushDisabled);
    DialogButtonPanelItemList list;
    for (const auto& item : items) {
        // The list holds bare pointers into `items`, so `items` must outlive the construction of
        // the panel below.
        list[int(item->type)] = item.get();
    }
    m_buttonPanel = new DialogButtonPanel(this, &list, 0);
    CheckImages(m_imageCount);

    wxSizer* content = CreateContent("QBY_3_0", false);
    // The two are created in different methods, so they can be introduced to each other only once
    // CreateContent has returned.
    if (m_preview && m_navigator) {
        m_preview->SetNavigator(m_navigator);
        m_navigator->SetPreview(m_preview);
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(content, 1, wxEXPAND);
    top->Add(m_buttonPanel, 0, wxEXPAND);
    SetSizer(top);
    Layout();
    wxToolTip::Enable(true);
    wxToolTip::SetDelay(500);
    int x = 0, y = 0, width = 0, height = 0;
    // The sizer must be complete by now, since its minimum size goes into the stored position here
    // and into DoSetSize below.
    ReadPosition(wxConfigBase::Get(false), wxString(), top->GetMinSize(), 0.8, 0.8, &x, &y, &width,
                 &height);
    DoSetSize(x, y, width, height, wxSIZE_AUTO);

    // Makes the list own its entries, so that Clear in the destructor deletes them.
    m_positionList.DeleteContents(true);
    m_filterNamePanel->SetFilterID(m_selectedFilter);
    m_controlPanel->UpdateVirtualSize();

    // The filter may have no table of definitions. If it has one, the table gets a pointer to the
    // shared definition and not a copy, so it must not be used after that definition is released.
    if (ControlPointDefinitionHash* definitions =
            m_dllHandler->GetControlPointDefinitions(m_selectedFilter)) {
        (*definitions)[NAME_TOLVAR_CP_TYPE] = GetTolvarCPDefinition();
    }
    RestoreControlPoints();
    DecideSelectionDependentStates();
    InstallAccelerators();
    InstallMenu();
}

// The control panel of the preview comes first, because the zoom mode, the scale and the
// background are read from it. CreateControlPanel makes the navigator, so it must run before the
// view panel takes the navigator in. The preview follows once everything it is given exists.
wxSizer* VUZUzazDialog::CreateContent(const wxString& prefix, bool) {
    m_previewControlPanel = new PreviewControlPanel(
        this, ID_PREVIEW_CONTROL_PANEL, wxDefaultPosition, wxDefaultSize, wxString(),
        ColourMode(m_colourMode), PreviewControlPanel::ViewButtonStyle(1), false,
        PreviewControlPanel::ChannelModeType(1), false, true, false, false);
    wxArrayString displayNames;
    for (const wxString& id : m_filterIDs) {
        displayNames.Add(m_dllHandler->GetFilterName(id));
    }
    const ::Preview::PreviewZoom zoom = m_previewControlPanel->GetZoomMode();
    // In fit mode the navigator serves as a loupe, and the scale factors further down stay 0/0. In
    // other modes they are read from the control panel.
    const bool loupe = zoom == ::Preview::ZOOM_FIT;
    m_controlPanel = CreateControlPanel(this, prefix + ".Ctrl", false);

    m_viewFoldPanel = new FoldPanel(this, FoldPanelType(0), true);
    m_viewFoldPanel->AddContent(Text(loupe ? "@VUZUzaz.CtrlPanel.View.Loupe.Title"
                                           : "@VUZUzaz.CtrlPanel.View.Navigator.Title"),
                                m_navigator, true, 7, nullptr, nullptr, false);
    wxConfigBase* config = wxConfigBase::Get(false);
    m_navigator->SetMode(loupe, false);
    // Starts unfolded unless the configuration says otherwise. Get(false) creates no configuration
    // object, so the pointer may be null.
    m_viewFoldPanel->SetState(!config || config->ReadBool("ShowLoupe", true));
    m_previewControlPanel->EnableInking(true);

    // Both listeners work on the array itself, so they have to be deleted before it.
    m_selectListener = new PreviewChildSelectListener(m_childObjectLists, m_childObjectListCount);
    m_valueListener =
        new PreviewChildValueListener(m_childObjectLists, int(m_childObjectListCount));

    int num = 0, den = 0;
    if (!loupe) {
        m_previewControlPanel->GetScaleFactor(&num, &den);
    }
    m_filterNamePanel = new VUZUzazFilterNamePanel(this, -1, wxDefaultPosition, wxDefaultSize,
                                                   wxTAB_TRAVERSAL, "FilterNamePanel");
    m_filterNamePanel->SetFilterData(m_filterIDs, displayNames);

    wxString fileName, info;
    GetPictureTexts(&fileName, &info);
    m_preview = new Preview(this, ID_PREVIEW, num, den, m_previewControlPanel->GetPreviewMode(),
                            m_filterRecord, m_colourConverter, m_filterObject, nullptr, m_thumbnail,
                            m_filterThreadManager, m_childObjectLists, m_childObjectListCount,
                            wxDefaultPosition, wxSize(400, 400), true, zoom, true,
                            m_previewControlPanel->GetPreviewBG(), fileName, info);
    m_preview->DetermineAllowedScaleFactors();
    m_previewControlPanel->SetPreview(m_preview);
    m_previewControlPanel->SelectTool();
    // The application keeps a plain pointer to the preview, which the destructor resets before the
    // preview is deleted.
    if (auto* app = dynamic_cast<lumoAppPreview*>(wxTheApp)) {
        app->SetPreview(m_preview);
    }

    wxImage mid = MidSeparatorImage();
    wxImage none;
    m_midSeparator = new Separator(this, -1, Separator::StyleImage, wxVERTICAL, wxDefaultPosition,
                                   wxSize(mid.GetWidth(), -1), wxNullColour, mid, "separator");
    auto* horizontal =
        new Separator(this, -1, Separator::StyleImage, wxHORIZONTAL, wxDefaultPosition,
                      wxSize(-1, 1), wxColour(0, 0, 0, 255), none, "separator");

    // Extra width goes to the left column alone, as the right one is added with proportion 0. In
    // the right column the control panel takes the extra height, while the name strip and the view
    // panel keep theirs.
    auto* previewRow = new wxBoxSizer(wxHORIZONTAL);
    previewRow->Add(m_preview, 1, wxEXPAND);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(m_previewControlPanel, 0, wxEXPAND);
    left->Add(horizontal, 0, wxEXPAND);
    left->Add(previewRow, 1, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(m_filterNamePanel, 0, wxEXPAND);
    right->Add(m_controlPanel, 1, wxEXPAND);
    right->Add(m_viewFoldPanel, 0, wxEXPAND);
    right->Layout();
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->Add(left, 1, wxEXPAND);
    content->Add(m_midSeparator, 0, wxEXPAND);
    content->Add(right, 0, wxEXPAND);
    return content;
}

// Creates the navigator as well as the returned panel, though it does not put the navigator into
// it. CreateContent depends on that and adds m_navigator to the view panel.
FoldPanel* VUZUzazDialog::CreateControlPanel(wxWindow* parent, const wxString& name, bool) {
    auto* panel = new FoldPanel(parent, FoldPanelType(0), false);
    m_cpArea = new VUZUzazFilterControlPointArea(
        this, -1, m_selectedFilter, m_params, m_childObjectLists[0], GetEventHandler(),
        wxCommandEventHandler(VUZUzazDialog::OnDynamicEvent), &m_dynamicEventNames,
        "ControlPointArea");
    m_cpArea->SetMinSize(wxSize(240, -1));
    // The header takes the image over.
    panel->AddContent(wxString(), m_cpArea, false, 0, nullptr, new wxImage(NameStripShadowImage()),
                      true);
    m_navigator = new Navigator(
        this, -1, ID_NAVIGATOR, wxDefaultPosition, wxSize(100, 186), m_filterRecord,
        m_colourConverter, m_filterObject, m_thumbnail, m_filterThreadManager, name + ".View", this,
        wxCommandEventHandler(VUZUzazDialog::OnDynamicEvent), &m_dynamicEventNames, false);
    return panel;
}

Navigator* VUZUzazDialog::CreateView(wxWindow* parent, int width, FilterRecord* record,
                                     FilterObjectPreview* filterObject, const wxString& name) {
    m_navigator = new Navigator(
        parent, -1, ID_NAVIGATOR, wxDefaultPosition, wxSize(width, 186), record, m_colourConverter,
        filterObject, m_thumbnail, m_filterThreadManager, name, this,
        wxCommandEventHandler(VUZUzazDialog::OnDynamicEvent), &m_dynamicEventNames, false);
    return m_navigator;
}

void VUZUzazDialog::SortFilterIDs() {
    wxArrayString names;
    for (const wxString& id : m_filterIDs) {
        // Names are collected in the order of the IDs, so that entry i of both arrays means the
        // same filter when they are sorted together. The object lists are not affected, as they
        // are found by static index.
        names.Add(m_dllHandler->GetFilterName(id));
    }
    m_filterIDs = SortedByName(m_filterIDs, names);
}

void VUZUzazDialog::UpdateControlPointArea() {
    m_cpArea->UpdateListBoxData();
    m_cpArea->UpdateDetailsdisplay(wxString());
}

void VUZUzazDialog::InstallMenu() {
    auto* menu = new wxMenu;
    menu->Append(wxID_ABOUT, Text("@VUZUzaz.Menu.About"), wxString());
    menu->Append(wxID_HELP, Text("@VUZUzaz.Menu.Help"), wxString());
    auto* bar = new wxMenuBar;
    bar->Append(menu, wxGetStockLabel(wxID_HELP, wxSTOCK_WITH_MNEMONIC));
    // From here the frame owns the bar, and the bar owns the menu. That is why the destructor
    // leaves the bar out when it deletes the children.
    SetMenuBar(bar);
}

// Returns early without touching either text, so the caller should pass in empty strings. An ISO
// value of 0 counts as unknown and gives no text, and a fraction is cut off: 400.5 is shown as
// 400.
void VUZUzazDialog::GetPictureTexts(wxString* fileName, wxString* info) const {
    if (!m_filterRecord || !m_recordValid || !m_callbacks || !m_callbacks->getImageInfo) {
        return;
    }
    double iso = 0;
    wxString model;
    int width = 0, height = 0;
    m_callbacks->getImageInfo(fileName, &iso, &model, &width, &height);
    *info = PrepareFileInfo(iso != 0 ? wxString::Format("%d", int(iso)) : wxString(), model,
                            wxSize(width, height));
}

// Needs the button panel to exist. With one image or none the OK button gets its single-image
// label, and its last argument is false for a count of zero. With more images the previous and
// next buttons are shown, starting at the first image.
void VUZUzazDialog::CheckImages(int count) {
    m_imageCount = count;
    if (m_imageCount <= 1) {
        m_buttonPanel->UpdateButton("OK", Text("@VUZUzaz.DialogButtons.SingleOK.Label"),
                                    Text("@VUZUzaz.DialogButtons.OK.Tooltip"), m_imageCount > 0);
    }
    m_buttonPanel->ShowPrevNext(m_imageCount > 1);
    if (m_imageCount > 1) {
        wxString text = ImageNumberTextsFor(m_imageCount).display;
        // This is a plain text replacement and not a format call, so the text's "%c" simply
        // becomes "1".
        text.Replace("%c", "1");
        m_buttonPanel->UpdatePrevNext(false, true, text);
    }
}

void VUZUzazDialog::FailedImage(const wxString& path, int, bool) {
    // Keeps the file name only: "a/b.jpg" becomes "b.jpg", and a path without a slash is kept
    // whole.
    m_failedFiles.Add(path.AfterLast('/'));
}

void VUZUzazDialog::DoSetSize(int x, int y, int width, int height, int flags) {
    // With -1 for both sides no size is being requested, so nothing is raised to the minimum.
    if (width == -1 && height == -1) {
        if (flags & wxSIZE_ALLOW_MINUS_ONE) {
            return;
        }
        FrameBase::DoSetSize(x, y, width, height, flags);
    } else {
        // The sizer knows only the client area, so the width of the frame's borders is added. For
        // example, a minimum of 800 with 16 pixels of border gives 816.
        const wxSize minimum =
            GetSizer() ? GetSizer()->GetMinSize() + GetSize() - GetClientSize() : GetMinSize();
        const wxSize size = RaisedFrameSize(wxSize(width, height), minimum);
        FrameBase::DoSetSize(x, y, size.x, size.y, flags);
    }
    // The window can be sized before CreateContent has made the preview. Once it exists, its
    // allowed scale factors are worked out anew after each change.
    if (m_preview) {
        m_preview->DetermineAllowedScaleFactors();
    }
}

VUZUzazDialog::~VUZUzazDialog() {
    // No filter thread may still read the buffers, the filter or the record taken down below.
    if (m_filterThreadManager) {
        m_filterThreadManager->Stop();
    }
    if (auto* app = dynamic_cast<lumoAppPreview*>(wxTheApp)) {
        app->SetPreview(nullptr);
    }
    if (m_preview) {
        m_preview->RemoveNavigator();
    }
    // The windows that follow the lists, the thumbnail and the thread manager go first; the
    // menu bar stays with the frame.
    std::vector<wxWindow*> children;
    // The pointers are copied first, because deleting a child also removes it from GetChildren()
    // and would upset a loop running over that list.
    for (wxWindow* child : GetChildren()) {
        if (child != GetMenuBar()) {
            children.push_back(child);
        }
    }
    for (wxWindow* child : children) {
        delete child;
    }
    // Both were deleted with the children above, so the pointers are cleared to keep later code,
    // such as DoSetSize, from using them.
    m_preview = nullptr;
    m_navigator = nullptr;
    // The listeners were built on the array of lists, so they go before the lists do.
    delete m_valueListener;
    delete m_selectListener;
    for (unsigned long i = 0; i < m_childObjectListCount; ++i) {
        delete m_childObjectLists[i];
        m_childObjectLists[i] = nullptr;
    }
    delete[] m_childObjectLists;
    m_childObjectLists = nullptr;
    m_childObjectListCount = 0;
    m_positionList.Clear();
    // The thumbnail was given the colour converter, so the converter goes after it. The filter
    // object is not deleted here, since it was obtained from the handler and not created by this
    // window.
    delete m_thumbnail;
    delete m_filterThreadManager;
    delete m_colourConverter;
    m_filterIDs.Clear();
}

}  // namespace pellow
