/*
 * Plays the host for tests: it fills a filter record with call-backs and answers them from memory.
 * The call-backs are plain static functions without a context argument, so they find their object
 * through one global pointer, and a FakeHost must be alive while they are called. Handles and
 * descriptor tokens are registered when handed out and looked up on use, and most misuse is
 * counted as a violation instead of crashing. Pixels, properties and colour answers come from what
 * the test has set beforehand.
 */
#include "classic/host/testing/FakeHost.h"

#include <algorithm>
#include <cstring>

namespace {

// The host that answers the call-backs: the one constructed last, or null once that one is gone.
FakeHost* gCurrent = nullptr;

}  // namespace

// The record and the suites point into this object, so the record can be used only as long as the
// object lives.
FakeHost::FakeHost() {
    gCurrent = this;
    _handleProcs = {kCurrentHandleProcsVersion,
                    kCurrentHandleProcsCount,
                    HandleNew,
                    HandleDispose,
                    HandleGetSize,
                    HandleSetSize,
                    HandleLock,
                    HandleUnlock,
                    RecoverSpace,
                    DisposeRegular};
    _propertyProcs = {kCurrentPropertyProcsVersion, kCurrentPropertyProcsCount, GetProperty,
                      SetProperty};
    _readProcs = {kCurrentReadDescriptorProcsVersion,
                  kCurrentReadDescriptorProcsCount,
                  OpenRead,
                  CloseRead,
                  GetKey,
                  GetInteger,
                  GetFloat,
                  GetText,
                  GetString};
    _writeProcs = {kCurrentWriteDescriptorProcsVersion,
                   kCurrentWriteDescriptorProcsCount,
                   OpenWrite,
                   CloseWrite,
                   PutInteger,
                   PutFloat,
                   PutText,
                   PutString};
    _descriptorParameters.playInfo = plugInDialogDontDisplay;
    _descriptorParameters.readDescriptorProcs = &_readProcs;
    _descriptorParameters.writeDescriptorProcs = &_writeProcs;
    _record.handleProcs = &_handleProcs;
    _record.propertyProcs = &_propertyProcs;
    _record.descriptorParameters = &_descriptorParameters;
    _record.colorServices = ColourServices;
    _record.advanceState = AdvanceState;
    _record.hostSig = kPhotoshopSignature;
    // AdvanceState still delivers interleaved samples whatever layout is wished; readers have to
    // follow the steps it reports.
    _record.supportsAlternateLayouts = 1;
    _record.bigDocumentData = &_big;
}

