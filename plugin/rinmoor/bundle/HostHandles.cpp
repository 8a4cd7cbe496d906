/*
 * Keeps the plug-in's state in host memory between selector calls and exchanges it with the
 * scripting descriptor. createDataHandle makes the cleared record, lockHandles exposes it as gData
 * and opens the parameter store beside it, and unlockHandles ends both. While they are open, a
 * played descriptor can be read into record and store, and a new one written from them. Everything
 * goes through the globals, so the host record, data word and result pointer must be set first.
 */
#include "plugin/rinmoor/bundle/HostHandles.h"

#include <cstring>

#include "classic/params/DynamicParametersExt.h"
#include "classic/params/ParamWriter.h"
#include "plugin/rinmoor/bundle/Warning.h"

namespace {

constexpr long kParameterBlockSize = 2048;
constexpr DescriptorKeyID kKeyResult = 0x64526573;   // 'dRes'
constexpr DescriptorKeyID kKeyProfile = 0x41754C64;  // 'AuLd'

void WarnProfileNotInteger() {
    WarnUser(
        "the recorded profile choice (AuLd) is not an integer; it is taken as 0 (no "
        "profile)");
}

Handle DataHandle() {
    return reinterpret_cast<Handle>(*gDataHandle);
}

// Maps a played request code into the record.
void ReadResult(int32 value) {
    // Codes 1 to 4 index this table from 0: 1 asks for the brush, 2 and 3 for the layer, 4 for the
    // applied form. Code 3 differs from 2 only by the flag set below. Other values are stored
    // unchanged and do not count as scripted.
    static const int32_t kRequested[] = {kResultBrush, kResultLayer, kResultLayer, kResultApplied};
    if (value >= 1 && value <= 4) {
        gData->scriptedResult = 1;
        gData->dialogResult = kRequested[value - 1];
        if (value == 3 && gParameters) {
            gParameters->SetBoolParam("stntool_error", true, false);
        }
        return;
    }
    gData->scriptedResult = 0;
    gData->dialogResult = value;
}

}  // namespace

void createDataHandle() {
    Handle handle = gFilterRecord->handleProcs->newProc(sizeof(_Data));
    if (!handle) {
        *gResult = memFullErr;
        return;
    }
    // A new handle holds whatever the host gives; the record starts cleared.
    if (Ptr record = gFilterRecord->handleProcs->lockProc(handle, false)) {
        std::memset(record, 0, sizeof(_Data));
        gFilterRecord->handleProcs->unlockProc(handle);
    }
    *gDataHandle = reinterpret_cast<intptr_t>(handle);
}

void lockHandles() {
    // The store is created before the checks, so it exists even when this function reports an
    // error; unlockHandles is still needed then to delete it.
    gParameters = new DynamicParametersExt(reinterpret_cast<char***>(&gFilterRecord->parameters),
                                           gFilterRecord->handleProcs, kParameterBlockSize);
    gData = nullptr;
    if (!gFilterRecord->parameters || !*gDataHandle) {
        *gResult = filterBadParameters;
        return;
    }
    gData = reinterpret_cast<_Data*>(gFilterRecord->handleProcs->lockProc(DataHandle(), true));
    if (!gData) {
        *gResult = memFullErr;
    }
}

void unlockHandles() {
    if (gData) {
        gFilterRecord->handleProcs->unlockProc(DataHandle());
        gData = nullptr;
    }
    delete gParameters;
    gParameters = nullptr;
}

void initData() {
    if (gData) {
        gData->dialogResult = 0;
        gData->profileMode = 0;
    }
}

void initDataAndParameters2(bool created, bool showDialog) {
    if (!gData) {
        return;
    }
    // A run with a dialog leaves here, with the descriptor neither read nor disposed of.
    if (showDialog) {
        gData->showDialog = 1;
        return;
    }
    // Only a new record has the flag cleared; an existing one keeps the value of the call before.
    if (created) {
        gData->showDialog = 0;
    }
    gData->scriptedResult = 0;
    gData->profileMode = 0;
    PIDescriptorParameters* descriptor = gFilterRecord->descriptorParameters;
    if (!descriptor || !descriptor->readDescriptorProcs || !descriptor->descriptor) {
        return;
    }
    ReadDescriptorProcs* procs = descriptor->readDescriptorProcs;
    if (PIReadDescriptor token = procs->openReadDescriptorProc(descriptor->descriptor, nullptr)) {
        DescriptorKeyID key = 0;
        DescType type = 0;
        int32 flags = 0;
        while (procs->getKeyProc(token, &key, &type, &flags)) {
            int32 value = 0;
            if (key == kKeyProfile) {
                if (procs->getIntegerProc(token, &value) == noErr) {
                    gData->profileMode = value;
                } else {
                    WarnProfileNotInteger();
                }
            } else if (key == kKeyResult && procs->getIntegerProc(token, &value) == noErr) {
                ReadResult(value);
            }
        }
        procs->closeReadDescriptorProc(token);
    }
    if (gParameters) {
        gParameters->ReadDescriptor(descriptor);
    }
    // Clearing the pointer after the disposal keeps a later call from reading a freed handle: it
    // returns at the check above.
    gFilterRecord->handleProcs->disposeProc(descriptor->descriptor);
    descriptor->descriptor = nullptr;
}

// Apply, 5100, becomes 5104; a scripted brush, 5102, becomes 5105 and a scripted layer, 5103,
// becomes 5106. Anything else passes through, including the converted values, so converting twice
// changes nothing.
int32_t DescriptorResult(int32_t dialogResult, bool scripted) {
    if (dialogResult == kResultApply) {
        return kResultApplied;
    }
    if (scripted && dialogResult == kResultBrush) {
        return kResultScriptedBrush;
    }
    if (scripted && dialogResult == kResultLayer) {
        return kResultScriptedLayer;
    }
    return dialogResult;
}

int WriteScriptParameters(_Data* data) {
    PIDescriptorParameters* descriptor = gFilterRecord->descriptorParameters;
    if (!descriptor || !descriptor->writeDescriptorProcs || !data) {
        return 0;
    }
    ParamWriter writer(descriptor->writeDescriptorProcs, gFilterRecord->handleProcs);
    writer.openDescriptor();
    // The converted result also replaces the one in the record, so later readers of dialogResult
    // see the descriptor form.
    data->dialogResult = DescriptorResult(data->dialogResult, data->scriptedResult != 0);
    writer.writeIntParam(long(kKeyResult), data->dialogResult);
    writer.writeIntParam(long(kKeyProfile), data->profileMode);
    if (gParameters) {
        gParameters->WriteParamsToDescriptor(&writer, false);
    }
    // The host's earlier descriptor is released before its pointer is overwritten, as nothing else
    // here would still refer to it.
    if (descriptor->descriptor) {
        gFilterRecord->handleProcs->disposeProc(descriptor->descriptor);
    }
    descriptor->descriptor = writer.closeDescriptor();
    return 0;
}
