// The window's images: arrival, loading, the check of the filter record, each image's own
// parameter set, switching, failures, and the save, cancel and close sequences.
#include <algorithm>

#include <wx/confbase.h>
#include <wx/tooltip.h>

#include "classic/host/PSDim.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/MessageDialog.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/preview/filtering/FilterThreadManager.h"
#include "classic/preview/filtering/Thumbnail.h"
#include "classic/preview/navigator/Navigator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/app/DezorazaLoadImageThread.h"
#include "plugin/keswick/app/DezorazaProgressBar.h"
#include "plugin/keswick/app/FinalProcessing.h"
#include "plugin/keswick/app/KSW3Product.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"
#include "plugin/keswick/host_dialog/QuickSaveSlotFile.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelOutputSharpening.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelRawPresharpening.h"

using namespace vuzuzaz;

namespace {

// Both timers are one-shot; this delay is used to start them again while the image data or the
// load is still unfinished.
constexpr int kRetryMs = 300;
constexpr int kFirstCheckMs = 500;

// The notification the window posts to itself, carrying an integer.
void Post(wxEvtHandler* handler, int id, int value) {
    wxCommandEvent event(wxEVT_COMMAND_ENTER, id);
    event.SetInt(value);
    // AddPendingEvent queues a copy, so this local event may go out of scope. The event has no
    // client data, which lets OnFiltered tell it from a finished preview buffer.
    handler->AddPendingEvent(event);
}

}  // namespace

// Adapts the window to a new number of images and loads the one to show. Coming from none, the
// listed images get the parameters now in force; on later growth the window moves to the first
// added image. Growing from 2 to 5 copies the set at index 1 to indexes 2, 3 and 4 and makes
// currentImage 2.
void VUZUzazDialog::CheckImages(int count) {
    const int oldCount = imageCount;
    imageCount = count;
    if (images) {
        if (oldCount < 1) {
            for (int i = 0; i < count && i < int(images->size()); ++i) {
                parameters->StoreParams(selectedFilter, &(*images)[size_t(i)]->parameters);
            }
        } else if (count > oldCount && oldCount - 1 < int(images->size())) {
            // The new images start from the set last stored for the image before them;
            // the current image's edits are stored below, after this copy.
            const ParamBlockBytes* source = &(*images)[size_t(oldCount - 1)]->parameters;
            for (int i = oldCount; i < count && i < int(images->size()); ++i) {
                DynamicParametersHostZUZ::CopyParams(selectedFilter, source,
                                                     &(*images)[size_t(i)]->parameters);
            }
        }
    }
    const SaveButtonState save = SaveButtonFor(count);
    buttonPanel->UpdateButton("OK", save.label, save.toolTip, false);
    buttonPanel->ShowPrevNext(count > 1);
    ShowImageNumber(1, false, true);
    // With no images the method must end here, since the limit further down would turn
    // currentImage into -1.
    if (count < 1) {
        InvalidateFilterRecord();
        return;
    }
    if (count > oldCount) {
        // The edits are stored under the old index before currentImage moves; oldCount is the
        // zero-based index of the first added image.
        StoreParamsAndClear(currentImage);
        currentImage = oldCount;
    }
    // After a drop in the count the index is pulled back to the last image: currentImage 4 with a
    // count of 2 becomes 1.
    currentImage = std::min(currentImage, count - 1);
    LoadImage();
}

// Collects the bare file names of a batch and posts one notification at the last failure, so
// OnImageFailed shows a single message. The posted reason is that of the last file. A path without
// a slash is kept whole.
void VUZUzazDialog::FailedImage(const wxString& path, int reason, bool last) {
    failedImages.Add(path.AfterLast('/'));
    if (last) {
        Post(GetEventHandler(), IdImageFailed, reason);
    }
}

// `current` counts from 1, while currentImage counts from 0, so callers add 1.
void VUZUzazDialog::ShowImageNumber(int current, bool enablePrevious, bool enableNext) {
    wxString text = Translation::GetString("@VUZUzaz.DialogButtons.ImageNrInfo");
    text.Replace("%t", wxString::Format("%d", imageCount));
    text.Replace("%c", wxString::Format("%d", current));
    buttonPanel->UpdatePrevNext(enablePrevious, enableNext, text);
}

