/*
 * Wraps the host's colour-services call-back in three operations: choosing, sampling and
 * converting a colour. Each one checks that the call can be made, builds a zeroed request, adds
 * what its selector needs and calls the host. The host answers inside the request, from which four
 * components are copied back over the caller's array.
 */
#include "classic/host/ColourServices.h"

#include <algorithm>
#include <cstring>

#include <wx/string.h>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

namespace {

// A Str255 has 256 bytes and the first holds the length, so 254 bytes of text leave a zero byte
// behind them.
constexpr size_t kMaxPromptLength = 254;

// Needs four readable components whatever the space, because all four are copied. Clearing the
// structure first keeps the fields not set here at zero.
ColorServicesInfo MakeRequest(int16 selector, int16 sourceSpace, int16 resultSpace,
                              const int16 components[4]) {
    ColorServicesInfo info;
    std::memset(&info, 0, sizeof info);
    info.infoSize = sizeof info;
    info.selector = selector;
    info.sourceSpace = sourceSpace;
    info.resultSpace = resultSpace;
    std::copy(components, components + 4, info.colorComponents);
    return info;
}

bool CanCall(const FilterRecord* record, const int16* components) {
    return record && record->colorServices && components;
}

// The picker's prompt as a Pascal string in the system's 8-bit encoding.
void MakePrompt(Str255* prompt) {
    std::memset(*prompt, 0, sizeof *prompt);
    const wxString text = Translation::GetString("@CommonCtrl.ColourPicker.Prompt");
    const wxCharBuffer bytes = text.mb_str(wxConvLocal);
    const size_t length = std::min(bytes.length(), kMaxPromptLength);
    (*prompt)[0] = static_cast<unsigned char>(length);
    std::memcpy(*prompt + 1, bytes.data(), length);
}

}  // namespace

int PSColServiceChooseColour(FilterRecord* record, int16 space, int16 components[4]) {
    if (!CanCall(record, components)) {
        return errColorServicesUnavailable;
    }
    // The request holds only a pointer to the prompt, so this buffer has to stay alive until the
    // host call has returned.
    Str255 prompt;
    MakePrompt(&prompt);
    ColorServicesInfo info = MakeRequest(plugIncolorServicesChooseColor, space, space, components);
    info.selectorParameter.pickerPrompt = &prompt;
    const OSErr result = record->colorServices(&info);
    if (result == noErr) {
        std::copy(info.colorComponents, info.colorComponents + 4, components);
    }
    return result;
}

int PSColServicePickColour(FilterRecord* record, int16 space, const wxPoint& point,
                           int16 components[4]) {
    if (!CanCall(record, components)) {
        return errColorServicesUnavailable;
    }
    const int16 none[4] = {0, 0, 0, 0};
    // Sampling has no starting colour. The position travels as a pointer to a local point, which
    // has to outlive the call.
    ColorServicesInfo info = MakeRequest(plugIncolorServicesSamplePoint, space, space, none);
    Point samplePoint;
    samplePoint.v = static_cast<int16>(point.y);
    samplePoint.h = static_cast<int16>(point.x);
    info.selectorParameter.globalSamplePoint = &samplePoint;
    record->colorServices(&info);
    std::copy(info.colorComponents, info.colorComponents + 4, components);
    return noErr;
}

int PSColServiceConvert(FilterRecord* record, int16 fromSpace, int16 toSpace, int16 components[4]) {
    if (!CanCall(record, components)) {
        return errColorServicesUnavailable;
    }
    ColorServicesInfo info =
        MakeRequest(plugIncolorServicesConvertColor, fromSpace, toSpace, components);
    record->colorServices(&info);
    std::copy(info.colorComponents, info.colorComponents + 4, components);
    return noErr;
}
