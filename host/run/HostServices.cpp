/*
 * Answers the calls a plug-in makes back into the host for handles, buffers, properties, suites,
 * strings and colours. These C functions receive no context, so each finds its HostServices
 * through the static current pointer and passes the thread check in entered() before it does
 * anything else. The constructor fills the procs tables with them and makes the new instance
 * current; the destructor brings back the one before it, so nested hosts must end in reverse
 * order. A breach is kept by fail() while the call itself returns an error or a neutral value,
 * leaving the driver to look at failed() afterwards.
 */
#include "host/run/HostServices.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/run/ColorConversion.h"

namespace orvane::host {

HostServices* HostServices::_current = nullptr;

namespace {

// Null means either that no host is current or that the call came from a wrong thread; in the
// second case onEntryThread has already recorded the failure. Callers turn null into their own
// error value.
HostServices* entered(const char* callback) {
    HostServices* host = HostServices::current();
    return host && host->onEntryThread(callback) ? host : nullptr;
}

// A handle call with a handle the host did not give out: the plug-in's memory is corrupt or
// it is using a freed handle; nothing of it may be touched.
bool knownHandle(HostServices* host, Handle handle, const char* callback) {
    if (host->handles().owns(handle)) {
        return true;
    }
    host->fail(std::string(callback) + " was given a handle the host did not give out");
    return false;
}

Handle newHandle(int32 size) {
    HostServices* host = entered("newProc");
    return host ? host->handles().create(size) : nullptr;
}

void disposeHandle(Handle handle) {
    HostServices* host = entered("disposeProc");
    // A null handle is ignored without a failure, while a non-null one the table does not own is
    // recorded as a breach.
    if (host && handle && knownHandle(host, handle, "disposeProc")) {
        host->handles().dispose(handle);
    }
}

void disposeRegularHandle(Handle handle) {
    HostServices* host = entered("disposeRegularHandleProc");
    if (host && handle) {
        host->fail(
            "disposeRegularHandleProc was given a handle; this host gives out no "
            "regular handles");
    }
}

int32 handleSize(Handle handle) {
    HostServices* host = entered("getSizeProc");
    // The signature has no way to report an error, so a refused call gives 0 and the recorded
    // failure tells it apart from an empty handle.
    return host && knownHandle(host, handle, "getSizeProc") ? host->handles().size(handle) : 0;
}

OSErr setHandleSize(Handle handle, int32 size) {
    HostServices* host = entered("setSizeProc");
    // Ownership is settled before the table is asked to resize, so memFullErr can only mean that
    // the resize itself did not succeed.
    if (!host || !knownHandle(host, handle, "setSizeProc")) {
        return nilHandleErr;
    }
    return host->handles().resize(handle, size) ? noErr : memFullErr;
}

// The unnamed flag has no effect on how the handle is locked.
Ptr lockHandle(Handle handle, Boolean) {
    HostServices* host = entered("lockProc");
    return host && knownHandle(host, handle, "lockProc") ? host->handles().lock(handle) : nullptr;
}

void unlockHandle(Handle handle) {
    HostServices* host = entered("unlockProc");
    if (host && knownHandle(host, handle, "unlockProc")) {
        host->handles().unlock(handle);
    }
}

void recoverSpace(int32) {
    // Nothing is freed here; the call is made only so that use from a wrong thread is still
    // recorded.
    entered("recoverSpaceProc");
}

bool knownBuffer(HostServices* host, BufferID buffer, const char* callback) {
    if (host->buffers().owns(buffer)) {
        return true;
    }
    host->fail(std::string(callback) + " was given a buffer the host did not give out");
    return false;
}

OSErr allocateBuffer(int32 size, BufferID* buffer) {
    HostServices* host = entered("allocateProc");
    if (!host || !buffer) {
        return paramErr;
    }
    *buffer = host->buffers().allocate(size);
    // The result is stored before it is tested, so on memFullErr the caller's variable holds the
    // null buffer and not an old value.
    return *buffer ? noErr : memFullErr;
}

Ptr lockBuffer(BufferID buffer, Boolean) {
    HostServices* host = entered("lockProc");
    return host && knownBuffer(host, buffer, "lockProc") ? host->buffers().lock(buffer) : nullptr;
}

void unlockBuffer(BufferID buffer) {
    HostServices* host = entered("unlockProc");
    if (host) {
        // No lock state is changed; the check is made for its side effect, the failure recorded
        // for a foreign buffer, so its result is dropped.
        knownBuffer(host, buffer, "unlockProc");
    }
}

void freeBuffer(BufferID buffer) {
    HostServices* host = entered("freeProc");
    if (host && knownBuffer(host, buffer, "freeProc")) {
        host->buffers().free(buffer);
    }
}

int32 bufferSpace() {
    HostServices* host = entered("spaceProc");
    // The free space is a 64-bit count but the interface returns 32 bits. With 3221225472 bytes
    // free the plug-in is told 2147483647; a bare cast would give a negative number.
    return host ? static_cast<int32>(std::min<std::int64_t>(host->buffers().available(), INT32_MAX))
                : 0;
}

OSErr getPropertyShim(uint32 signature, uint32 key, int32 index, intptr_t* simple,
                      Handle* complex) {
    HostServices* host = entered("getPropertyProc");
    // Dispatches to the virtual method, so a derived host decides the answer; the base class
    // refuses every property.
    return host ? host->getProperty(signature, key, index, simple, complex) : paramErr;
}

OSErr setPropertyShim(uint32 signature, uint32 key, int32 index, intptr_t simple, Handle complex) {
    HostServices* host = entered("setPropertyProc");
    return host ? host->setProperty(signature, key, index, simple, complex) : paramErr;
}

SPErr acquireSuite(const char* name, int32 version, const void** suite) {
    HostServices* host = entered("AcquireSuite");
    // The name must be tested first because suite() takes a std::string, which cannot be built
    // from a null pointer.
    if (!host || !name || !suite) {
        return kSPBadParameterError;
    }
    *suite = host->suite(name, version);
    return *suite ? kSPNoError : kSPSuiteNotFoundError;
}

SPErr releaseSuite(const char* name, int32 version) {
    HostServices* host = entered("ReleaseSuite");
    if (!host || !name) {
        return kSPBadParameterError;
    }
    // No count of acquisitions is kept: the call succeeds for whatever name and version suite()
    // can still find.
    return host->suite(name, version) ? kSPNoError : kSPSuiteNotFoundError;
}

Boolean isEqual(const char* a, const char* b) {
    // A null argument makes the strings unequal, even against another null, and keeps strcmp from
    // reading through it.
    return entered("IsEqual") && a && b && std::strcmp(a, b) == 0;
}

void changeProgressText(ASZString text) {
    HostServices* host = entered("ChangeProgressText");
    if (!host) {
        return;
    }
    // Ownership must be checked before stringText(), whose map lookup throws for an unknown id.
    // Here a foreign string ends the run, whereas AddRef and Release below just return an error
    // code.
    if (!host->ownsString(text)) {
        host->fail("ChangeProgressText was given a ZString the host did not make");
    } else {
        host->setProgressText(host->stringText(text));
    }
}

ASErr makeString(const char* text, size_t byteCount, ASZString* made) {
    HostServices* host = entered("MakeFromUTF8");
    // Null text is accepted with a count of 0 and makes an empty string. The count alone sets the
    // length, so the text needs no terminator and may contain zero bytes.
    if (!host || !made || (!text && byteCount)) {
        return kSPBadParameterError;
    }
    *made = host->makeString(std::string(text ? text : "", byteCount));
    return kSPNoError;
}

ASErr retainString(ASZString string) {
    HostServices* host = entered("AddRef");
    if (!host || !host->ownsString(string)) {
        return kSPBadParameterError;
    }
    host->retainString(string);
    return kSPNoError;
}

ASErr releaseString(ASZString string) {
    HostServices* host = entered("Release");
    if (!host || !host->ownsString(string)) {
        return kSPBadParameterError;
    }
    host->releaseString(string);
    return kSPNoError;
}

// Converts `count` four-slot colours in place; a colour of n channels sits in the last n slots.
template <typename Color>
SPErr convertColors(const char* callback, int16 from, int16 to, Color* colors, int16 count,
                    Color* out, double scale) {
    if (!entered(callback)) {
        return kSPBadParameterError;
    }
    const int inChannels = colorSpaceChannels(from), outChannels = colorSpaceChannels(to);
    // A space with no channels is refused; a count of 0 passes and changes nothing.
    if (!colors || !out || count < 0 || inChannels == 0 || outChannels == 0) {
        return kSPBadParameterError;
    }
    for (int16 i = 0; i < count; ++i) {
        double c[4] = {};
        for (int k = 0; k < inChannels; ++k) {
            // With 3 channels the values come from slots 1 to 3, with 1 channel from slot 3.
            // Values above full scale are capped: 40000 / 32768 would be 1.22 and becomes 1.0.
            c[k] = std::min(1.0, colors[i][4 - inChannels + k] / scale);
        }
        convertColor(from, to, c);
        // The colour has been read completely into c by now, which is what lets out be the same
        // array as colors. Clearing all four slots leaves zeros in front of a result with fewer
        // than four channels.
        for (int k = 0; k < 4; ++k) {
            out[i][k] = 0;
        }
        for (int k = 0; k < outChannels; ++k) {
            // Adding 0.5 before the cast rounds to nearest: 0.5 on the 255 scale gives 127.5 +
            // 0.5, stored as 128.
            out[i][4 - outChannels + k] = static_cast<std::uint16_t>(c[k] * scale + 0.5);
        }
    }
    return kSPNoError;
}

SPErr convert8(int16 from, int16 to, Color8* colors, int16 count) {
    return convertColors("Convert8", from, to, colors, count, colors, 255.0);
}

SPErr convert16(int16 from, int16 to, Color16* colors, int16 count) {
    // Full intensity in 16-bit samples is 32768 here, not 65535.
    return convertColors("Convert16", from, to, colors, count, colors, 32768.0);
}

SPErr convertToMonitor(int16 from, Color8* in, Color8* out, int16 count) {
    return convertColors("ConvertToMonitorRGB", from, int16(plugIncolorServicesRGBSpace), in, count,
                         out, 255.0);
}

// UTF-16 of the UTF-8 text, and back; malformed bytes become U+FFFD.
std::u16string utf16Of(const std::string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the sequence length: 0xC3 >> 5 is 6, so two bytes. A continuation
        // byte in lead position matches no case and gets 0, which makes it invalid below.
        const int length = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 0;
        char32_t code = length == 1   ? c
                        : length == 2 ? c & 0x1F
                        : length == 3 ? c & 0x0F
                                      : c & 0x07;
        // The length test comes first so that a sequence cut off at the end of the text is never
        // read past it.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(u'\uFFFD');
            // Only one byte is skipped, so decoding picks up again at the next one. The bytes E2
            // 82 41 give U+FFFD twice and then 'A'.
            ++i;
            continue;
        }
        i += length;
        // Code points above the 16-bit range need a surrogate pair: 0x1F600 becomes 0xF600 after
        // the subtraction, then D83D and DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

std::string utf8Of(const ASUnicode* text, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        char32_t code = text[i];
        // A high surrogate followed by a low one is joined and the increment consumes the second
        // unit: D83D DE00 gives 0x1F600. This test must precede the next, which turns any
        // surrogate left unpaired into U+FFFD.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // Three-byte form: U+20AC is written as E2 82 AC.
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

ASErr makeStringFromUnicode(const ASUnicode* text, size_t count, ASZString* made) {
    HostServices* host = entered("MakeFromUnicode");
    if (!host || !made || (!text && count)) {
        return kSPBadParameterError;
    }
    *made = host->makeString(utf8Of(text, count));
    return kSPNoError;
}

ASErr unicodeLength(ASZString string, uint32* length) {
    HostServices* host = entered("LengthAsUnicodeCString");
    // The length counts UTF-16 units without a terminator, and a character outside the 16-bit
    // range counts as two.
    if (!host || !length || !host->ownsString(string)) {
        return kSPBadParameterError;
    }
    *length = static_cast<uint32>(utf16Of(host->stringText(string)).size());
    return kSPNoError;
}

ASErr asUnicode(ASZString string, ASUnicode* buffer, uint32 size, Boolean terminate) {
    HostServices* host = entered("AsUnicodeCString");
    if (!host || !buffer || !host->ownsString(string)) {
        return kSPBadParameterError;
    }
    const std::u16string units = utf16Of(host->stringText(string));
    // The size is in units, not bytes: five units with a terminator need a size of 6. A buffer
    // that is too small is refused whole and left untouched.
    if (units.size() + (terminate ? 1 : 0) > size) {
        return kSPBadParameterError;
    }
    std::copy(units.begin(), units.end(), buffer);
    if (terminate) {
        buffer[units.size()] = 0;
    }
    return kSPNoError;
}

// The initialisers follow the field order of the suite structs and must be kept in step with it.
// The tables are static, so a suite pointer held by a plug-in does not depend on the life of one
// HostServices.
const PSProgressSuite1 kProgressSuite = {changeProgressText};
const ASZStringSuite1 kZStringSuite = {
    makeString, retainString, releaseString, makeStringFromUnicode, unicodeLength, asUnicode};
const PSHandleSuite1 kHandleSuite = {newHandle,     disposeHandle, handleSize,
                                     setHandleSize, lockHandle,    unlockHandle};
const PSPropertySuite1 kPropertySuite = {getPropertyShim, setPropertyShim};
const PSColorSpaceSuite1 kColorSpaceSuite = {convert8, convert16, convertToMonitor};

}  // namespace

// Must run on the thread that will call the plug-in's entry, because that thread is the one
// remembered. The same memory limit is handed to the handle table and the buffer table separately.
HostServices::HostServices(std::int64_t memoryLimit)
    : _previous(_current),
      _entryThread(pthread_self()),
      _handles(memoryLimit),
      _buffers(memoryLimit),
      _handleProcs{kCurrentHandleProcsVersion,
                   kCurrentHandleProcsCount,
                   newHandle,
                   disposeHandle,
                   handleSize,
                   setHandleSize,
                   lockHandle,
                   unlockHandle,
                   recoverSpace,
                   disposeRegularHandle},
      _bufferProcs{kCurrentBufferProcsVersion,
                   kCurrentBufferProcsCount,
                   allocateBuffer,
                   lockBuffer,
                   unlockBuffer,
                   freeBuffer,
                   bufferSpace},
      _propertyProcs{kCurrentPropertyProcsVersion, kCurrentPropertyProcsCount, getPropertyShim,
                     setPropertyShim},
      _basicSuite{acquireSuite, releaseSuite, isEqual} {
    // Done last, so the previous host has been saved and the tables are built before a call-back
    // can reach this instance.
    _current = this;
}

HostServices::~HostServices() {
    _current = _previous;
}

bool HostServices::onEntryThread(const char* callback) {
    if (pthread_equal(pthread_self(), _entryThread)) {
        return true;
    }
    fail(std::string(callback) + " was called from a thread other than the entry's");
    return false;
}

void HostServices::fail(const std::string& message) {
    // Later failures are dropped in favour of the first. The message must not be empty, since
    // failed() judges by that.
    if (_failure.empty()) {
        _failure = message;
    }
}

const void* HostServices::suite(const std::string& name, int32 version) {
    // Searches from the innermost host outwards, so an inner host's own suite hides one of the
    // same name and version further out. These suites may have any version; the common ones below
    // exist only as version 1.
    for (HostServices* host = this; host; host = host->_previous) {
        if (const void* found = host->ownSuite(name, version)) {
            return found;
        }
    }
    if (version != 1) {
        return nullptr;
    }
    if (name == kPSProgressSuite) {
        return &kProgressSuite;
    }
    if (name == kASZStringSuite) {
        return &kZStringSuite;
    }
    if (name == kPSHandleSuite) {
        return &kHandleSuite;
    }
    if (name == kPSPropertySuite) {
        return &kPropertySuite;
    }
    if (name == kPSColorSpaceSuite) {
        return &kColorSpaceSuite;
    }
    return nullptr;
}

const void* HostServices::ownSuite(const std::string&, int32) {
    return nullptr;
}

OSErr HostServices::getProperty(uint32, uint32, int32, intptr_t*, Handle*) {
    return paramErr;
}
OSErr HostServices::setProperty(uint32, uint32, int32, intptr_t, Handle) {
    return paramErr;
}

// The id is the address of the heap-allocated text. It is taken before the move and stays valid
// because moving the unique_ptr into the map, or rehashing the map, does not move the text. The
// string starts with one reference, which belongs to the caller.
ASZString HostServices::makeString(std::string text) {
    HostString string;
    string.text = std::make_unique<std::string>(std::move(text));
    auto id = reinterpret_cast<ASZString>(string.text.get());
    _strings.emplace(id, std::move(string));
    return id;
}

// The string must be owned, as the lookup result is used unchecked; the Release call-back tests
// this first. Dropping the last reference frees the text, after which ownsString() no longer knows
// the id.
void HostServices::releaseString(ASZString string) {
    auto it = _strings.find(string);
    if (--it->second.references == 0) {
        _strings.erase(it);
    }
}

}  // namespace orvane::host
