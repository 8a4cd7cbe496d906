/*
 * Presents the application to the filter module as a C host: a record with tables of plain
 * functions for parameters, memory, files, images and colour management. A parameter call arrives
 * with the host record, is led back to the object through its self pointer, and ends in a method
 * that adds the filter's prefix and reads or writes the shared store. The lock is held for one
 * call at a time, so a run of several calls is not one unit to other threads. Progress calls take
 * the same way back and end in the filter record's progress procedure.
 */
#include "plugin/pellow/src/app/VUZUzaz.h"

#include <cmath>

#include <wx/colour.h>

#include "plugin/pellow/src/image/ImageCopy.h"
#include "plugin/pellow/src/image/ImageCreation.h"
#include "plugin/pellow/src/image/PixelColor.h"

namespace {

// The answers of the parameter calls: 0 when the call was accepted, 2 without an object or a
// store, 16 when there is no value to give or take.
constexpr int32_t kDone = 0;
constexpr int32_t kNoHost = 2;
constexpr int32_t kNotAvailable = 16;

int32_t Found(bool found) {
    return found ? kDone : kNotAvailable;
}

// A channel of 0 to 1 as 8 bits: times 255 toward zero, its low 8 bits; not-a-number and
// values beyond the integers give 0.
unsigned char ToByte(double channel) {
    // Examples: 0.5 gives 127.5 and so 127; 1.5 gives 382, whose low 8 bits are 126.
    const double scaled = std::trunc(channel * 255.0);
    // Written as a negated "less than" because comparisons with not-a-number are false, which
    // sends it here too. Casting such a value, or one beyond the range, to an integer would be
    // undefined.
    if (!(std::fabs(scaled) < 2147483648.0)) {
        return 0;
    }
    return static_cast<unsigned char>(static_cast<int32_t>(scaled) & 0xFF);
}

}  // namespace

// The C entry points of the tables: each finds its object through the record's self
// pointer and answers 2 when it is gone.
struct VUZUzazCalls {
    // `self` was stored from a VUZUzaz pointer in the constructor, so the cast must name exactly
    // that type.
    static VUZUzaz* Of(_lumoHost* host) {
        return host ? static_cast<VUZUzaz*>(host->self) : nullptr;
    }
    // The common path of the parameter entries that reach the store. The host is tested before the
    // name, so a call lacking both answers 2. `member` is a pointer to the method that does the
    // work, const or not, and `args` follow the converted name unchanged.
    template <class Member, class... Args>
    static int32_t Forward(_lumoHost* host, const char* name, Member member, Args... args) {
        VUZUzaz* self = Of(host);
        if (!self || !self->_store) {
            return kNoHost;
        }
        if (!name) {
            return kNotAvailable;
        }
        return (self->*member)(wxString::FromAscii(name), args...);
    }
    // A parameter of a kind the host keeps no value of: 2 without a host or store, else 16.
    static int32_t Unavailable(_lumoHost* host) {
        VUZUzaz* self = Of(host);
        return self && self->_store ? kNotAvailable : kNoHost;
    }
    // A value accepted and dropped: 2 without a host or store, else 0.
    static int32_t Ignored(_lumoHost* host) {
        VUZUzaz* self = Of(host);
        return self && self->_store ? kDone : kNoHost;
    }

