/*
 * Holds one control-point handle as a parameter and moves it between its record, a binary entry,
 * text and a control. A table per kind lists the fields that count, and the entry, text, backup
 * and comparison code all walk that table instead of naming fields themselves. Entries and copies
 * use the record order, text its own order. Both readers check their input before they touch the
 * held record, so a refused entry or text leaves the old handle in place.
 */
#include "plugin/pellow/src/app/VelmHandleParam.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "classic/params/ByteOrder.h"
#include "classic/params/ParamTokens.h"
#include "plugin/pellow/src/app/HandleEquality.h"

namespace {

// Eight bytes of kind and active plus thirteen fields of four bytes make the 60. The code below
// addresses fields by offset and copies four bytes each, so a changed record layout must stop the
// build here.
static_assert(sizeof(lumoVelmHandle) == 60, "a handle is stored as 60 bytes");

// Byte offsets of the record's fields.
constexpr size_t kX = offsetof(lumoVelmHandle, handle.x);
constexpr size_t kY = offsetof(lumoVelmHandle, handle.y);
constexpr size_t kSize = offsetof(lumoVelmHandle, handle.size);
constexpr size_t kHue = offsetof(lumoVelmHandle, handle.hue);
constexpr size_t kSaturation = offsetof(lumoVelmHandle, handle.saturation);
constexpr size_t kBrightness = offsetof(lumoVelmHandle, handle.brightness);
constexpr size_t kWarmth = offsetof(lumoVelmHandle, handle.warmth);
constexpr size_t kContrast = offsetof(lumoVelmHandle, handle.contrast);
constexpr size_t kRed = offsetof(lumoVelmHandle, handle.red);
constexpr size_t kGreen = offsetof(lumoVelmHandle, handle.green);
constexpr size_t kBlue = offsetof(lumoVelmHandle, handle.blue);
constexpr size_t kExtra = offsetof(lumoVelmHandle, handle.unused);
constexpr size_t kInking = offsetof(lumoVelmHandle, handle.inking);

// `real` matters only when text is parsed, where it picks a float over an integer. Everywhere else
// a field is four raw bytes.
struct Field {
    size_t at;
    bool real;
};

// A kind's fields in record order (entries, copies) and in text order.
struct KindFields {
    std::vector<Field> stored;
    std::vector<Field> text;
};

KindFields SameOrder(std::vector<Field> fields) {
    return {fields, fields};
}

// The tables are static, so the returned reference stays valid. A kind outside 1 to 8, negative
// ones included, gets empty lists, which makes it a record of kind and active alone.
const KindFields& FieldsOf(int64_t kind) {
    constexpr Field x{kX, false}, y{kY, false}, size{kSize, true}, hue{kHue, true},
        saturation{kSaturation, true}, brightness{kBrightness, true}, warmth{kWarmth, true},
        contrast{kContrast, true}, red{kRed, true}, green{kGreen, true}, blue{kBlue, true},
        extra{kExtra, false}, inking{kInking, false};
    // The two orders part at the fourth field: the record has hue there, the text brightness.
    // Swapping the lists would still parse but would put values into the wrong fields.
    static const KindFields full{{x, y, size, hue, saturation, brightness, warmth, contrast, red,
                                  green, blue, extra, inking},
                                 {x, y, size, brightness, contrast, saturation, red, green, blue,
                                  hue, warmth, extra, inking}};
    static const KindFields sized = SameOrder({x, y, size});
    static const KindFields tonal = SameOrder({x, y, brightness, red, green, blue, extra, inking});
    static const KindFields none{};
    if (kind >= 1 && kind <= 4) {
        return full;
    }
    if (kind == 5) {
        return sized;
    }
    if (kind >= 6 && kind <= 8) {
        return tonal;
    }
    return none;
}

constexpr size_t kFieldBytes = 4;
// Kind and active.
constexpr size_t kHeadBytes = 8;

unsigned char* FieldOf(lumoVelmHandle* handle, size_t at) {
    return reinterpret_cast<unsigned char*>(handle) + at;
}
const unsigned char* FieldOf(const lumoVelmHandle* handle, size_t at) {
    return reinterpret_cast<const unsigned char*>(handle) + at;
}

// The bytes are copied rather than read through a cast pointer, so a float field can be handled as
// an integer without breaking the aliasing rules.
uint32_t Bits(const lumoVelmHandle* handle, size_t at) {
    uint32_t bits;
    std::memcpy(&bits, FieldOf(handle, at), kFieldBytes);
    return bits;
}
void SetBits(lumoVelmHandle* handle, size_t at, uint32_t bits) {
    std::memcpy(FieldOf(handle, at), &bits, kFieldBytes);
}

// Kind 5 gives 8 + 4 * 3 = 20 bytes, kinds 6 to 8 give 40, kinds 1 to 4 give 60 and any other kind
// 8. The space asked for, the writer and the reader all use this sum, so they cannot drift apart.
size_t ValueBytes(uint32_t kind) {
    return kHeadBytes + kFieldBytes * FieldsOf(static_cast<int32_t>(kind)).stored.size();
}

// One token as a 32-bit integer (low bits of a 64-bit number) or a float (the nearest to a
// double without overflow).
bool NextField(ParamTokens* tokens, const Field& field, uint32_t* bits) {
    if (!field.real) {
        int32_t number = 0;
        if (!tokens->NextInt32(&number)) {
            return false;
        }
        *bits = static_cast<uint32_t>(number);
        return true;
    }
    wxString word;
    double number = 0.0;
    // ToCDouble reads the C locale, so a decimal point is understood whatever language the user
    // runs.
    if (!tokens->NextWord(&word) || !word.ToCDouble(&number)) {
        return false;
    }
    const float rounded = static_cast<float>(number);
    std::memcpy(bits, &rounded, kFieldBytes);
    return true;
}

}  // namespace

