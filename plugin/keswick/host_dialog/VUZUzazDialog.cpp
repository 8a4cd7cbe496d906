/*
 * Builds the plug-in's main window and takes it down again. Create sets up the shared objects
 * first (colour converter, thumbnail, child list, thread manager), then the button bar and the
 * content, and finally the control points, keys and menu, because each stage uses pointers made by
 * the one before. CreateContent lays out the preview on the left and the filter controls and
 * navigator on the right, leaving the choice of filter panel to DialogVariant. Events from these
 * parts come back through the event table by id. The destructor stops the filter threads before it
 * frees what they share.
 */
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"

#include <algorithm>

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

#include "classic/controls/Separator.h"
#include "classic/host/PSDim.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/plugin/LumoApp.h"
#include "classic/preview/ImageMode.h"
#include "classic/preview/PreviewChildListeners.h"
#include "classic/preview/filtering/FilterThreadManager.h"
#include "classic/preview/filtering/Thumbnail.h"
#include "classic/preview/navigator/Navigator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/app/ColourConverterSimple.h"
#include "plugin/keswick/builds/KSW3BuildConstants.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"
#include "plugin/keswick/host_dialog/QuickSaveSlotFile.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogObjectUpdate.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogVariant.h"
#include "plugin/keswick/host_dialog/VUZUzazFilterNamePanel.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelOutputSharpening.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelRawPresharpening.h"
#include "plugin/keswick/sharpening_ui/definitions/SharpeningCPDefinitions.h"

const char VUZUzazProductCode[] = "KSW3";
const char VUZUzazVersionString[] = "3.1.21.10";

// clang-format off
wxBEGIN_EVENT_TABLE(VUZUzazDialog, FrameBase)
    EVT_BUTTON(vuzuzaz::IdSave, VUZUzazDialog::OnOKBtnClicked)
    EVT_BUTTON(vuzuzaz::IdCancel, VUZUzazDialog::OnCancelBtnClicked)
    EVT_MENU(wxID_CLOSE, VUZUzazDialog::OnClose)
    EVT_TIMER(vuzuzaz::IdProgressTimer, VUZUzazDialog::OnProgressTimer)
    EVT_COMMAND(vuzuzaz::IdImageFailed, wxEVT_COMMAND_ENTER, VUZUzazDialog::OnImageFailed)
    EVT_CLOSE(VUZUzazDialog::OnCloseApp)
    EVT_COMMAND(vuzuzaz::IdFiltered, wxEVT_COMMAND_ENTER, VUZUzazDialog::OnFiltered)
    EVT_ACTIVATE(VUZUzazDialog::OnActivate)
    EVT_TIMER(vuzuzaz::IdValidDataTimer, VUZUzazDialog::OnValidDataTest)
    EVT_BUTTON(vuzuzaz::IdPreviousImage, VUZUzazDialog::OnPrevImage)
    EVT_BUTTON(vuzuzaz::IdNextImage, VUZUzazDialog::OnNextImage)
    EVT_COMMAND(vuzuzaz::IdImageLoaded, wxEVT_COMMAND_ENTER, VUZUzazDialog::OnImageLoaded)
    EVT_COMMAND(vuzuzaz::IdPreview, wxEVT_COMMAND_ENTER, VUZUzazDialog::OnPreview)
    EVT_COMMAND(vuzuzaz::IdNavigator, wxEVT_COMMAND_ENTER, VUZUzazDialog::OnNavigator)
    EVT_COMMAND(vuzuzaz::IdPreviewControlPanel, wxEVT_COMMAND_ENTER, VUZUzazDialog::OnToolChanged)
    EVT_CHECKBOX(vuzuzaz::IdPreviewControlPanel, VUZUzazDialog::OnDynamicEvent)
    EVT_COMBOBOX(vuzuzaz::IdPreviewControlPanel, VUZUzazDialog::OnDynamicEvent)
    EVT_COMMAND(vuzuzaz::IdObjectUpdate, wxEVT_COMMAND_ENTER,
                VUZUzazDialog::OnPreviewChildObjectUpdate)
    EVT_BUTTON(vuzuzaz::IdSettings, VUZUzazDialog::OnPrefsBtnClicked)
    EVT_MENU(5022, VUZUzazDialog::OnPrefsBtnClicked)
    EVT_BUTTON(wxID_HELP, VUZUzazDialog::OnHelpBtnClicked)
    EVT_MENU(wxID_HELP, VUZUzazDialog::OnHelpBtnClicked)
    EVT_MENU(wxID_ABOUT, VUZUzazDialog::OnAboutBtnClicked)
    EVT_BUTTON(wxID_ABOUT, VUZUzazDialog::OnAboutBtnClicked)
    EVT_MENU_RANGE(1010, 1012, VUZUzazDialog::OnToolShortcut)
    EVT_MENU_RANGE(1005, 1008, VUZUzazDialog::OnZoom)
    EVT_MENU(1013, VUZUzazDialog::OnCommandKey)
    EVT_MENU(1014, VUZUzazDialog::OnCommandKey)
    EVT_MENU(vuzuzaz::IdAddPoint, VUZUzazDialog::OnCommandKey)
    EVT_MENU(5110, VUZUzazDialog::OnKeyEscape)
    EVT_MENU_RANGE(5107, 5109, VUZUzazDialog::OnKeyDelete)
    EVT_MENU_RANGE(5111, 5112, VUZUzazDialog::OnKeyAddOrEqual)
    EVT_MENU(5115, VUZUzazDialog::OnKeyAddOrEqual)
    EVT_MENU_RANGE(5113, 5114, VUZUzazDialog::OnKeySubstract)
    EVT_MENU(5116, VUZUzazDialog::OnKeySpace)
    EVT_MENU_RANGE(5117, 5118, VUZUzazDialog::OnKeyEnter)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {
    // The vertical line between the columns: two pixels, a dark and a lighter one.
    wxImage MidSeparatorImage() {
        wxImage image(2, 1);
        image.SetRGB(0, 0, 0x1d, 0x1d, 0x1d);
        image.SetRGB(1, 0, 0x45, 0x45, 0x45);
        return image;
    }

}  // namespace