    // The entries from here on are static functions because the tables hold plain C function
    // pointers, which cannot carry an object; the host record as first argument takes its place.
    static int32_t GetInt(_lumoHost* h, const char* n, int32_t* v) {
        return Forward(h, n, &VUZUzaz::ParGetInt, v);
    }
    static int32_t SetInt(_lumoHost* h, const char* n, int32_t v) {
        return Forward(h, n, &VUZUzaz::ParSetInt, v);
    }
    static int32_t GetDouble(_lumoHost* h, const char* n, double* v) {
        return Forward(h, n, &VUZUzaz::ParGetDouble, v);
    }
    static int32_t SetDouble(_lumoHost* h, const char* n, double v) {
        return Forward(h, n, &VUZUzaz::ParSetDouble, v);
    }
    static int32_t GetBool(_lumoHost* h, const char* n, int32_t* v) {
        return Forward(h, n, &VUZUzaz::ParGetBool, v);
    }
    static int32_t SetBool(_lumoHost* h, const char* n, int32_t v) {
        return Forward(h, n, &VUZUzaz::ParSetBool, v);
    }
    static int32_t GetColor(_lumoHost* h, const char* n, lumoColor* v) {
        return Forward(h, n, &VUZUzaz::ParGetColor, v);
    }
    static int32_t SetColor(_lumoHost* h, const char* n, lumoColor* v) {
        return Forward(h, n, &VUZUzaz::ParSetColor, static_cast<const lumoColor*>(v));
    }
    static int32_t GetPoint(_lumoHost* h, const char* n, lumoPoint* v) {
        return Forward(h, n, &VUZUzaz::ParGetPoint, v);
    }
    static int32_t SetPoint(_lumoHost* h, const char* n, lumoPoint* v) {
        return Forward(h, n, &VUZUzaz::ParSetPoint, static_cast<const lumoPoint*>(v));
    }
    // Curves can be set but not read back: a module that sets one is told 0 and carries on, while
    // asking for it gives 16.
    static int32_t GetCurve(_lumoHost* h, const char*, _lumoCurve*) { return Unavailable(h); }
    static int32_t SetCurve(_lumoHost* h, const char*, _lumoCurve*) { return Ignored(h); }
    // Histograms travel one way, from the module to the store, where the application reads them
    // with GetHistogramParam.
    static int32_t GetHistogram(_lumoHost* h, const char*, _lumoHistogram*) {
        return Unavailable(h);
    }
    static int32_t SetHistogram(_lumoHost* h, const char* n, _lumoHistogram* v) {
        return Forward(h, n, &VUZUzaz::ParSetHistogram, static_cast<const _lumoHistogram*>(v));
    }
    // Unlike curves, tables of this kind and bitmap handles are refused in both directions, so the
    // module learns at once that a set had no effect.
    static int32_t GetLUT(_lumoHost* h, const char*, lumoLUT*) { return Unavailable(h); }
    static int32_t SetLUT(_lumoHost* h, const char*, lumoLUT*) { return Unavailable(h); }
    static int32_t GetBitmapHandle(_lumoHost* h, const char*, const _lumoBitmapHandle**) {
        return Unavailable(h);
    }
    static int32_t SetBitmapHandle(_lumoHost* h, const char*, const _lumoBitmapHandle*) {
        return Unavailable(h);
    }
    // Strings, like histograms, can be written by the module but not read back.
    static int32_t GetString(_lumoHost* h, const char*, const char**) { return Unavailable(h); }
    static int32_t SetString(_lumoHost* h, const char* n, const char* v) {
        return Forward(h, n, &VUZUzaz::ParSetString, v);
    }
    static int32_t GetVelmHandle(_lumoHost* h, const char* n, lumoVelmHandle* v) {
        return Forward(h, n, &VUZUzaz::ParGetVelmHandle, v);
    }
    static int32_t SetVelmHandle(_lumoHost* h, const char* n, lumoVelmHandle* v) {
        return Forward(h, n, &VUZUzaz::ParSetVelmHandle, static_cast<const lumoVelmHandle*>(v));
    }
    static int32_t GetBinary(_lumoHost* h, const char* n, const unsigned char** d,
                             unsigned long* s) {
        return Forward(h, n, &VUZUzaz::ParGetBinary, d, s);
    }
    static int32_t SetBinary(_lumoHost* h, const char* n, const unsigned char* d, unsigned long s) {
        return Forward(h, n, &VUZUzaz::ParSetBinary, d, s);
    }
    static int32_t GetImageInfoData(_lumoHost*, lumoImageInfo*) { return kDone; }
    static int32_t GetStringArray(_lumoHost* h, const char*, lumoStringArray*) {
        return Unavailable(h);
    }
    // Treated like a curve: accepted with 0 and dropped.
    static int32_t SetStringArray(_lumoHost* h, const char*, lumoStringArray*) {
        return Ignored(h);
    }

