/*
 * Takes the host's selector calls and turns them into one filter run, with the record, data handle
 * and result pointer of the current call kept in globals that the steps share. Parameters and
 * Prepare create or reopen the handles and fill the parameter set; Start reads the showDialog
 * flag, runs the dialog or the batch set-up, and renders within that same call. Finish then writes
 * the script parameters. *gResult carries errors between the steps of a call, and work on gData or
 * gParameters belongs between lockHandles and unlockHandles.
 */
#include "plugin/rinmoor/bundle/PluginMain.h"

#include <string>

#include <wx/confbase.h>

#include "classic/host/PSDim.h"
#include "classic/params/DynamicParametersExt.h"
#include "classic/params/ParamWriter.h"
#include "classic/plugin/FilterRender.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/rinmoor/bundle/HostHandles.h"
#include "plugin/rinmoor/bundle/NoiseParameters.h"
#include "plugin/rinmoor/bundle/Preferences.h"
#include "plugin/rinmoor/bundle/RunModes.h"
#include "plugin/rinmoor/bundle/Statistics.h"
#include "plugin/rinmoor/bundle/Warning.h"
#include "plugin/rinmoor/filter/Rinmoor2Filter.h"

FilterRecord* gFilterRecord = nullptr;
intptr_t* gDataHandle = nullptr;
int16* gResult = nullptr;
_Data* gData = nullptr;
DynamicParametersExt* gParameters = nullptr;
// Owned by doStart, which creates it once the engine library is open and deletes it before that
// library is closed; null outside that span.
FilterObjectPreview* gObjFilter = nullptr;

namespace {

constexpr long kParameterBlockSize = 2048;
const char kDamagedParameters[] =
    "the stored parameters could not be read; the default settings are used";

// In the host's filter protocol, empty rectangles mean that no more pixels are wanted. Leaving one
// non-empty after Start would make the host call Continue.
void EmptyRequests() {
    const wxRect none(0, 0, 0, 0);
    PSDimSetOutRect(gFilterRecord, none);
    PSDimSetInRect(gFilterRecord, none);
    PSDimSetMaskRect(gFilterRecord, none);
}

// Replaces the host's descriptor with one that records only an applied run.
void WriteAppliedOnly() {
    PIDescriptorParameters* descriptor = gFilterRecord->descriptorParameters;
    if (!descriptor || !descriptor->writeDescriptorProcs) {
        return;
    }
    ParamWriter writer(descriptor->writeDescriptorProcs, gFilterRecord->handleProcs);
    writer.openDescriptor();
    writer.writeIntParam(long(0x64526573), kResultApply);
    if (descriptor->descriptor) {
        gFilterRecord->handleProcs->disposeProc(descriptor->descriptor);
    }
    descriptor->descriptor = writer.closeDescriptor();
}

bool BoolParam(const char* name) {
    bool value = false;
    return gParameters && gParameters->GetBoolParam(name, &value) && value;
}

// Fills the set on the first road, or when the host's parameter block turned
// out to hold none of it (a damaged block), saying so.
void FillParameters(bool created) {
    if (!gParameters) {
        return;
    }
    // A handle made in this call skips the test, so a first run gives no warning. An existing
    // block that fails it is initialised as if it were new.
    if (!created && !holdsParameterSet(gParameters)) {
        WarnUser(kDamagedParameters);
        created = true;
    }
    initParameters(created, gFilterRecord, gParameters);
}

void Render() {
    wxConfigBase* preferences = wxConfigBase::Get(false);
    const wxSize tile = GetFilterTileSize(preferences);
    // A zero tile still goes to doFilter; this block just looks for the cause to report. A value
    // of 32768 warns and 32767 does not, and when both keys are too large there are two warnings.
    if (tile == wxSize(0, 0) && preferences) {
        for (const char* key : {"FilterTileWidth", "FilterTileHeight"}) {
            const long value = preferences->ReadLong(key, 0);
            if (value > 32767) {
                WarnUser(std::string("the tile preference ") + key + " " + std::to_string(value) +
                         " is above 32767, the largest tile the host can be asked for; nothing "
                         "was filtered");
            }
        }
    }
    doFilter(gFilterRecord, gObjFilter, tile, gResult);
}

// Steps 10 to 13 of Start: the layer check, the dialog or the batch set-up,
// and the render when the result asks for it.
void RunFilter(const wxString& installDir) {
    bool layerUnavailable = BoolParam("stntool_error");
    const PIDescriptorParameters* descriptor = gFilterRecord->descriptorParameters;
    // A layer or brush result needs a descriptor, Photoshop as the host and alternate layouts.
    // Without one of them the brush is disabled in the parameters before the dialog is given them.
    if (!descriptor || uint32(gFilterRecord->hostSig) != kPhotoshopSignature ||
        !gFilterRecord->supportsAlternateLayouts) {
        layerUnavailable = true;
        gParameters->SetBoolParam("disable_brush", true, false);
    }
    int result;
    bool warn;
    if (gData->showDialog) {
        result = doFilterDialog(nullptr);
        gData->dialogResult = result;
        warn = layerUnavailable && (result == kResultBrush || result == kResultLayer);
    } else {
        result = initBatch(nullptr, installDir);
        warn = layerUnavailable;
    }
    if (warn) {
        showWarningDialog(nullptr,
                          Translation::GetString("@Rinmoor2.WarningsErrors.ErrorCreateLayer"),
                          "ShowErrorCreateLayer");
        gData->dialogResult = kResultApply;
        gData->showDialog = 0;
        Render();
        return;
    }
    // Cleared so that a later Start without a Parameters call before it takes the batch road;
    // doParameters sets it again.
    gData->showDialog = 0;
    if (result == kResultApply) {
        Render();
    } else if (result == kResultBrush || result == kResultLayer) {
        // A brush or layer choice made in the dialog ends the call here without rendering and with
        // *gResult as it was; a scripted run renders at once.
        if (gData->scriptedResult) {
            Render();
        }
    } else {
        *gResult = userCanceledErr;
    }
}

}  // namespace