VUZUzazDialog::VUZUzazDialog(wxWindow* parent, DynamicParametersHostZUZ* parameters,
                             FilterRecord* filterRecord, KSW3FilterObjectPreview* filterObject,
                             keswick::TileCache* tileCache, DialogCallbacks* callbacks,
                             int imageCount, ImageParametersList* images)
    : callbacks(callbacks), imageCount(imageCount), images(images) {
    // Create must run first: it sets selectedFilter, which the loop below uses to store the
    // starting parameters in each image's entry.
    Create(parent, parameters, filterRecord, filterObject, tileCache);
    // A null list is skipped, and the smaller of imageCount and the list's size ends the loop, so
    // a count of 5 with 3 entries stores 3 times.
    for (int i = 0; images && i < imageCount && i < int(images->size()); ++i) {
        parameters->StoreParams(selectedFilter, &(*images)[size_t(i)]->parameters);
    }
}

HostWindow* VUZUzazDialog::MakeHostWindow(const HostWindowContext& context) {
    auto* window =
        new VUZUzazDialog(nullptr, context.parameters, context.record, context.filter,
                          context.tileCache, context.callbacks, context.imageCount, context.images);
    window->Show();
    return window;
}

void VUZUzazDialog::Create(wxWindow*, DynamicParametersHostZUZ* parameters,
                           FilterRecord* filterRecord, KSW3FilterObjectPreview* filterObject,
                           keswick::TileCache* tileCache) {
    this->parameters = parameters;
    this->filterRecord = filterRecord;
    const wxSize imageSize = filterRecord ? PSDimGetImageSize(filterRecord) : wxSize();
    // Both sides must be positive; without a record the size is not, and CreateContent then leaves
    // the file name and picture information empty.
    imageValid = imageSize.x > 0 && imageSize.y > 0;
    const wxRect filterRect = filterRecord ? PSDimGetFilterRect(filterRecord) : wxRect();
    // The limit is nine tenths of the longer side of the filter rectangle: 3600 for 4000 x 3000.
    ControlPointDefinition::SetMaxSize(0.9 * std::max(filterRect.width, filterRect.height));

    // The id list has to be filled before the selected filter is looked up in it, and before the
    // child list below takes its first element.
    filterIds.Add(KSW3Build().FilterId());
    selectedFilter = vuzuzaz::SelectedFilterOf(parameters, filterIds);

    // The filter object and the tile cache are borrowed like the parameters and the record: the
    // destructor deletes none of them, so the caller must keep them alive as long as the dialog.
    // The converter and the thumbnail made next belong to the dialog.
    this->filterObject = filterObject;
    this->tileCache = tileCache;
    colourConverter = new ColourConverterSimple();
    thumbnail = new Thumbnail(filterRecord, colourConverter, filterObject, 8, nullptr, false);

    FrameBase::Create(wxNullBitmap, "Keswick 3", wxPoint(0, 0), wxSize(300, 200), 0);

    // The filter panels receive previewChildLists[0] while they are being built, so the array must
    // exist before CreateContent runs. The dialog listens to the list until the destructor removes
    // it again.
    previewChildListCount = 1;
    previewChildLists = new PreviewChildObjectList*[1];
    previewChildLists[0] = new PreviewChildObjectList(0, filterIds[0]);
    previewChildLists[0]->AddListener(this);
    colourMode = filterRecord ? PreviewColourModeOf(filterRecord->imageMode) : 0;

    // Thumbnail and manager need each other: the manager takes the thumbnail in its constructor,
    // and the thumbnail is given the manager afterwards. The event table routes IdFiltered to
    // OnFiltered.
    threadManager = new FilterThreadManager(vuzuzaz::IdFiltered, GetEventHandler(), thumbnail);
    thumbnail->SetFilterThreadManager(threadManager);

    // Without a parameter store this stays false and the brush is offered.
    bool brushDisabled = false;
    if (parameters) {
        parameters->GetBoolParam("disable_brush", &brushDisabled);
    }
    CreateButtonBar(!brushDisabled);

    wxSizer* content = CreateContent("QBY_3_0");
    // The navigator is created before the preview, so the two can only be joined here, once
    // CreateContent has made both.
    if (preview && navigator) {
        navigator->SetPreview(preview);
        preview->SetNavigator(navigator);
    }

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->SetMinSize(640, 480);
    top->Add(content, 1, wxEXPAND);
    top->Add(buttonPanel, 0, wxEXPAND);
    SetSizer(top);
    wxToolTip::Enable(true);
    wxToolTip::SetDelay(500);
    int x = 0, y = 0, width = 0, height = 0;
    ReadPosition(wxConfigBase::Get(false), wxString(), top->GetMinSize(), 0.8, 0.8, &x, &y, &width,
                 &height);
    // This goes through DoSetSize below, which takes its minimum from the sizer. SetSizer
    // therefore has to come first, or the 640 x 480 set on it would not count.
    SetSize(x, y, width, height, wxSIZE_AUTO);

    // The list owns its elements from here on, so the Clear in the destructor also frees them.
    deletedPositions.DeleteContents(true);
    filterNamePanel->SetFilterID(selectedFilter);
    controlPanel->UpdateVirtualSize();
    if (!thumbnail->GetIndicatorBuffer()) {
        thumbnail->GetFilteredBuffer();
    }

    // These keys are the type names that GetDefinition accepts. The destructor releases both
    // definitions again.
    cpDefinitions["selection"] = GetSelectionCPDefinition();
    cpDefinitions["sharpening"] = GetSharpeningCPDefinition();
    RecreateControlPoints(true);

    InstallKeysAndMenu();
    // The variant is installed last and so finds the preview, panels, control points and menu in
    // place.
    DialogVariant().Install(*this);
}