// Starts loading currentImage in the background; OnImageLoaded finishes the work. At most one load
// runs at a time: a request that comes too early only sets reloadPending and is repeated later,
// using whatever currentImage is by then.
void VUZUzazDialog::LoadImage() {
    if (loadingImage) {
        reloadPending = true;
        return;
    }
    // A running filter still works on the present image, so the load waits. OnFiltered sees
    // reloadPending and calls this method again.
    if (threadManager->IsRunning()) {
        threadManager->Disable();
        reloadPending = true;
        return;
    }
    loadingImage = true;
    buttonPanel->EnableButton("OK", false);
    // The old image's record is declared invalid before the host is asked for the new one, so the
    // preview and navigator do not go on using it.
    InvalidateFilterRecord();
    ShowImageNumber(currentImage + 1, currentImage > 0, currentImage < imageCount - 1);
    if (!callbacks) {
        loadingImage = false;
        return;
    }
    callbacks->loadImage(currentImage, 0);
    auto* thread = new DezorazaLoadImageThread(callbacks, IdImageLoaded, GetEventHandler());
    // A thread that never ran does not delete itself, so it is deleted here. The notification is
    // then posted by hand, because without it loadingImage would stay true and later loads would
    // only be postponed.
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR) {
        delete thread;
        Post(GetEventHandler(), IdImageLoaded, 0);
    }
    loadingShown = callbacks->isLoading(nullptr, nullptr);
    preview->SetWorkingInfo(0, Translation::GetString("@VUZUzaz.ImageLoading.Message"));
    preview->SetWorking(loadingShown);
    if (loadingShown) {
        StartProgressTimer();
    }
}

void VUZUzazDialog::StartProgressTimer() {
    if (!progressTimer) {
        progressTimer = new wxTimer(this, IdProgressTimer);
    }
    progressTimer->StartOnce(kRetryMs);
}

// Puts the filter object, preview and navigator into the state of having no image. Clearing
// checkPending also drops a postponed check, which would otherwise be resumed by OnFiltered for
// the previous image.
void VUZUzazDialog::InvalidateFilterRecord() {
    imageValid = false;
    checkPending = false;
    ControlPointDefinition::SetMaxSize(0);
    filterObject->Reset();
    filterObject->SetImageSize(wxSize(0, 0));
    filterObject->SetFilterRect(wxRect());
    threadManager->Disable();
    preview->InvalidateFilterRecord();
    navigator->InvalidateFilterRecord();
}

// Takes over the image in the filter record once its data is there and no filter is running.
// Success shows only in imageValid, which callers test before they call LoadParamsAndInitialize.
// It does nothing for an image already valid, during a load or once saving has begun.
void VUZUzazDialog::CheckFilterRecord() {
    if (imageValid || checkPending || loadingImage || okPhase > 0 || !filterRecord) {
        return;
    }
    if (filterRecord->advanceState) {
        filterRecord->advanceState();
    }
    const wxSize size = PSDimGetImageSize(filterRecord);
    // An empty size means the image has not arrived yet. The check is repeated only if
    // validDataTimer exists, which is the case after OnActivate has created it.
    if (size.x <= 0 || size.y <= 0) {
        if (validDataTimer) {
            validDataTimer->StartOnce(kRetryMs);
        }
        return;
    }
    if (validDataTimer) {
        validDataTimer->Stop();
        delete validDataTimer;
        buttonPanel->EnableButton("OK", true);
        loadingShown = false;
        preview->SetWorking(false);
    }
    validDataTimer = nullptr;
    // The thumbnail and filter object must not be replaced while a filter runs. checkPending makes
    // OnFiltered repeat the check, and it has to clear the flag first, because the guard at the
    // top returns while it is set.
    if (threadManager->IsRunning()) {
        checkPending = true;
        return;
    }
    // When the analysis fails the parameters keep what they held.
    if (KSW3CurrentProduct().analysesImages) {
        StoreImageAnalysis(filterRecord, parameters);
    }
    // The resolution is a 16.16 fixed-point number, so the shift keeps the whole part: 19660800
    // becomes 300.
    parameters->SetIntParam("ImageResolutionX", long(filterRecord->imageHRes >> 16), false);
    parameters->SetIntParam("ImageResolutionY", long(filterRecord->imageVRes >> 16), false);
    GivePanelTheImageSize();
    const wxRect filterRect = PSDimGetFilterRect(filterRecord);
    // The limit is nine tenths of the longer side: a filter rectangle of 4000 by 3000 gives 3600.
    ControlPointDefinition::SetMaxSize(0.9 * std::max(filterRect.width, filterRect.height));
    filterObject->Reset();
    filterObject->SetImageSize(size);
    filterObject->SetFilterRect(filterRect);
    filterObject->SetBestSupportedMode(filterRecord->imageMode);
    const int mode = filterRecord->imageMode;
    // Modes 1 and 10 are treated as gray, all others as RGB.
    colourMode = mode == 1 || mode == 10 ? ColourModeGray : ColourModeRGB;
    previewControlPanel->UpdateColourMode(ColourMode(colourMode));
    Thumbnail* old = thumbnail;
    thumbnail = new Thumbnail(filterRecord, colourConverter, filterObject, 8, threadManager, false);
    threadManager->SetThumbnail(thumbnail);
    preview->SetFilter(filterObject, thumbnail);
    navigator->SetFilter(filterObject, thumbnail);
    // The old thumbnail is deleted only after the thread manager, preview and navigator have been
    // given the new one.
    delete old;
    imageValid = true;
    // Filtering is enabled last of the setup steps, when the filter object and thumbnail describe
    // the same image.
    threadManager->Enable(true);
    ShowPictureCaption();
    preview->RereadFilterRecord();
    navigator->RereadFilterRecord();
}

