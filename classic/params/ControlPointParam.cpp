/*
 * Stores a control point as a variable-length parameter entry or as descriptor text and rebuilds
 * it from either. Store and Build translate between the live point and StoredPoint, which both
 * formats use. The parameter keeps its own deep copy, so later changes to the caller's point do
 * not reach it. It may also hold no point, and then asks for no space and writes no descriptor
 * text. Both readers fill a whole StoredPoint before they replace the held point.
 */
#include "classic/params/ControlPointParam.h"

#include <vector>

#include "classic/params/ByteOrder.h"
#include "classic/params/ParamTokens.h"
#include "classic/params/ParamWriter.h"

namespace {

// x, y, radius, maximum radius, count, number, eight colour slots, mode.
constexpr uint64_t kFixedValueSize = 60;

// The fields of a point as they are stored, cut to whole numbers.
struct StoredPoint {
    int32_t x = 0, y = 0, radius = 0, maxRadius = 0, number = 0;
    std::vector<int> values;
    stExtColourInfo colour{};
};

// The list row and the ColourValid flag are not carried over; a point from Build has row 0 and a
// valid colour.
StoredPoint Store(const ControlPoint& point) {
    StoredPoint stored;
    stored.x = point.GetPosition().x;
    stored.y = point.GetPosition().y;
    stored.radius = point.GetRadius();
    stored.maxRadius = point.GetMaxRadius();
    stored.number = point.GetNr();
    for (size_t i = 0; i < point.GetNrOfCtrls(); ++i) {
        stored.values.push_back(point.GetCtrl(i));
    }
    point.GetColour(&stored.colour);
    return stored;
}

ControlPoint* Build(const StoredPoint& stored) {
    ControlPoint* point =
        new ControlPoint(stored.values.size(), wxPoint(stored.x, stored.y), stored.radius,
                         stored.maxRadius, stored.values.empty() ? nullptr : stored.values.data());
    point->SetNr(stored.number);
    point->SetColour(&stored.colour);
    return point;
}

// Zero-extends, so a component of -1 is stored and printed as 65535; the entry reader's cast to
// int16_t turns it into -1 again.
unsigned Unsigned(int16_t value) {
    return static_cast<uint16_t>(value);
}

}  // namespace

ControlPointParam::ControlPointParam(const ControlPoint* point) {
    SetValue(point);
}

ControlPointParam::ControlPointParam(const wxString& text) {
    SetValue(text, false);
}

int ControlPointParam::SetValue(const ControlPoint* point) {
    // The copy is made before reset lets go of the old point, so passing the held point itself
    // works. The pointer must not be null.
    _point.reset(new ControlPoint(point));
    return 0;
}

ParamObject* ControlPointParam::Copy() const {
    return _point ? new ControlPointParam(_point.get()) : new ControlPointParam();
}

long ControlPointParam::GetParamEntrySpace(const wxString& name) const {
    if (!_point) {
        return 0;
    }
    return EntrySpace(name, kFixedValueSize + 4 * _point->GetNrOfCtrls());
}

int ControlPointParam::WriteParamEntry(_ParamEntry* entry, const wxString& name) const {
    if (!entry) {
        return -50;
    }
    if (!_point) {
        WriteUnstoredEntry(entry);
        return 0;
    }
    const StoredPoint stored = Store(*_point);
    const size_t count = stored.values.size();
    unsigned char* at =
        WriteEntryHead(entry, name, GetType(), IsActive(), kFixedValueSize + 4 * count);
    // The count precedes the values because the reader needs it to find what follows. With two
    // values, these lie at offsets 20 and 24, the number at 28, the display slots at 32, the
    // native slots at 48 and the mode at 64, 68 bytes in all.
    const int32_t head[5] = {stored.x, stored.y, stored.radius, stored.maxRadius,
                             static_cast<int32_t>(count)};
    for (int32_t field : head) {
        PutLE32(at, field);
        at += 4;
    }
    for (int value : stored.values) {
        PutLE32(at, value);
        at += 4;
    }
    PutLE32(at, stored.number);
    at += 4;
    for (int i = 0; i < 4; ++i) {
        PutLE32(at + 4 * i, static_cast<int32_t>(Unsigned(stored.colour.rgb[i])));
        PutLE32(at + 16 + 4 * i, static_cast<int32_t>(Unsigned(stored.colour.native[i])));
    }
    PutLE32(at + 32, stored.colour.mode);
    return 0;
}

