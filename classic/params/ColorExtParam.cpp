/*
 * Moves an extended colour between a record in memory, a 20-byte parameter entry, and text for
 * descriptors and config. FormatRecord makes the text for both outputs, and the text setter reads
 * it back for the modes in kModeWords, the one table that ties mode, word and component count
 * together. The entry and text setters check their input before they change the held record.
 */
#include "classic/params/ColorExtParam.h"

#include <algorithm>
#include <cstring>

#include <wx/config.h>

#include "classic/params/ByteOrder.h"
#include "classic/params/ParamTokens.h"
#include "classic/params/ParamWriter.h"
#include "classic/preview/ImageMode.h"

namespace {

// Four display and four native components of 2 bytes each, then a 4-byte mode: 8 + 8 + 4.
constexpr size_t kValueSize = 20;

struct ModeWord {
    int mode;
    const char* word;
    int components;
};

constexpr ModeWord kModeWords[] = {{ColourModeRGB, "RGB", 3},
                                   {ColourModeCMYK, "CMYK", 4},
                                   {ColourModeGray, "Gray", 1},
                                   {ColourModeLab, "LAB", 3}};

const ModeWord* FindMode(int mode) {
    for (const ModeWord& row : kModeWords) {
        if (row.mode == mode) {
            return &row;
        }
    }
    return nullptr;
}

// The match is case-sensitive: "LAB" is found, "Lab" is not.
const ModeWord* FindWord(const wxString& word) {
    for (const ModeWord& row : kModeWords) {
        if (word == row.word) {
            return &row;
        }
    }
    return nullptr;
}

// Goes through uint16_t so that a component above 32767, held as a negative int16_t, prints as
// itself: -1 gives 65535, not 4294967295.
unsigned Unsigned(int16_t value) {
    return static_cast<uint16_t>(value);
}

// "r,g,b" and, for a known mode, ",MODE," and the components the mode uses.
wxString FormatRecord(const stExtColourInfo& info) {
    // The fourth display slot is left out of the text; the binary entry keeps it.
    wxString text = wxString::Format("%u,%u,%u", Unsigned(info.rgb[0]), Unsigned(info.rgb[1]),
                                     Unsigned(info.rgb[2]));
    const ModeWord* mode = FindMode(info.mode);
    if (mode) {
        text << "," << mode->word;
        for (int i = 0; i < mode->components; ++i) {
            text << "," << Unsigned(info.native[i]);
        }
    }
    return text;
}

stExtColourInfo Zero() {
    stExtColourInfo info;
    std::memset(&info, 0, sizeof info);
    return info;
}

}  // namespace

ColorExtParam::ColorExtParam(const stExtColourInfo* info)
    : SingleValueParam(info ? *info : Zero()) {}

// Starts from zeros because the text setter leaves the record alone when it fails.
ColorExtParam::ColorExtParam(const wxString& text) : SingleValueParam(Zero()) {
    SetValue(text, false);
}

int ColorExtParam::SetValue(const stExtColourInfo* info) {
    *_value = info ? *info : Zero();
    return 0;
}

long ColorExtParam::GetParamEntrySpace(const wxString& name) const {
    return EntrySpace(name, kValueSize);
}

int ColorExtParam::WriteParamEntry(_ParamEntry* entry, const wxString& name) const {
    if (!entry) {
        return -50;
    }
    unsigned char* at = WriteEntryHead(entry, name, GetType(), IsActive(), kValueSize);
    // Display slots go to offsets 0, 2, 4 and 6, native ones to 8, 10, 12 and 14; the entry setter
    // must use the same offsets.
    for (int i = 0; i < 4; ++i) {
        PutLE16(at + 2 * i, _value->rgb[i]);
        PutLE16(at + 8 + 2 * i, _value->native[i]);
    }
    PutLE32(at + 16, _value->mode);
    return 0;
}

int ColorExtParam::WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const {
    return writer->writeKindParam("colx:", name, FormatRecord(*_value));
}

int ColorExtParam::SetValue(const _ParamEntry* entry) {
    const unsigned char* at = GetEntryValue(entry, kValueSize);
    if (!at) {
        return -1;
    }
    SetActive(GetEntryActive(entry));
    for (int i = 0; i < 4; ++i) {
        _value->rgb[i] = GetLE16(at + 2 * i);
        _value->native[i] = GetLE16(at + 8 + 2 * i);
    }
    _value->mode = GetLE32(at + 16);
    return 0;
}

int ColorExtParam::SetValue(const wxString& text, bool update) {
    ParamTokens tokens(text);
    // Parsed into a local record, so a failure part-way leaves the held one unchanged. Slots the
    // text does not carry, such as native[3] for RGB, become zero.
    stExtColourInfo info = Zero();
    for (int i = 0; i < 3; ++i) {
        if (!tokens.NextInt16(&info.rgb[i])) {
            return -1;
        }
    }
    wxString word;
    const ModeWord* mode = tokens.NextWord(&word) ? FindWord(word) : nullptr;
    if (!mode) {
        return -1;
    }
    for (int i = 0; i < mode->components; ++i) {
        if (!tokens.NextInt16(&info.native[i])) {
            return -1;
        }
    }
    // Surplus components are refused as well: "1,2,3,Gray,4,5" has one too many.
    if (!tokens.AtEnd()) {
        return -1;
    }
    info.mode = mode->mode;
    *_value = info;
    if (update) {
        PushToControl(wxString(), GetType(), &*_value);
    }
    return 0;
}

bool ColorExtParam::Same(const stExtColourInfo& a, const stExtColourInfo& b) {
    // The mode of `a` may choose the count, since the modes are tested for equality before any
    // component is compared. A mode outside kModeWords compares three.
    const int compared = a.mode == ColourModeCMYK ? 4 : a.mode == ColourModeGray ? 1 : 3;
    return a.mode == b.mode && std::equal(a.rgb, a.rgb + 3, b.rgb) &&
           std::equal(a.native, a.native + compared, b.native);
}

void ColorExtParam::WriteToConfig(wxConfigBase* config, const wxString& key) const {
    // Without a mode part the preference text keeps the comma after blue.
    config->Write(key, FormatRecord(*_value) + (FindMode(_value->mode) ? "" : ","));
}