    // The memory and file entries answer with fixed values and touch none of their arguments, so a
    // caller's output variables keep what they held. A module gets null for any memory it asks for
    // here.
    static void* Allocate(_lumoHost*, unsigned long) { return nullptr; }
    static int32_t Free(_lumoHost*, void*) { return 0; }

    static int32_t Open(_lumoHost*, const char*, lumoAccessMode) { return 0; }
    static int32_t Close(_lumoHost*, int32_t) { return 0; }
    static int32_t Read(_lumoHost*, void*, int32_t, int32_t, int32_t) { return 0; }
    static int32_t Write(_lumoHost*, const void*, int32_t, int32_t, int32_t) { return 0; }
    static int32_t Seek(_lumoHost*, int32_t, long, int32_t) { return 0; }
    static int32_t Tell(_lumoHost*, int32_t) { return 0; }
    static int32_t GetFreeSpace(_lumoHost*, const char*, double*) { return 0; }
    static int32_t GetTempDirectory(_lumoHost*, char*, int32_t) { return 0; }

    // The image operations from here to the bounds calls likewise answer 0 and leave images and
    // rectangles as they were; Copy, after them, does real work.
    static int32_t Blur(_lumoImage*, _lumoImage*, double, lumoRect*) { return 0; }
    static int32_t Median(_lumoImage*, _lumoImage*, int32_t, lumoRect*, int32_t) { return 0; }
    static int32_t Mixer(_lumoImage*, _lumoImage*, _lumoImage*, lumoRect*, int32_t, int32_t, double,
                         double, double) {
        return 0;
    }
    static int32_t Rotate(_lumoImage*, _lumoImage*, double, lumoInterpolationMode, lumoRect*) {
        return 0;
    }
    static int32_t Scale(_lumoImage*, _lumoImage*, double, double, lumoInterpolationMode,
                         lumoRect*) {
        return 0;
    }
    static int32_t Flip(_lumoImage*, _lumoImage*, lumoFlipMode, lumoRect*) { return 0; }
    static int32_t RotationBounds(lumoSize*, lumoSize*, lumoRect*, lumoRect*, double,
                                  lumoInterpolationMode) {
        return 0;
    }
    static int32_t ScalingBounds(lumoSize*, lumoRect*, lumoRect*, double, double,
                                 lumoInterpolationMode) {
        return 0;
    }
    static int32_t FlippingBounds(lumoSize*, lumoRect*, lumoRect*, lumoFlipMode) { return 0; }
    static int32_t Copy(_lumoImage* source, _lumoImage* destination, lumoRect* rect,
                        lumoPoint* point, int32_t mask) {
        return lumoImageCopy(source, destination, rect, point, mask);
    }
    static _lumoHistogram* LchHistogram(_lumoImage*, _lumoIccProfile*) { return nullptr; }
    static _lumoIccProfile* Profile(_lumoHost*) { return nullptr; }

    // Returns nothing, so a call without an object is dropped silently.
    static void Progress(_lumoHost* host, int32_t done, int32_t total) {
        if (VUZUzaz* self = Of(host)) {
            self->SetProgress(done, total);
        }
    }
    // With an object behind the host the answer is 0, go on; 1, stop, comes only when the object
    // is gone.
    static int32_t Abort(_lumoHost* host) { return Of(host) ? 0 : 1; }
};