// Frees whatever the tested code left open or undisposed; pointers to any of it end here. The
// handles' bytes go with the map.
FakeHost::~FakeHost() {
    for (auto& [handle, block] : _handles) {
        delete handle;
    }
    for (std::vector<Item>* items : _writing) {
        delete items;
    }
    for (ReadToken* token : _reading) {
        delete token;
    }
    // A newer host may have taken over, and its registration must survive the end of an older one.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

FakeHost* FakeHost::Current() {
    return gCurrent;
}

// Compares the pointer value only, so a handle already disposed of can be asked about.
bool FakeHost::Known(Handle handle) const {
    return _handles.count(handle) != 0;
}

// Goes through HandleNew, so a test that makes allocations fail gets null here too. The bytes are
// copied.
Handle FakeHost::NewHandle(const std::string& bytes) {
    Handle handle = HandleNew(static_cast<int32>(bytes.size()));
    if (handle) {
        std::memcpy(*handle, bytes.data(), bytes.size());
    }
    return handle;
}

// An unknown handle gives an empty string and is not counted as a violation.
std::string FakeHost::HandleBytes(Handle handle) const {
    const auto found = _handles.find(handle);
    if (found == _handles.end()) {
        return std::string();
    }
    return std::string(found->second.bytes.begin(), found->second.bytes.end());
}

size_t FakeHost::LockedHandles() const {
    return std::count_if(_handles.begin(), _handles.end(),
                         [](const auto& entry) { return entry.second.locked; });
}

// The handle is a separately allocated pointer to the block's bytes, as host code expects to
// dereference it twice.
Handle FakeHost::HandleNew(int32 size) {
    FakeHost* host = Current();
    if (host->_failAllocations || size < 0) {
        return nullptr;
    }
    Handle handle = new char*;
    Block& block = host->_handles[handle];
    // One spare byte keeps the address valid for an empty handle.
    block.bytes.assign(static_cast<size_t>(size) + 1, 0);
    // Shrinking keeps the storage, so the size reported is exactly the one asked for.
    block.bytes.resize(static_cast<size_t>(size));
    block.address = block.bytes.data();
    block.locked = false;
    *handle = block.address;
    return handle;
}

// Disposing twice is caught here, because the first call removed the handle from the map.
void FakeHost::HandleDispose(Handle handle) {
    FakeHost* host = Current();
    if (!host->Known(handle)) {
        ++host->_violations;
        return;
    }
    host->_handles.erase(handle);
    // A descriptor's items are stored under its handle and must go with it, or a later handle at
    // the same address would seem to be a descriptor.
    host->_descriptors.erase(handle);
    delete handle;
}

int32 FakeHost::HandleGetSize(Handle handle) {
    FakeHost* host = Current();
    if (!host->Known(handle)) {
        ++host->_violations;
        return 0;
    }
    return static_cast<int32>(host->_handles[handle].bytes.size());
}

OSErr FakeHost::HandleSetSize(Handle handle, int32 size) {
    FakeHost* host = Current();
    if (!host->Known(handle) || size < 0) {
        ++host->_violations;
        return paramErr;
    }
    Block& block = host->_handles[handle];
    // Resizing may move the bytes, which would break the pointer a lock has given out.
    if (block.locked) {
        ++host->_violations;
        return paramErr;
    }
    block.bytes.resize(static_cast<size_t>(size));
    // The bytes may have moved, so the master pointer is renewed; addresses taken earlier are
    // stale.
    block.address = block.bytes.data();
    *handle = block.address;
    return noErr;
}

// The lock is a flag, not a count: after two locks a single unlock releases the handle.
Ptr FakeHost::HandleLock(Handle handle, Boolean) {
    FakeHost* host = Current();
    if (!host->Known(handle)) {
        ++host->_violations;
        return nullptr;
    }
    host->_handles[handle].locked = true;
    return *handle;
}

void FakeHost::HandleUnlock(Handle handle) {
    FakeHost* host = Current();
    if (!host->Known(handle)) {
        ++host->_violations;
        return;
    }
    host->_handles[handle].locked = false;
}

void FakeHost::RecoverSpace(int32) {}

// No call to this is expected, so each one counts as a violation.
void FakeHost::DisposeRegular(Handle) {
    ++Current()->_violations;
}

// Version is answered as a simple value, EXIF data and name as new handles which the caller must
// dispose of. The index is ignored.
OSErr FakeHost::GetProperty(uint32 signature, uint32 key, int32 index, intptr_t* simple,
                            Handle* complex) {
    FakeHost* host = Current();
    if (signature != kPhotoshopSignature) {
        return paramErr;
    }
    if (key == propVersion) {
        if (!simple) {
            return paramErr;
        }
        *simple = host->_version;
        return noErr;
    }
    if (!complex) {
        return paramErr;
    }
    *complex = nullptr;
    if (key == propEXIFData) {
        // A document without the property gives success with a null handle, so callers must test
        // the handle and not just the result.
        if (!host->_exif.empty()) {
            *complex = host->NewHandle(host->_exif);
        }
        return noErr;
    }
    if (key == propUnicodeName) {
        if (!host->_name.empty()) {
            // The length is in bytes: a name of three UTF-16 units makes a handle of six, without
            // a terminator.
            const char* units = reinterpret_cast<const char*>(host->_name.data());
            *complex = host->NewHandle(std::string(units, host->_name.size() * 2));
        }
        return noErr;
    }
    return paramErr;
}

OSErr FakeHost::SetProperty(uint32, uint32, int32, intptr_t, Handle) {
    return paramErr;
}

// The handle itself is empty and serves as a key; the items are kept beside it.
Handle FakeHost::NewDescriptor(const std::vector<Item>& items) {
    Handle descriptor = NewHandle(std::string());
    if (descriptor) {
        _descriptors[descriptor] = items;
    }
    return descriptor;
}

// Returns a reference, so an unknown descriptor needs a list that outlives the call.
const std::vector<FakeHost::Item>& FakeHost::DescriptorItems(Handle descriptor) const {
    static const std::vector<Item> kNone;
    const auto found = _descriptors.find(descriptor);
    return found == _descriptors.end() ? kNone : found->second;
}

// The key list is ignored and all items are offered. The token points at the stored items, so the
// descriptor must not be disposed of while it is being read.
PIReadDescriptor FakeHost::OpenRead(PIDescriptorHandle descriptor, DescriptorKeyIDArray) {
    FakeHost* host = Current();
    const auto found = host->_descriptors.find(descriptor);
    if (found == host->_descriptors.end()) {
        return nullptr;
    }
    ReadToken* token = new ReadToken{&found->second, 0};
    host->_reading.insert(token);
    ++host->_openReads;
    return reinterpret_cast<PIReadDescriptor>(token);
}

// A null token is accepted quietly; an unknown one, or one closed before, is a violation.
OSErr FakeHost::CloseRead(PIReadDescriptor token) {
    FakeHost* host = Current();
    ReadToken* read = reinterpret_cast<ReadToken*>(token);
    if (!token) {
        return noErr;
    }
    if (host->_reading.erase(read) == 0) {
        ++host->_violations;
        return paramErr;
    }
    delete read;
    --host->_openReads;
    return noErr;
}

// Steps to the next item and reports its key and type. The value is then fetched by the getter of
// that type.
Boolean FakeHost::GetKey(PIReadDescriptor token, DescriptorKeyID* key, DescType* type,
                         int32* flags) {
    FakeHost* host = Current();
    ReadToken* read = reinterpret_cast<ReadToken*>(token);
    if (host->_reading.count(read) == 0 || read->next >= read->items->size()) {
        return false;
    }
    // After this, next is one past the item being read, which is why CurrentItem looks at next -
    // 1.
    const Item& item = (*read->items)[read->next++];
    *key = item.key;
    *type = item.type;
    *flags = 0;
    return true;
}

// Asking for a value before the first GetKey is a violation. Asking with the wrong type is merely
// refused, and the getter returns an error.
const FakeHost::Item* FakeHost::CurrentItem(PIReadDescriptor token, DescType type) {
    FakeHost* host = Current();
    ReadToken* read = reinterpret_cast<ReadToken*>(token);
    if (host->_reading.count(read) == 0 || read->next == 0) {
        ++host->_violations;
        return nullptr;
    }
    const Item& item = (*read->items)[read->next - 1];
    return item.type == type ? &item : nullptr;
}

OSErr FakeHost::GetInteger(PIReadDescriptor token, int32* value) {
    const Item* item = CurrentItem(token, typeInteger);
    if (!item) {
        return paramErr;
    }
    *value = item->integer;
    return noErr;
}

OSErr FakeHost::GetFloat(PIReadDescriptor token, double* value) {
    const Item* item = CurrentItem(token, typeFloat);
    if (!item) {
        return paramErr;
    }
    *value = item->number;
    return noErr;
}

// Each call makes a new handle, which belongs to the caller.
OSErr FakeHost::GetText(PIReadDescriptor token, Handle* text) {
    const Item* item = CurrentItem(token, typeChar);
    if (!item) {
        return paramErr;
    }
    *text = Current()->NewHandle(item->bytes);
    return *text ? noErr : memFullErr;
}

OSErr FakeHost::GetString(PIReadDescriptor token, Str255* text) {
    const Item* item = CurrentItem(token, typeChar);
    if (!item) {
        return paramErr;
    }
    // Str255 holds a length byte and up to 255 characters, so a text of 300 bytes is cut to 255.
    const size_t length = std::min<size_t>(item->bytes.size(), 255);
    std::memset(*text, 0, sizeof *text);
    (*text)[0] = static_cast<unsigned char>(length);
    std::memcpy(*text + 1, item->bytes.data(), length);
    return noErr;
}

// The address of the growing item list is itself the token.
PIWriteDescriptor FakeHost::OpenWrite() {
    std::vector<Item>* items = new std::vector<Item>();
    Current()->_writing.insert(items);
    return reinterpret_cast<PIWriteDescriptor>(items);
}

// Looks the token up before it is used as a pointer, which catches writes after CloseWrite.
std::vector<FakeHost::Item>* FakeHost::Writing(PIWriteDescriptor token) {
    FakeHost* host = Current();
    std::vector<Item>* items = reinterpret_cast<std::vector<Item>*>(token);
    if (host->_writing.count(items) == 0) {
        ++host->_violations;
        return nullptr;
    }
    return items;
}

// Copies the items into a new descriptor and ends the token; the descriptor's handle belongs to
// the caller.
OSErr FakeHost::CloseWrite(PIWriteDescriptor token, PIDescriptorHandle* descriptor) {
    std::vector<Item>* items = Writing(token);
    if (!items) {
        return paramErr;
    }
    FakeHost* host = Current();
    *descriptor = host->NewDescriptor(*items);
    host->_writing.erase(items);
    delete items;
    return noErr;
}

OSErr FakeHost::PutInteger(PIWriteDescriptor token, DescriptorKeyID key, int32 value) {
    std::vector<Item>* items = Writing(token);
    if (!items) {
        return paramErr;
    }
    items->push_back({key, typeInteger, value, 0.0, std::string()});
    return noErr;
}

OSErr FakeHost::PutFloat(PIWriteDescriptor token, DescriptorKeyID key, const double* value) {
    std::vector<Item>* items = Writing(token);
    if (!items) {
        return paramErr;
    }
    items->push_back({key, typeFloat, 0, *value, std::string()});
    return noErr;
}

OSErr FakeHost::PutText(PIWriteDescriptor token, DescriptorKeyID key, Handle text) {
    std::vector<Item>* items = Writing(token);
    FakeHost* host = Current();
    if (!items || !host->Known(text)) {
        ++host->_violations;
        return paramErr;
    }
    // The bytes are copied, so the caller keeps the handle and still has to dispose of it.
    items->push_back({key, typeChar, 0, 0.0, host->HandleBytes(text)});
    return noErr;
}

OSErr FakeHost::PutString(PIWriteDescriptor token, DescriptorKeyID key, const unsigned char* text) {
    std::vector<Item>* items = Writing(token);
    if (!items) {
        return paramErr;
    }
    // The first byte is the length: 3 followed by "abc" stores "abc", and zero bytes inside the
    // text are kept.
    items->push_back(
        {key, typeChar, 0, 0.0, std::string(reinterpret_cast<const char*>(text + 1), text[0])});
    return noErr;
}

// The samples are expected interleaved, row after row without padding: width * height * channels *
// depth bytes, with depth in bytes per sample.
void FakeHost::SetDocument(int16 imageMode, int width, int height, int channels, int depth,
                           const std::vector<unsigned char>& samples) {
    _record.imageMode = imageMode;
    _record.planes = static_cast<int16>(channels);
    // These fields have 16 bits, so a width of 40000 reads as -25536 here and is right only in the
    // 32-bit size below. Both points store the vertical value first.
    _record.imageSize = {static_cast<int16>(height), static_cast<int16>(width)};
    _big.imageSize32 = {height, width};
    _width = width;
    _height = height;
    _channels = channels;
    _depth = depth;
    _samples = samples;
}

// Delivers the requested rectangle and planes of the document as interleaved samples. The rates
// are not looked at, so the rectangle counts in document pixels and nothing is reduced.
OSErr FakeHost::AdvanceState() {
    FakeHost* host = Current();
    // The host's call-backs belong to its thread; another thread touches nothing.
    if (std::this_thread::get_id() != host->_thread) {
        ++host->_foreignThreadCalls;
        return paramErr;
    }
    FilterRecord& record = host->_record;
    ++host->_advanceCalls;
    // Cleared first, so a refused or empty request cannot leave the previous data visible.
    record.inData = nullptr;
    if (host->_advanceError != noErr) {
        return host->_advanceError;
    }
    // Follows the same flag as the plug-in's setters: the 32-bit rectangle counts only once it has
    // been marked as in use.
    const bool big = host->_big.PluginUsing32BitCoordinates != 0;
    const VRect in = big ? host->_big.inRect32
                         : VRect{record.inRect.top, record.inRect.left, record.inRect.bottom,
                                 record.inRect.right};
    const int lo = record.inLoPlane;
    const int hi = record.inHiPlane;
    // Keeps the copy below inside the samples. The high plane is inclusive, so with 3 channels
    // plane 2 is the last one accepted.
    if (in.right < in.left || in.bottom < in.top || lo < 0 || hi < lo || hi >= host->_channels ||
        in.left < 0 || in.top < 0 || in.right > host->_width || in.bottom > host->_height) {
        return paramErr;
    }
    const int width = in.right - in.left;
    const int height = in.bottom - in.top;
    const int planes = hi - lo + 1;
    // An empty rectangle is a valid request: it succeeds with no data.
    if (width == 0 || height == 0) {
        return noErr;
    }
    // Interleaved copy of the requested planes.
    host->_delivered.assign(static_cast<size_t>(width) * height * planes * host->_depth, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // In a one-byte document 4 pixels wide with 3 channels, plane 1 of the pixel at column
            // 1, row 1 starts at (1 * 4 + 1) * 3 + 1 = 16.
            const size_t source =
                ((static_cast<size_t>(in.top + y) * host->_width + in.left + x) * host->_channels +
                 lo) *
                host->_depth;
            const size_t target = (static_cast<size_t>(y) * width + x) * planes * host->_depth;
            std::memcpy(&host->_delivered[target], &host->_samples[source],
                        static_cast<size_t>(planes) * host->_depth);
        }
    }
    // The pointer holds until the next request that delivers, which refills the same buffer.
    record.inData = host->_delivered.data();
    // Two pixels with two planes of two bytes each give a column step of 4, a row step of 8 and a
    // plane step of 2.
    record.inColumnBytes = planes * host->_depth;
    record.inRowBytes = width * planes * host->_depth;
    record.inPlaneBytes = host->_depth;
    return noErr;
}