VelmHandleParam::VelmHandleParam(const lumoVelmHandle* handle) {
    SetValue(handle);
}

// The result is dropped: a text that does not parse leaves the zeroed record the member starts
// with.
VelmHandleParam::VelmHandleParam(const wxString& text) {
    SetValue(text, false);
}

int VelmHandleParam::SetValue(const lumoVelmHandle* handle) {
    if (handle) {
        // The plain assignment also takes fields the kind does not carry, unlike CopyValue.
        _value = *handle;
    } else {
        _value = lumoVelmHandle{};
    }
    return 0;
}

long VelmHandleParam::GetParamEntrySpace(const wxString& name) const {
    return EntrySpace(name, ValueBytes(_value.kind));
}

int VelmHandleParam::WriteParamEntry(_ParamEntry* entry, const wxString& name) const {
    if (!entry) {
        return -50;
    }
    unsigned char* at = WriteEntryHead(entry, name, GetType(), IsActive(), ValueBytes(_value.kind));
    PutLE(at, _value.kind, kFieldBytes);
    PutLE32(at + kFieldBytes, _value.active);
    at += kHeadBytes;
    for (const Field& field : FieldsOf(static_cast<int32_t>(_value.kind)).stored) {
        PutLE(at, Bits(&_value, field.at), kFieldBytes);
        at += kFieldBytes;
    }
    return 0;
}

int VelmHandleParam::WriteParamToDescriptor(ParamWriter*, const wxString&) const {
    return 0;
}