// Filled by position, so the order must follow the fields of lumoParameterMethods. The compiler
// does not catch every swap: GetInt and GetBool, for one, have the same signature. The table holds
// no state of an object, which lets all objects share it.
const lumoParameterMethods VUZUzaz::_paramMethods = {
    1,
    VUZUzazCalls::GetInt,
    VUZUzazCalls::SetInt,
    VUZUzazCalls::GetDouble,
    VUZUzazCalls::SetDouble,
    VUZUzazCalls::GetBool,
    VUZUzazCalls::SetBool,
    VUZUzazCalls::GetColor,
    VUZUzazCalls::SetColor,
    VUZUzazCalls::GetPoint,
    VUZUzazCalls::SetPoint,
    VUZUzazCalls::GetCurve,
    VUZUzazCalls::SetCurve,
    VUZUzazCalls::GetHistogram,
    VUZUzazCalls::SetHistogram,
    VUZUzazCalls::GetLUT,
    VUZUzazCalls::SetLUT,
    VUZUzazCalls::GetBitmapHandle,
    VUZUzazCalls::SetBitmapHandle,
    VUZUzazCalls::GetString,
    VUZUzazCalls::SetString,
    VUZUzazCalls::GetVelmHandle,
    VUZUzazCalls::SetVelmHandle,
    VUZUzazCalls::GetBinary,
    VUZUzazCalls::SetBinary,
    VUZUzazCalls::GetImageInfoData,
    VUZUzazCalls::GetStringArray,
    VUZUzazCalls::SetStringArray,
    {},
};

const lumoMemoryMethods VUZUzaz::_memoryMethods = {
    1, VUZUzazCalls::Allocate, VUZUzazCalls::Free, {}};

const lumoFileMethods VUZUzaz::_fileMethods = {
    1,
    VUZUzazCalls::Open,
    VUZUzazCalls::Close,
    VUZUzazCalls::Read,
    VUZUzazCalls::Write,
    VUZUzazCalls::Seek,
    VUZUzazCalls::Tell,
    VUZUzazCalls::GetFreeSpace,
    VUZUzazCalls::GetTempDirectory,
};

// Also filled by position. Blur stands in three slots in a row, and creation, pixel colour,
// histogram and release go straight to the image library's functions.
const lumoImageMethods VUZUzaz::_imageMethods = {
    1,
    lumoImageCreate4Params,
    VUZUzazCalls::Blur,
    VUZUzazCalls::Blur,
    VUZUzazCalls::Blur,
    VUZUzazCalls::Median,
    lumoImageCreate4Image,
    lumoImageGetPixelColor,
    VUZUzazCalls::Mixer,
    lumoImageGetHistogram,
    VUZUzazCalls::Rotate,
    VUZUzazCalls::Scale,
    VUZUzazCalls::Flip,
    VUZUzazCalls::RotationBounds,
    VUZUzazCalls::ScalingBounds,
    VUZUzazCalls::FlippingBounds,
    VUZUzazCalls::Copy,
    lumoImageRelease,
    VUZUzazCalls::LchHistogram,
};

// Both slots share one function, which answers null, meaning no profile.
const lumoColorManagementMethods VUZUzaz::_colorManagementMethods = {VUZUzazCalls::Profile,
                                                                     VUZUzazCalls::Profile};

// Keeps the store and the record as plain pointers without owning them. The host record receives
// this object's own address, so a module must not use it after the object is destroyed; the tables
// it points to are static and last longer.
VUZUzaz::VUZUzaz(FilterRecord* record, const wxString& prefix, pellow::ParameterStore* store)
    : _prefix(prefix), _store(store), _record(record) {
    _host.version = 1;
    _host.self = this;
    _host.id = "LUMO.ZUZ.IN.PS";
    _host.progress = VUZUzazCalls::Progress;
    _host.checkAbort = VUZUzazCalls::Abort;
    _host.parameters = &_paramMethods;
    _host.memory = &_memoryMethods;
    _host.files = &_fileMethods;
    _host.images = &_imageMethods;
    _host.colorManagement = &_colorManagementMethods;
}

// With the prefix "lumo::Velm" the name "a" becomes "lumo::Velm.a". An empty prefix adds no dot,
// so the name is used as it is.
wxString VUZUzaz::Name2FullName(const wxString& name) const {
    return _prefix.empty() ? name : _prefix + "." + name;
}

// Sets which stretch of the overall progress the module's next reports cover; SetProgress reads
// these three values, so they are set before the work begins.
void VUZUzaz::InitProgress(int32_t start, int32_t end, int32_t total) {
    _progressStart = start;
    _progressEnd = end;
    _progressTotal = total;
}

