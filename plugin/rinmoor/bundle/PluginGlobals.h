#pragma once

#include <cstdint>

#include "platform/hostapi/FilterRecord.h"

class DynamicParametersExt;
class FilterObjectPreview;

// What survives between two selector calls, in the host's data handle.
struct _Data {
    std::uint8_t scriptedResult;  // the played descriptor asked for a result
    std::uint8_t showDialog;      // the next Start shows the dialog
    std::int32_t profileMode;     // how a run without dialog finds its profile
    std::int32_t dialogResult;    // the last run's result, or the one asked for
};

// The host objects of the current selector call.
extern FilterRecord* gFilterRecord;
extern intptr_t* gDataHandle;
extern int16* gResult;
// Valid between lockHandles and unlockHandles of one handler.
extern _Data* gData;
extern DynamicParametersExt* gParameters;
// Exists only inside Start.
extern FilterObjectPreview* gObjFilter;

// Dialog results and their descriptor forms.
enum {
    kResultApply = 5100,
    kResultCancel = 5101,
    kResultBrush = 5102,
    kResultLayer = 5103,
    kResultApplied = 5104,
    kResultScriptedBrush = 5105,
    kResultScriptedLayer = 5106
};
