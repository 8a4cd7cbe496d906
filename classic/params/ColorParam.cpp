/*
 * Stores a colour as three bytes in a parameter entry and as "(r,g,b)" text for descriptors and
 * config. The three outputs take their numbers from Channels, so an unset colour leaves as 0,0,0
 * and comes back from an entry as a set black. The entry and text setters build an opaque colour
 * and leave the held one alone when the input is refused.
 */
#include "classic/params/ColorParam.h"

#include <wx/config.h>

#include "classic/params/ParamTokens.h"
#include "classic/params/ParamWriter.h"

namespace {

constexpr size_t kValueSize = 3;

}  // namespace

ColorParam::ColorParam(const wxColour& colour) : SingleValueParam(colour) {}

ColorParam::ColorParam(const wxString& text) : SingleValueParam(wxColour()) {
    SetValue(text, false);
}

int ColorParam::SetValue(const wxColour& colour) {
    *_value = colour;
    return 0;
}

void ColorParam::Channels(unsigned long rgb[3]) const {
    const bool set = _value->IsOk();
    rgb[0] = set ? _value->Red() : 0;
    rgb[1] = set ? _value->Green() : 0;
    rgb[2] = set ? _value->Blue() : 0;
}

long ColorParam::GetParamEntrySpace(const wxString& name) const {
    return EntrySpace(name, kValueSize);
}

int ColorParam::WriteParamEntry(_ParamEntry* entry, const wxString& name) const {
    if (!entry) {
        return -50;
    }
    unsigned long rgb[3];
    Channels(rgb);
    unsigned char* at = WriteEntryHead(entry, name, GetType(), IsActive(), kValueSize);
    for (int i = 0; i < 3; ++i) {
        at[i] = static_cast<unsigned char>(rgb[i]);
    }
    return 0;
}

int ColorParam::WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const {
    unsigned long rgb[3];
    Channels(rgb);
    return writer->writeKindParam("col:", name,
                                  wxString::Format("(%lu,%lu,%lu)", rgb[0], rgb[1], rgb[2]));
}

int ColorParam::SetValue(const _ParamEntry* entry) {
    const unsigned char* at = GetEntryValue(entry, kValueSize);
    if (!at) {
        return -1;
    }
    SetActive(GetEntryActive(entry));
    *_value = wxColour(at[0], at[1], at[2], wxALPHA_OPAQUE);
    return 0;
}

int ColorParam::SetValue(const wxString& text, bool update) {
    ParamTokens tokens(text);
    // The numbers are gathered before the colour is replaced, because the second or third may
    // still fail to parse.
    long rgb[3];
    for (long& channel : rgb) {
        if (!tokens.NextLong(&channel)) {
            return -1;
        }
    }
    if (!tokens.AtEnd()) {
        return -1;
    }
    *_value = wxColour(static_cast<unsigned char>(rgb[0]), static_cast<unsigned char>(rgb[1]),
                       static_cast<unsigned char>(rgb[2]), wxALPHA_OPAQUE);
    if (update) {
        // Controls are told per channel, as three integers named r, g and b, not as one colour.
        const char* names[3] = {"r", "g", "b"};
        for (int i = 0; i < 3; ++i) {
            // The mask gives the control the same byte that the cast stored: 300 becomes 44 in
            // both, -1 becomes 255.
            const long channel = rgb[i] & 0xff;
            PushToControl(names[i], ParamTypeInt, &channel);
        }
    }
    return 0;
}

bool ColorParam::Same(const wxColour& a, const wxColour& b) {
    // Channels are compared only for two set colours; a set black and an unset colour differ,
    // although both are stored as zeros.
    if (!a.IsOk() || !b.IsOk()) {
        return a.IsOk() == b.IsOk();
    }
    return a.GetRGBA() == b.GetRGBA();
}

void ColorParam::WriteToConfig(wxConfigBase* config, const wxString& key) const {
    unsigned long rgb[3];
    Channels(rgb);
    config->Write(key, wxString::Format("(%d,%d,%d)", int(rgb[0]), int(rgb[1]), int(rgb[2])));
}