void VUZUzaz::SetProgress(int32_t done, int32_t total) {
    if (!_record || !_record->progressProc) {
        return;
    }
    // A total of 0 counts as no progress and avoids the division. Example: from 20 to 60 with 1 of
    // 4 done, the value is 20 + 40 * 0.25 = 30.
    const double fraction = total != 0 ? static_cast<double>(done) / total : 0.0;
    const double value = _progressStart + (_progressEnd - _progressStart) * fraction;
    // A value that is not a number or does not fit 32 bits cannot be cast, so the end of the
    // stretch is reported instead.
    const int32_t reported =
        std::fabs(value) < 2147483648.0 ? static_cast<int32_t>(value) : _progressEnd;
    _record->progressProc(reported, _progressTotal);
}

// The pattern of most getters here: the value is read into a local under the lock and copied out
// only when it was found, so on 16 the caller's variable is unchanged. A null `value` turns the
// call into a test for the name.
int32_t VUZUzaz::ParGetInt(const wxString& name, int32_t* value) const {
    if (!_store) {
        return kNoHost;
    }
    const auto lock = _store->Lock();
    // The store works with long, which may be wider than the module's 32 bits, hence a local of
    // its own type.
    long held = 0;
    const bool found = _store->GetIntParam(Name2FullName(name), &held);
    if (found && value) {
        *value = static_cast<int32_t>(held);
    }
    return Found(found);
}

int32_t VUZUzaz::ParSetInt(const wxString& name, int32_t value) {
    if (!_store) {
        return kNoHost;
    }
    const auto lock = _store->Lock();
    _store->SetIntParam(Name2FullName(name), static_cast<long>(value), true);
    return kDone;
}

int32_t VUZUzaz::ParGetDouble(const wxString& name, double* value) const {
    if (!_store) {
        return kNoHost;
    }
    const auto lock = _store->Lock();
    double held = 0;
    const bool found = _store->GetDoubleParam(Name2FullName(name), &held);
    if (found && value) {
        *value = held;
    }
    return Found(found);
}

int32_t VUZUzaz::ParSetDouble(const wxString& name, double value) {
    if (!_store) {
        return kNoHost;
    }
    const auto lock = _store->Lock();
    _store->SetDoubleParam(Name2FullName(name), value, true);
    return kDone;
}

int32_t VUZUzaz::ParGetBool(const wxString& name, int32_t* value) const {
    if (!_store) {
        return kNoHost;
    }
    const auto lock = _store->Lock();
    // The store fills a bool while the module passes a 32-bit integer, so its address cannot be
    // handed on directly.
    bool held = false;
    const bool found = _store->GetBoolParam(Name2FullName(name), &held);
    if (found && value) {
        *value = held ? 1 : 0;
    }
    return Found(found);
}

int32_t VUZUzaz::ParSetBool(const wxString& name, int32_t value) {
    if (!_store) {
        return kNoHost;
    }
    const auto lock = _store->Lock();
    // Any nonzero value counts as true, so a 5 set here is read back as 1.
    _store->SetBoolParam(Name2FullName(name), value != 0, true);
    return kDone;
}

int32_t VUZUzaz::ParGetColor(const wxString& name, lumoColor* value) const {
    if (!_store) {
        return kNoHost;
    }
    const auto lock = _store->Lock();
    wxColour held;
    const bool found = _store->GetColorParam(Name2FullName(name), &held);
    if (found && value) {
        // Colours are held with 8 bits a channel, so a value set as 0.5 is stored as 127 and comes
        // back as about 0.498. Only the first three components are written.
        value->c[0] = held.Red() / 255.0;
        value->c[1] = held.Green() / 255.0;
        value->c[2] = held.Blue() / 255.0;
    }
    return Found(found);
}

int32_t VUZUzaz::ParSetColor(const wxString& name, const lumoColor* value) {
    if (!_store) {
        return kNoHost;
    }
    // A null value is refused before the lock is taken and leaves the stored colour alone.
    if (!value) {
        return kNotAvailable;
    }
    const auto lock = _store->Lock();
    // The module's colour brings no opacity here, so the stored one is made fully opaque.
    const wxColour colour(ToByte(value->c[0]), ToByte(value->c[1]), ToByte(value->c[2]), 255);
    _store->SetColorParam(Name2FullName(name), colour, true);
    return kDone;
}