int ControlPointParam::WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const {
    if (!_point) {
        return 0;
    }
    const StoredPoint stored = Store(*_point);
    // The count stands directly before the bracketed values: number 1 at (10,20), radius 5,
    // maximum 200 and values 3 and 4 begin "1,(10,20),5,200,2(3,4),". Without values, "0," takes
    // the place of "2(3,4),".
    wxString text =
        wxString::Format("%d,(%d,%d),%d,%d,%d", stored.number, stored.x, stored.y, stored.radius,
                         stored.maxRadius, static_cast<int>(stored.values.size()));
    if (stored.values.empty()) {
        text << ",";
    } else {
        text << "(";
        for (size_t i = 0; i < stored.values.size(); ++i) {
            text << (i ? "," : "") << stored.values[i];
        }
        text << "),";
    }
    const stExtColourInfo& colour = stored.colour;
    text << wxString::Format("%d,(%u,%u,%u),(%u,%u,%u,%u)", colour.mode, Unsigned(colour.rgb[0]),
                             Unsigned(colour.rgb[1]), Unsigned(colour.rgb[2]),
                             Unsigned(colour.native[0]), Unsigned(colour.native[1]),
                             Unsigned(colour.native[2]), Unsigned(colour.native[3]));
    return writer->writeKindParam("cp:", name, text);
}

int ControlPointParam::SetValue(const _ParamEntry* entry) {
    // The fixed size is checked first so that the count at offset 16 can be read; the second check
    // covers the values that the count announces.
    const unsigned char* at = GetEntryValue(entry, kFixedValueSize);
    if (!at) {
        return -1;
    }
    const int32_t count = GetLE32(at + 16);
    // The 64-bit product cannot overflow: in 32 unsigned bits a count of 1073741824 would wrap to
    // 0 and pass for an entry without values.
    if (count < 0 || !GetEntryValue(entry, kFixedValueSize + 4 * uint64_t(count))) {
        return -1;
    }
    StoredPoint stored;
    stored.x = GetLE32(at);
    stored.y = GetLE32(at + 4);
    stored.radius = GetLE32(at + 8);
    stored.maxRadius = GetLE32(at + 12);
    at += 20;
    for (int32_t i = 0; i < count; ++i, at += 4) {
        stored.values.push_back(GetLE32(at));
    }
    stored.number = GetLE32(at);
    at += 4;
    for (int i = 0; i < 4; ++i) {
        stored.colour.rgb[i] = static_cast<int16_t>(GetLE32(at + 4 * i));
        stored.colour.native[i] = static_cast<int16_t>(GetLE32(at + 16 + 4 * i));
    }
    stored.colour.mode = GetLE32(at + 32);
    SetActive(GetEntryActive(entry));
    _point.reset(Build(stored));
    return 0;
}

int ControlPointParam::SetValue(const wxString& text, bool update) {
    ParamTokens tokens(text);
    StoredPoint stored;
    int32_t count = 0;
    if (!tokens.NextInt32(&stored.number) || !tokens.NextInt32(&stored.x) ||
        !tokens.NextInt32(&stored.y) || !tokens.NextInt32(&stored.radius) ||
        !tokens.NextInt32(&stored.maxRadius) || !tokens.NextInt32(&count) || count < 0) {
        return -1;
    }
    // Values are appended as they parse, so a large count with a short text fails at the first
    // absent number and no space is set aside for the count.
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0;
        if (!tokens.NextInt32(&value)) {
            return -1;
        }
        stored.values.push_back(value);
    }
    stExtColourInfo& colour = stored.colour;
    if (!tokens.NextInt32(&colour.mode)) {
        return -1;
    }
    // Same order as the descriptor text: three display components, then four native ones. rgb[3]
    // is not in the text and stays 0.
    for (int16_t* component : {&colour.rgb[0], &colour.rgb[1], &colour.rgb[2], &colour.native[0],
                               &colour.native[1], &colour.native[2], &colour.native[3]}) {
        if (!tokens.NextInt16(component)) {
            return -1;
        }
    }
    if (!tokens.AtEnd()) {
        return -1;
    }
    _point.reset(Build(stored));
    return 0;
}