// The length depends on the kind, so the entry is read in two steps: the eight-byte head to learn
// the kind, then the whole value for that kind. Nothing is changed until both have been obtained.
// Fields the new kind does not carry keep their earlier values.
int VelmHandleParam::SetValue(const _ParamEntry* entry) {
    const unsigned char* head = GetEntryValue(entry, kHeadBytes);
    if (!head) {
        return -1;
    }
    const uint32_t kind = static_cast<uint32_t>(GetLE(head, kFieldBytes));
    const unsigned char* value = GetEntryValue(entry, ValueBytes(kind));
    if (!value) {
        return -1;
    }
    SetActive(GetEntryActive(entry));
    _value.kind = kind;
    _value.active = GetLE32(value + kFieldBytes);
    const unsigned char* at = value + kHeadBytes;
    for (const Field& field : FieldsOf(static_cast<int32_t>(kind)).stored) {
        SetBits(&_value, field.at, static_cast<uint32_t>(GetLE(at, kFieldBytes)));
        at += kFieldBytes;
    }
    return 0;
}

int VelmHandleParam::SetValue(const wxString& text, bool update) {
    ParamTokens tokens(text);
    long kind = 0;
    int32_t active = 0;
    // A text that ends right after kind and active is refused.
    if (!tokens.NextLong(&kind) || !tokens.NextInt32(&active) || tokens.AtEnd()) {
        return -1;
    }
    const KindFields& fields = FieldsOf(static_cast<int32_t>(kind));
    // A kind without fields has no text form, though an entry can still carry it.
    if (fields.text.empty()) {
        return -1;
    }
    // Parsing fills a copy, so a bad token halfway through cannot leave a half-changed handle. The
    // copy starts from the held record, which keeps the fields the new kind lacks.
    lumoVelmHandle parsed = _value;
    for (const Field& field : fields.text) {
        uint32_t bits = 0;
        if (!NextField(&tokens, field, &bits)) {
            return -1;
        }
        SetBits(&parsed, field.at, bits);
    }
    // Surplus tokens are refused too: a kind 5 text has exactly five, namely kind, active, x, y
    // and size.
    if (!tokens.AtEnd()) {
        return -1;
    }
    parsed.kind = static_cast<uint32_t>(kind);
    parsed.active = active;
    _value = parsed;
    if (update) {
        PushToControl(wxString(), GetType(), &_value);
    }
    return 0;
}

void VelmHandleParam::UpdateControl(const wxString& name, DynamicControlInterface* control) const {
    if (control) {
        control->SetDynamicValue(name, GetType(), &_value);
    }
}

// Fields that the source's kind lacks are left as they were in the destination, so this is not a
// full copy of the record.
void VelmHandleParam::CopyValue(const lumoVelmHandle* source, lumoVelmHandle* destination) {
    if (!source || !destination) {
        return;
    }
    destination->kind = source->kind;
    destination->active = source->active;
    for (const Field& field : FieldsOf(static_cast<int32_t>(source->kind)).stored) {
        SetBits(destination, field.at, Bits(source, field.at));
    }
}

void VelmHandleParam::BackupVal() {
    CopyValue(&_value, &_backup);
    _hasBackup = true;
}

// A backup serves one restore; a second call without a new BackupVal changes nothing.
void VelmHandleParam::RestoreVal() {
    if (_hasBackup) {
        CopyValue(&_backup, &_value);
    }
    _hasBackup = false;
}

// The new object takes the whole record but not the backup.
ParamObject* VelmHandleParam::Copy() const {
    return new VelmHandleParam(&_value);
}

// Fields are compared as bit patterns, so 0.0 and -0.0 differ while two identical NaNs match.
// Differences in fields the kind does not carry are ignored.
bool VelmHandleParam::Same(const lumoVelmHandle& a, const lumoVelmHandle& b) {
    if (a.kind != b.kind || a.active != b.active) {
        return false;
    }
    for (const Field& field : FieldsOf(static_cast<int32_t>(a.kind)).stored) {
        if (Bits(&a, field.at) != Bits(&b, field.at)) {
            return false;
        }
    }
    return true;
}

// The cast gives null for a null pointer or another parameter type, and both count as unequal. The
// comparison is the record's operator, not Same.
bool VelmHandleParam::Equals(const ParamObject* other) const {
    const auto* handle = dynamic_cast<const VelmHandleParam*>(other);
    return handle && _value == handle->_value;
}