int32_t VUZUzaz::ParGetPoint(const wxString& name, lumoPoint* value) const {
    if (!_store) {
        return kNoHost;
    }
    const auto lock = _store->Lock();
    wxPoint held(0, 0);
    const bool found = _store->GetPointParam(Name2FullName(name), &held);
    // Differs from the other getters: the point is written even when the name is not found. The
    // caller then receives what `held` contains, which starts as (0, 0), together with the answer
    // 16.
    if (value) {
        *value = {held.x, held.y};
    }
    return Found(found);
}

int32_t VUZUzaz::ParSetPoint(const wxString& name, const lumoPoint* value) {
    if (!_store) {
        return kNoHost;
    }
    if (!value) {
        return kNotAvailable;
    }
    const auto lock = _store->Lock();
    _store->SetPointParam(Name2FullName(name), wxPoint(value->x, value->y), true);
    return kDone;
}

int32_t VUZUzaz::ParSetHistogram(const wxString& name, const _lumoHistogram* value) {
    if (!_store) {
        return kNoHost;
    }
    // No lock is taken here because the store's histogram and handle operations take it
    // themselves. The answer is 0 even when the name belongs to another kind, whose value the
    // store keeps.
    _store->SetHistogramParam(Name2FullName(name), value);
    return kDone;
}

int32_t VUZUzaz::ParSetString(const wxString& name, const char* utf8) {
    if (!_store) {
        return kNoHost;
    }
    const auto lock = _store->Lock();
    // A null text is stored as an empty string. The value is read as UTF-8, unlike parameter
    // names, which Forward converts as ASCII; bytes that are not valid UTF-8 also give an empty
    // string.
    _store->SetStringParam(Name2FullName(name), wxString::FromUTF8(utf8 ? utf8 : ""), true);
    return kDone;
}

int32_t VUZUzaz::ParGetVelmHandle(const wxString& name, lumoVelmHandle* value) const {
    if (!_store) {
        return kNoHost;
    }
    // The store copies the whole record into this local under its own lock, so the caller never
    // receives a record half changed by another thread that keeps to the lock.
    lumoVelmHandle held{};
    const bool found = _store->GetVelmHandleParam(Name2FullName(name), &held);
    if (found && value) {
        *value = held;
    }
    return Found(found);
}

int32_t VUZUzaz::ParSetVelmHandle(const wxString& name, const lumoVelmHandle* value) {
    if (!_store) {
        return kNoHost;
    }
    if (!value) {
        return kNotAvailable;
    }
    // Passing true makes a bound, active control show the new record, so the module's changes
    // become visible in the window. As with histograms, 0 does not prove that the value was taken.
    _store->SetVelmHandleParam(Name2FullName(name), value, true);
    return kDone;
}

// No bytes are copied here: `data` receives the pointer that the store hands out, and the lock is
// released on return. `data` and `size` may each be null when the caller needs only the other.
int32_t VUZUzaz::ParGetBinary(const wxString& name, const unsigned char** data,
                              unsigned long* size) const {
    if (!_store) {
        return kNoHost;
    }
    const auto lock = _store->Lock();
    void* bytes = nullptr;
    size_t length = 0;
    const bool found = _store->GetBinaryParam(Name2FullName(name), &bytes, &length);
    if (found) {
        if (data) {
            *data = static_cast<const unsigned char*>(bytes);
        }
        if (size) {
            *size = length;
        }
    }
    return Found(found);
}

int32_t VUZUzaz::ParSetBinary(const wxString& name, const unsigned char* data, unsigned long size) {
    if (!_store) {
        return kNoHost;
    }
    const auto lock = _store->Lock();
    // The size goes with the pointer because the data is plain bytes, with no end mark to find its
    // length by.
    _store->SetBinaryParam(Name2FullName(name), data, size);
    return kDone;
}