void PluginMain(short selector, FilterRecord* record, intptr_t* data, int16* result) {
    gFilterRecord = record;
    gDataHandle = data;
    gResult = result;
    switch (static_cast<unsigned short>(selector)) {
        case filterSelectorAbout:
            doAbout();
            break;
        case filterSelectorParameters:
            doParameters();
            break;
        case filterSelectorPrepare:
            doPrepare();
            break;
        case filterSelectorStart:
            doStart();
            break;
        case filterSelectorContinue:
            doContinue();
            break;
        case filterSelectorFinish:
            doFinish();
            break;
        default:
            *gResult = filterBadParameters;
            break;
    }
}

void doAbout() {
    // The about screen comes with the control set; the call sets up and
    // releases what it would use.
    const wxString installDir = getInstallDir();
    initConfig();
    initLocalization(installDir);
    cleanLocalization();
    cleanConfig();
}

namespace {

// Creates the data handle when the host holds none, then locks both handles,
// fills the parameter set and resets the record. True when the handle was made.
bool OpenAndReset() {
    bool created = false;
    if (!*gDataHandle) {
        createDataHandle();
        created = true;
    }
    if (*gResult == noErr) {
        lockHandles();
        FillParameters(created);
        initData();
    }
    return created;
}

}  // namespace

void doParameters() {
    OpenAndReset();
    if (*gResult == noErr && gData) {
        // The host sends Parameters when the user is to choose settings, so this is where the next
        // Start is told to open the dialog.
        gData->showDialog = 1;
    }
    unlockHandles();
}

void doPrepare() {
    bool created = false;
    // With both handles left from an earlier run the stored settings are kept, and the set is
    // filled again just when the block holds none. If either is missing, OpenAndReset does the
    // full set-up.
    if (gFilterRecord->parameters && *gDataHandle) {
        lockHandles();
        if (gParameters && !holdsParameterSet(gParameters)) {
            // Passing false makes FillParameters repeat the test and warn; its change to created
            // stays local, so initDataAndParameters2 below still gets false.
            FillParameters(false);
        }
    } else {
        created = OpenAndReset();
    }
    if (*gResult == noErr) {
        initDataAndParameters2(created, false);
    }
    gFilterRecord->bufferSpace = 0;
    unlockHandles();
}

void doStart() {
    const std::shared_ptr<void> sender = BeginStatistics();
    PSDimMarkUseBigDocumentStruct(gFilterRecord, true);
    CountFilterRun();
    // A replayed script with kResultApplied is answered without filtering: its descriptor is
    // rewritten, and the call ends as cancelled before preferences, texts or engine are opened.
    if (*gDataHandle) {
        const auto* peek = reinterpret_cast<const _Data*>(
            gFilterRecord->handleProcs->lockProc(reinterpret_cast<Handle>(*gDataHandle), false));
        const bool replayedApplied =
            peek && peek->scriptedResult && peek->dialogResult == kResultApplied;
        if (peek) {
            gFilterRecord->handleProcs->unlockProc(reinterpret_cast<Handle>(*gDataHandle));
        }
        if (replayedApplied) {
            WriteAppliedOnly();
            auto* data = reinterpret_cast<_Data*>(gFilterRecord->handleProcs->lockProc(
                reinterpret_cast<Handle>(*gDataHandle), false));
            // With kResultApply stored, the test above fails next time, so a later Start on the
            // same data does a full run.
            data->dialogResult = kResultApply;
            gFilterRecord->handleProcs->unlockProc(reinterpret_cast<Handle>(*gDataHandle));
            *gResult = userCanceledErr;
            EmptyRequests();
            return;
        }
    }
    lockHandles();
    const wxString installDir = getInstallDir();
    initConfig();
    initLocalization(installDir);
    const wxSize imageSize = PSDimGetImageSize(gFilterRecord);
    const wxRect filterRect = PSDimGetFilterRect(gFilterRecord);
    const bool engineOpen = rinmoor2_openLibrary() == LB_ERROR_NONE;
    if (!engineOpen) {
        *gResult = filterBadParameters;
    } else {
        gObjFilter =
            new Rinmoor2Filter(gParameters, imageSize, filterRect, gFilterRecord->imageMode);
    }
    if (*gResult == noErr && gData) {
        RunFilter(installDir);
    } else {
        if (gData) {
            gData->dialogResult = kResultCancel;
            gData->showDialog = 0;
        }
        *gResult = userCanceledErr;
    }
    if (*gResult == noErr || *gResult == userCanceledErr) {
        EmptyRequests();
    }
    delete gObjFilter;
    gObjFilter = nullptr;
    cleanLocalization();
    cleanConfig();
    rinmoor2_closeLibrary();
    if (*gResult == userCanceledErr && gParameters) {
        gParameters->Init(nullptr, nullptr, kParameterBlockSize);
    }
    unlockHandles();
}

// The pixels are processed inside Start, so nothing is left to do if the host does call this; the
// empty rectangles end its loop.
void doContinue() {
    EmptyRequests();
}

void doFinish() {
    lockHandles();
    WriteScriptParameters(gData);
    unlockHandles();
}