void VUZUzazDialog::CreateButtonBar(bool brushEnabled) {
    auto items = vuzuzaz::ButtonBarItems(imageCount, brushEnabled);
    DialogButtonPanelItemList list;
    for (const auto& item : items) {
        // The list only borrows these pointers; items owns the objects and must live until the
        // panel has been built from them.
        list[int(item->type)] = item.get();
    }
    buttonPanel = new DialogButtonPanel(this, &list, 0);
    const vuzuzaz::SaveButtonState save = vuzuzaz::SaveButtonFor(imageCount);
    // For several images the button keeps what its item gave it; the label, tooltip and enabled
    // state from SaveButtonFor apply to one image or none.
    if (imageCount <= 1) {
        buttonPanel->UpdateButton("OK", save.label, save.toolTip, save.enabled);
    }
    buttonPanel->ShowPrevNext(save.showPrevNext);
    if (save.showPrevNext) {
        buttonPanel->UpdatePrevNext(false, true, save.imageNumberText);
    }
}

wxSizer* VUZUzazDialog::CreateContent(const wxString& group) {
    // This panel comes first because the zoom mode, scale factor, preview mode and background used
    // further down are read from it.
    previewControlPanel = new PreviewControlPanel(
        this, vuzuzaz::IdPreviewControlPanel, wxDefaultPosition, wxDefaultSize, wxString(),
        ColourMode(colourMode), PreviewControlPanel::ViewButtonStyle(1), false,
        PreviewControlPanel::ChannelModeType(DialogVariant().ChannelModeType()), true, true, -1,
        wxString(), wxString(), false, false);
    // The names run parallel to filterIds, one for each id, as SetFilterData takes the two arrays
    // together.
    wxArrayString displayNames;
    for (size_t i = 0; i < filterIds.GetCount(); ++i) {
        displayNames.Add("Raw Presharpening");
    }
    // This call also creates the navigator, which viewFoldPanel takes in below, so it cannot move
    // behind that.
    controlPanel = CreateControlPanel(this, group + ".Ctrl");
    DialogVariant().ControlPanelCreated(*this);
    RelayoutFilterPanel();
    controlPanel->UpdateVirtualSize();

    const Preview::PreviewZoom zoom = previewControlPanel->GetZoomMode();
    // Fitting the image into the window turns the navigator into a loupe; the title, the
    // navigator's mode and the scale factor below all follow from this one flag.
    const bool loupe = zoom == Preview::ZOOM_FIT;
    viewFoldPanel = new FoldPanel(this, FoldPanelType(0), true);
    viewFoldPanel->AddContent(
        Translation::GetString(loupe ? "@VUZUzaz.CtrlPanel.View.Loupe.Title"
                                     : "@VUZUzaz.CtrlPanel.View.Navigator.Title"),
        navigator, true, 7, nullptr, nullptr, false);
    // Get(false) does not create a configuration when none exists, so the pointer can be null; the
    // panel then starts in the same state as with a missing "ShowLoupe" entry.
    wxConfigBase* config = wxConfigBase::Get(false);
    viewFoldPanel->SetState(!config || config->ReadBool("ShowLoupe", true));
    navigator->SetMode(loupe, false);
    previewControlPanel->EnableInking(true);

    // In loupe mode both stay 0, and the preview is created with 0/0, a pair that also heads the
    // scale factor list below.
    int num = 0, den = 0;
    if (!loupe) {
        previewControlPanel->GetScaleFactor(&num, &den);
    }
    for (auto pair : {std::make_pair(0, 0), std::make_pair(1, 1), std::make_pair(3, 1)}) {
        // The array stores bare pointers and does not free them; the destructor casts each back to
        // int* and uses delete[], so anything added here must also be an int array from new[].
        scaleFactors.Add(new int[2]{pair.first, pair.second});
    }

    filterNamePanel = new VUZUzazFilterNamePanel(this, -1, wxDefaultPosition, wxDefaultSize,
                                                 wxTAB_TRAVERSAL, "FilterNamePanel");
    filterNamePanel->SetFilterData(filterIds, displayNames);

    wxString fileName, fileInfo;
    if (imageValid) {
        GetPictureInformation(&fileName, nullptr, nullptr, nullptr);
        fileInfo = DialogVariant().PictureInfo(*this);
    }
    preview = new Preview(this, vuzuzaz::IdPreview, num, den, previewControlPanel->GetPreviewMode(),
                          filterRecord, colourConverter, filterObject, nullptr, thumbnail,
                          threadManager, previewChildLists, previewChildListCount,
                          wxDefaultPosition, wxSize(400, 400), true, zoom, true,
                          previewControlPanel->GetPreviewBG(), &scaleFactors, fileName, fileInfo);
    preview->SetZoomScaledCaption(
        Translation::GetString("@VUZUzaz.PreviewControlPanel.PrintImpressionCheckbox.Label"));
    // The control panel was built before the preview existed and only now learns of it.
    previewControlPanel->SetPreview(preview);
    previewControlPanel->SelectTool();
    // The application keeps this pointer, so the destructor sets it back to null. With another
    // application class the cast gives null and the step is skipped.
    if (auto* app = dynamic_cast<lumoAppPreview*>(wxTheApp)) {
        app->SetPreview(preview);
    }

    wxImage mid = MidSeparatorImage();
    auto* vertical =
        new Separator(this, wxID_ANY, Separator::StyleImage, wxVERTICAL, wxDefaultPosition,
                      wxSize(mid.GetWidth(), -1), wxNullColour, mid);
    wxImage none;
    auto* horizontal = new Separator(this, wxID_ANY, Separator::StyleImage, wxHORIZONTAL,
                                     wxDefaultPosition, wxSize(-1, 1), *wxBLACK, none);

    // Proportion 1 marks what grows with the window. The left column takes all extra width and the
    // right one keeps its own; in height the preview row and the control panel grow, while the
    // bars above and below them stay fixed.
    auto* previewRow = new wxBoxSizer(wxHORIZONTAL);
    previewRow->Add(preview, 1, wxEXPAND);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(previewControlPanel, 0, wxEXPAND);
    left->Add(horizontal, 0, wxEXPAND);
    left->Add(previewRow, 1, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(filterNamePanel, 0, wxEXPAND);
    right->Add(controlPanel, 1, wxEXPAND);
    right->Add(viewFoldPanel, 0, wxEXPAND);
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->Add(left, 1, wxEXPAND);
    content->Add(vertical, 0, wxEXPAND);
    content->Add(right, 0, wxEXPAND);
    return content;
}

// Returns the fold panel with the variant's filter panel in it, and sets navigator on the side.
// The navigator gets the same parent but is not added to this panel; CreateContent places it in
// viewFoldPanel.
FoldPanel* VUZUzazDialog::CreateControlPanel(wxWindow* parent, const wxString& prefix) {
    auto* panel = new FoldPanel(parent, FoldPanelType(0), false);
    wxWindow* filterPanel = DialogVariant().CreateFilterPanel(*this, parent);
    // The minimum width depends on the interface language; -1 leaves the height open.
    filterPanel->SetMinSize(wxSize(DialogVariant().PanelMinWidth(Translation::GetLanguage()), -1));
    panel->AddContent(wxString(), filterPanel, false, 0, nullptr, nullptr, false);
    navigator = new Navigator(
        parent, vuzuzaz::IdNavigator, vuzuzaz::IdPreview, wxDefaultPosition, wxSize(100, 186),
        filterRecord, colourConverter, filterObject, thumbnail, threadManager, prefix + ".View",
        this, wxCommandEventHandler(VUZUzazDialog::OnDynamicEvent), &controlIdNames, false);
    return panel;
}

wxWindow* VUZUzazDialog::CreateOutputSharpeningPanel(wxWindow* parent) {
    // Without a filter object the size is 0, and the panel is still built.
    const float maxPrintingSize = filterObject ? filterObject->GetMaxPrintingSize(-1) : 0.0f;
    outputPanel = new KSW3FilterPanelOutputSharpening(
        parent, -1, filterRecord ? PSDimGetImageSize(filterRecord) : wxSize(0, 0), selectedFilter,
        parameters, previewChildLists[0], this,
        wxCommandEventHandler(VUZUzazDialog::OnDynamicEvent), &controlIdNames,
        "FilterAreaOutputKsw", maxPrintingSize);
    outputPanel->SetMaxPrintingSize(maxPrintingSize, true);
    outputPanel->SetDefaultImageSizes();
    // The inner fold panel is remembered so that RelayoutFilterPanel can reach it whichever of the
    // two filter panels was made.
    filterFoldPanel = outputPanel->GetFoldPanel();
    return outputPanel;
}

// Counterpart of CreateOutputSharpeningPanel for the other filter panel: it shares the child list,
// the event handler and filterFoldPanel, but needs neither image nor printing size.
wxWindow* VUZUzazDialog::CreateRawPresharpeningPanel(wxWindow* parent) {
    rawPanel = new KSW3FilterPanelRawPresharpening(
        parent, -1, selectedFilter, parameters, previewChildLists[0], this,
        wxCommandEventHandler(VUZUzazDialog::OnDynamicEvent), &controlIdNames,
        "FilterAreaRawPreshp");
    filterFoldPanel = rawPanel->GetFoldPanel();
    return rawPanel;
}

void VUZUzazDialog::RelayoutFilterPanel() {
    // The pointer is set by the two panel builders above; until one of them has run there is
    // nothing to lay out.
    if (filterFoldPanel) {
        filterFoldPanel->DoChangeState();
    }
}

void VUZUzazDialog::InstallKeysAndMenu() {
    std::vector<wxAcceleratorEntry> entries = vuzuzaz::AcceleratorEntries();
    // The table copies the entries, so the local vector may go away afterwards. The keys arrive as
    // menu commands, which the EVT_MENU lines of the event table pick up by id.
    SetAcceleratorTable(wxAcceleratorTable(int(entries.size()), entries.data()));
    auto* help = new wxMenu;
    help->Append(wxID_ABOUT, Translation::GetString("@VUZUzaz.Menu.About"), wxString());
    help->Append(wxID_HELP, Translation::GetString("@VUZUzaz.Menu.Help"), wxString());
    auto* bar = new wxMenuBar;
    bar->Append(help, "&Help");
    // The frame takes over the menu bar, and the bar the menu, so neither is deleted in the
    // destructor.
    SetMenuBar(bar);
}

bool VUZUzazDialog::IsPreviewFiltering() const {
    // Also answers false while there is no thread manager.
    return threadManager && threadManager->IsRunning();
}

ControlPointDefinition* VUZUzazDialog::GetDefinition(const wxString& type) const {
    // An unknown type gives null, so callers have to check the result.
    const auto it = cpDefinitions.find(type);
    return it == cpDefinitions.end() ? nullptr : it->second;
}

void VUZUzazDialog::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    // A call that carries no size must not be raised to the minimum: it is either dropped or
    // handed on unchanged, depending on the flag.
    if (width == -1 && height == -1) {
        if (sizeFlags & wxSIZE_ALLOW_MINUS_ONE) {
            return;
        }
        FrameBase::DoSetSize(x, y, width, height, sizeFlags);
        return;
    }
    // While the frame is being created there is no sizer yet, and the window's own minimum is used
    // instead.
    const wxSize minimum = GetSizer() ? GetSizer()->GetMinSize() : GetMinSize();
    // The sizer's minimum counts the client area, but width and height are those of the whole
    // window. Both current sizes are passed so that the border can be allowed for: a window of 800
    // x 628 with a client area of 800 x 600 has 28 pixels of frame in its height.
    const wxSize raised =
        vuzuzaz::RaisedSize(wxSize(width, height), GetSize(), GetClientSize(), minimum);
    FrameBase::DoSetSize(x, y, raised.x, raised.y, sizeFlags);
}