// Brings an image's own parameters into force, and on its first showing lays the product's start
// values over them. The order decides which value wins: stored set, product start values, start
// preset, raw panel. Control points are rebuilt after that, and ParamChange comes last so that it
// sees the final values.
void VUZUzazDialog::LoadParamsAndInitialize(int index) {
    if (!images || index < 0 || index >= int(images->size())) {
        return;
    }
    ImageParameters* image = (*images)[size_t(index)].get();
    // The flag is used up here, so a later return to this image loads its stored edits and does
    // not reset them.
    const bool fresh = image->needsInit;
    image->needsInit = false;
    if (!image->parameters.empty()) {
        parameters->LoadParams(&image->parameters, true);
    }
    if (fresh) {
        KSW3CurrentProduct().initParameters(static_cast<StandaloneFilterRecord*>(filterRecord),
                                            parameters);
        // The preset the window started with stays in force over the defaults.
        if (startPresetId > 0) {
            QuickSaveSlotFile(QuickSaveSlotPath(selectedFilter), selectedFilter)
                .Apply(startPresetId, *parameters);
        }
        // So do the raw pre-sharpening settings last used.
        if (rawPanel) {
            rawPanel->Init(true);
        }
    }
    RecreateControlPoints(false);
    if (fresh) {
        // The set loaded above may be a copy from another image, so the resolution is written
        // again from the current record.
        parameters->SetIntParam("ImageResolutionX", long(filterRecord->imageHRes >> 16), false);
        parameters->SetIntParam("ImageResolutionY", long(filterRecord->imageVRes >> 16), false);
    }
    GivePanelTheImageSize();
    ParamChange(true);
}

void VUZUzazDialog::GivePanelTheImageSize() {
    if (!outputPanel || !filterRecord) {
        return;
    }
    // The flag is up only during these panel calls, and must be lowered again before returning.
    settingPanelSizes = true;
    outputPanel->SetDefaultImageSize(PSDimGetImageSize(filterRecord));
    if (filterObject) {
        outputPanel->SetMaxPrintingSize(filterObject->GetMaxPrintingSize(-1), false);
    }
    settingPanelSizes = false;
}

// Storing comes first, while the control points still exist. An index outside the list stores
// nothing, but the points are removed all the same.
void VUZUzazDialog::StoreParamsAndClear(int index) {
    if (images && index >= 0 && index < int(images->size())) {
        parameters->StoreParams(wxString(), &(*images)[size_t(index)]->parameters);
    }
    DeleteControlPoints(selectedFilter, true, true);
}

void VUZUzazDialog::OnPrevImage(wxCommandEvent&) {
    if (switchingImage || currentImage <= 0) {
        return;
    }
    // Blocks further switching until the new image's parameters are loaded; otherwise the next
    // click would store the old parameters under the new index.
    switchingImage = true;
    StoreParamsAndClear(currentImage);
    --currentImage;
    LoadImage();
}