void FakeHost::SetSampleColour(int16 c0, int16 c1, int16 c2, int16 c3) {
    const int16 colour[4] = {c0, c1, c2, c3};
    std::copy(colour, colour + 4, _sample);
}

// The components are handed out only when the result is noErr; any other result acts as a
// cancelled dialog.
void FakeHost::SetChooseAnswer(OSErr result, int16 c0, int16 c1, int16 c2, int16 c3) {
    _chooseResult = result;
    const int16 colour[4] = {c0, c1, c2, c3};
    std::copy(colour, colour + 4, _chosen);
}

// Answers the colour picker and the sampler from preset values and converts between spaces with
// simple arithmetic, which gives tests predictable numbers and not real colours.
OSErr FakeHost::ColourServices(ColorServicesInfo* info) {
    FakeHost* host = Current();
    if (info->infoSize != sizeof(ColorServicesInfo)) {
        ++host->_violations;
        return paramErr;
    }
    // Recorded before anything is changed, so tests see the request as it came in.
    host->_lastColour = *info;
    int16* c = info->colorComponents;
    switch (info->selector) {
        case plugIncolorServicesChooseColor: {
            const unsigned char* prompt = *info->selectorParameter.pickerPrompt;
            // The prompt is a Pascal string, with its length in the first byte.
            host->_lastPrompt.assign(reinterpret_cast<const char*>(prompt + 1), prompt[0]);
            // On any other result the caller's components stay as they were.
            if (host->_chooseResult == noErr) {
                std::copy(host->_chosen, host->_chosen + 4, c);
            }
            return host->_chooseResult;
        }
        case plugIncolorServicesSamplePoint:
            std::copy(host->_sample, host->_sample + 4, c);
            return noErr;
        case plugIncolorServicesConvertColor:
            break;
        default:
            return paramErr;
    }
    const int16 from = info->sourceSpace;
    const int16 to = info->resultSpace;
    if ((from == plugIncolorServicesRGBSpace && to == plugIncolorServicesCMYKSpace) ||
        (from == plugIncolorServicesCMYKSpace && to == plugIncolorServicesRGBSpace)) {
        // The same formula serves both directions: (10, 20, 30) becomes (245, 235, 225) and back.
        // The fourth component is always cleared.
        for (int i = 0; i < 3; ++i) {
            c[i] = static_cast<int16>(255 - c[i]);
        }
        c[3] = 0;
    } else if (from == plugIncolorServicesRGBSpace && to == plugIncolorServicesLabSpace) {
        for (int i = 0; i < 3; ++i) {
            // Whole-number halving loses the odd unit: 255 becomes 127, and the way back gives
            // 254.
            c[i] = static_cast<int16>(c[i] / 2);
        }
    } else if (from == plugIncolorServicesLabSpace && to == plugIncolorServicesRGBSpace) {
        for (int i = 0; i < 3; ++i) {
            c[i] = static_cast<int16>(c[i] * 2);
        }
    } else if (from != to) {
        // Equal spaces succeed without a change; other pairs are refused.
        return paramErr;
    }
    return noErr;
}