VUZUzazDialog::~VUZUzazDialog() {
    // No filter thread may still read the buffers, the filter or the record taken down below.
    if (threadManager) {
        threadManager->Stop();
    }
    DeleteTimers();
    // The application outlives the dialog and must not keep a pointer to its preview.
    if (auto* app = dynamic_cast<lumoAppPreview*>(wxTheApp)) {
        app->SetPreview(nullptr);
    }
    for (size_t i = 0; i < scaleFactors.GetCount(); ++i) {
        delete[] static_cast<int*>(scaleFactors[i]);
    }
    scaleFactors.Clear();
    // The child windows still exist here and are destroyed later by the base class, so the link
    // made in Create is cut before one of them goes.
    if (preview) {
        preview->SetNavigator(nullptr);
    }
    for (unsigned long i = 0; i < previewChildListCount; ++i) {
        // The dialog signs off before the list is deleted, so the list cannot call back into a
        // half-destroyed window.
        previewChildLists[i]->DeleteListener(this);
        delete previewChildLists[i];
    }
    delete[] previewChildLists;
    previewChildLists = nullptr;
    previewChildListCount = 0;
    deletedPositions.Clear();
    // The thumbnail was built with the converter and goes before it. The threads that used these
    // objects were stopped at the top.
    delete thumbnail;
    delete threadManager;
    delete colourConverter;
    filterIds.Clear();
    ReleaseSelectionCPDefinition();
    ReleaseSharpeningCPDefinition();
}