void VUZUzazDialog::OnNextImage(wxCommandEvent&) {
    // With 3 images the last index is 2, so there is no step forward from there.
    if (switchingImage || currentImage >= imageCount - 1) {
        return;
    }
    switchingImage = true;
    StoreParamsAndClear(currentImage);
    ++currentImage;
    LoadImage();
}

void VUZUzazDialog::OnImageLoaded(wxCommandEvent&) {
    loadingImage = false;
    // Another load was requested while this one ran, so its result is passed over and the load
    // starts again for the present currentImage.
    if (reloadPending) {
        reloadPending = false;
        LoadImage();
        return;
    }
    CheckFilterRecord();
    // The image may still lack data, or a running filter may have postponed the check. In the
    // second case OnFiltered loads the parameters.
    if (!imageValid) {
        return;
    }
    LoadParamsAndInitialize(currentImage);
    switchingImage = false;
    loadingShown = false;
    preview->SetWorking(false);
    buttonPanel->EnableButton("OK", true);
}

void VUZUzazDialog::OnImageFailed(wxCommandEvent& event) {
    if (failedImages.IsEmpty()) {
        return;
    }
    ShowErrorDialog(LoadFailureMessage(failedImages, event.GetInt()));
    failedImages.Clear();
}

// Receives both finished previews, with a buffer, and the window's own notifications, without one.
// It first resumes a postponed load or check, then drives closing through okPhase: 1 waits for the
// filter to stop, 2 starts the processing, 3 is processing under way and 4 closes the window.
void VUZUzazDialog::OnFiltered(wxCommandEvent& event) {
    auto* buffer = static_cast<PreviewBuffer*>(event.GetClientData());
    if (buffer) {
        threadManager->OnFiltered(buffer, dialogResult == 0);
        if (!threadManager->IsRunning()) {
            preview->SetWorking(loadingShown);
        }
    }
    if (reloadPending) {
        reloadPending = false;
        LoadImage();
        return;
    }
    if (!imageValid && checkPending) {
        checkPending = false;
        CheckFilterRecord();
        if (imageValid) {
            LoadParamsAndInitialize(currentImage);
            switchingImage = false;
        }
    }
    if (dialogResult == 0) {
        return;
    }
    wxMilliSleep(1);
    if (okPhase == 1) {
        if (!threadManager->IsRunning()) {
            okPhase = 2;
            Post(GetEventHandler(), IdFiltered, 2);
        }
        return;
    }
    if (okPhase == 2) {
        // Only the notification posted by phase 1 starts the processing; a late preview buffer
        // arriving in this phase does not.
        if (!buffer && event.GetInt() == 2) {
            ProcessImages();
        }
        return;
    }
    // Phase 0 with a result set means CancelDialog was called while a filter ran and left the
    // closing to this handler.
    if (okPhase == 0 || okPhase == 4) {
        Close(true);
    }
}

void VUZUzazDialog::OnOKBtnClicked(wxCommandEvent&) {
    if (dialogResult != 0 || loadingImage) {
        return;
    }
    wxConfigBase* config = wxConfigBase::Get(false);
    const long layer = config ? config->ReadLong("Layer", 1) : 1;
    bool brushDisabled = false;
    parameters->GetBoolParam("disable_brush", &brushDisabled);
    // A disabled brush forces a plain save; otherwise the "Layer" setting decides, and a missing
    // setting counts as 1, which saves to a layer.
    const int result = brushDisabled ? IdSave : layer != 0 ? IdSaveToLayer : IdSave;
    WriteConfig(false);
    // From here on CheckFilterRecord returns at once, and the posted event starts the sequence in
    // OnFiltered.
    okPhase = 1;
    dialogResult = result;
    DeleteTimers();
    Post(GetEventHandler(), IdFiltered, 1);
}

void VUZUzazDialog::ProcessImages() {
    if (okPhase > 2) {
        return;
    }
    okPhase = 3;
    if (images && currentImage < int(images->size())) {
        // The batch is handed the image list, so the edits of the image on screen must be stored
        // there first.
        parameters->StoreParams(wxString(), &(*images)[size_t(currentImage)]->parameters);
    }
    wxToolTip::Enable(false);
    modalOpen = true;
    {
        DezorazaProgressBar processing(this, callbacks, imageCount,
                                       static_cast<StandaloneFilterRecord*>(filterRecord),
                                       filterObject, parameters, images, nullptr, 0);
        processing.ShowModal();
    }
    modalOpen = false;
    wxToolTip::Enable(true);
    okPhase = 4;
    threadManager->Disable();
    // While the record is being restored, this makes LoadImage postpone itself and
    // CheckFilterRecord return.
    loadingImage = true;
    filterObject->Reset();
    filterObject->SetImageSize(PSDimGetImageSize(filterRecord));
    filterObject->SetFilterRect(PSDimGetFilterRect(filterRecord));
    if (callbacks) {
        callbacks->useCommonBufForInput();
        callbacks->preLoad();
    }
    loadingImage = false;
    Post(GetEventHandler(), IdFiltered, 0);
}

void VUZUzazDialog::OnCancelBtnClicked(wxCommandEvent&) {
    CancelDialog();
}

void VUZUzazDialog::CancelDialog() {
    if (dialogResult != 0) {
        return;
    }
    WriteConfig(true);
    // The window cannot close under a running filter, so only the result is noted and OnFiltered
    // closes it.
    if (threadManager->IsRunning()) {
        dialogResult = IdCancel;
        return;
    }
    DeleteTimers();
    Close(true);
}

void VUZUzazDialog::DeleteTimers() {
    // The loop goes over the addresses of the members so that they become null, which other
    // methods test before using a timer.
    for (wxTimer** timer : {&validDataTimer, &progressTimer}) {
        if (*timer) {
            (*timer)->Stop();
            delete *timer;
            *timer = nullptr;
        }
    }
}

void VUZUzazDialog::OnClose(wxCommandEvent&) {
    if (callbacks && imageCount > 0) {
        callbacks->closeFile(currentImage);
    }
}

void VUZUzazDialog::OnCloseApp(wxCloseEvent& event) {
    // While a modal window is open this window is not destroyed, and a close request that can be
    // refused is vetoed.
    if (!modalOpen) {
        Destroy();
    } else if (event.CanVeto()) {
        event.Veto();
    }
}

void VUZUzazDialog::OnActivate(wxActivateEvent& event) {
    event.Skip();
    if (!firstActivation) {
        return;
    }
    firstActivation = false;
    {
        // The activation may come while a modal window of the window's own is open: it stays
        // marked after the screens.
        const bool modalBefore = modalOpen;
        showDisclaimerIfNeeded();
        ShowPromoScreen();
        ShowInstrumentationScreen();
        modalOpen = modalBefore;
    }
    // The image may already be there at the first activation; if not, validDataTimer polls for it,
    // first after 500 ms and then every 300 ms.
    CheckFilterRecord();
    if (imageValid) {
        LoadParamsAndInitialize(currentImage);
        switchingImage = false;
    } else if (okPhase == 0 && imageCount > 0) {
        validDataTimer = new wxTimer(this, IdValidDataTimer);
        validDataTimer->StartOnce(kFirstCheckMs);
    }
    buttonPanel->EnableButton("OK", false);
    if (callbacks) {
        callbacks->enableImages(true);
    }
    loadingShown = imageCount > 0;
    preview->SetWorkingInfo(0, Translation::GetString("@VUZUzaz.ImageLoading.Message"));
    preview->SetWorking(loadingShown);
    if (loadingShown) {
        StartProgressTimer();
    }
}

void VUZUzazDialog::OnValidDataTest(wxTimerEvent&) {
    CheckFilterRecord();
    if (imageValid) {
        LoadParamsAndInitialize(currentImage);
        switchingImage = false;
    }
}

void VUZUzazDialog::OnProgressTimer(wxTimerEvent&) {
    double progress = 0;
    const bool loading = callbacks && callbacks->isLoading(&progress, nullptr);
    // A null timer means it has been deleted, so there is nothing to restart.
    if (!progressTimer) {
        return;
    }
    if (loading) {
        preview->SetWorkingProgress(progress);
        progressTimer->StartOnce(kRetryMs);
        return;
    }
    preview->SetWorkingProgress(1.0);
    progressTimer->Stop();
    delete progressTimer;
    progressTimer = nullptr;
}
