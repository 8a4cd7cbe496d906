/*
 * Carries integers, floats, texts, bytes and images between the products and the host's
 * descriptors, over two host interfaces. For filter calls, the reader scans a token key by key,
 * and the writer gathers values in a token until close puts the finished descriptor into the
 * parameters. For automation plug-ins, a thin wrapper calls the action descriptor suite, and the
 * functions at the end check a message before taking its parts. Both sides share the Base64
 * helpers, so bytes with zeros in them can travel as host text.
 */
#include "plugin/common/host_integration/photoshop/PhotoshopDescriptor.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/convert.h"

namespace lumo::photoshop {

namespace {

// False for a text outside the alphabet; stops at the end of the data.
bool decodeBase64(const Text& encoded, std::vector<uint8_t>& out) {
    // The first call passes no buffer and serves only to learn the decoded size; its answer is
    // ignored because the second call decides.
    size_t size = 0;
    text::base64Decode(encoded, nullptr, &size);
    // Decoding into at least one byte checks every character, also of a text that decodes to
    // nothing.
    std::vector<uint8_t> bytes(std::max<size_t>(size, 1));
    size_t room = bytes.size();
    if (!text::base64Decode(encoded, bytes.data(), &room)) {
        return false;
    }
    // Cuts back to the real size: a text that decodes to nothing had one byte of room and ends
    // here with none.
    bytes.resize(size);
    out.swap(bytes);
    return true;
}

// Data without a NUL is taken whole, since the search then stops at the end.
Text upToNul(const std::vector<uint8_t>& bytes) {
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t(0));
    return Text(std::string(bytes.begin(), end));
}

// The NUL becomes part of the stored value, which is where upToNul later cuts. "ab" gives the
// bytes 61 62 00, which putText stores as "YWIA".
std::vector<uint8_t> withNul(const Text& text) {
    std::vector<uint8_t> bytes(text.data(), text.data() + text.length());
    bytes.push_back(0);
    return bytes;
}

// "WIDTH:HEIGHT:" and the pixels; false unless both fields have 1 to 4 digits and the data
// holds every pixel.
bool parseImageText(const std::vector<uint8_t>& bytes, int32_t& width, int32_t& height,
                    size_t& offset) {
    const std::string text(bytes.begin(), bytes.end());
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos) {
        return false;
    }
    const std::string w = text.substr(0, first);
    const std::string h = text.substr(first + 1, second - first - 1);
    // Four digits at most keep std::stoi from overflowing and the pixel size within 9999 * 9999 *
    // 3 bytes; signs and spaces are refused, which std::stoi alone would accept.
    const auto digits = [](const std::string& field) {
        return !field.empty() && field.size() <= 4 &&
               std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(w) || !digits(h)) {
        return false;
    }
    width = std::stoi(w);
    height = std::stoi(h);
    offset = second + 1;
    // The second colon lies inside the data, so offset is at most the size and the subtraction
    // cannot wrap. For "12:3:" the colons are at 2 and 4, offset is 5, and 12 * 3 * 3 = 108 bytes
    // must follow; extra bytes are tolerated.
    return width > 0 && height > 0 &&
           bytes.size() - offset >= static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
}

}  // namespace

PhotoshopDescriptorReader::PhotoshopDescriptorReader(PIDescriptorParameters* params,
                                                     HandleProcs* handleProcs)
    : params(params),
      handleProcs(handleProcs),
      readProcs(params ? params->readDescriptorProcs : nullptr) {
    open();
}

// Starting over means closing the old token and opening a new one, as getKeyProc only moves
// forward. Without read procedures the token stays null, and every lookup then fails.
void PhotoshopDescriptorReader::open() {
    close();
    if (readProcs != nullptr && readProcs->openReadDescriptorProc != nullptr) {
        token = readProcs->openReadDescriptorProc(params->descriptor, nullptr);
    }
}

void PhotoshopDescriptorReader::close() {
    if (token != nullptr) {
        readProcs->closeReadDescriptorProc(token);
        token = nullptr;
    }
}

// On success the token stands on the wanted key, and the value must be read before the next find,
// which reopens it. The first of several equal keys wins. On failure `type` may hold the type of
// some other key, so the answer has to be checked first.
bool PhotoshopDescriptorReader::find(DescriptorKeyID key, DescType& type) {
    open();
    if (token == nullptr) {
        return false;
    }
    DescriptorKeyID current = 0;
    int32 flags = 0;
    while (readProcs->getKeyProc(token, &current, &type, &flags)) {
        if (current == key) {
            return true;
        }
    }
    return false;
}

bool PhotoshopDescriptorReader::hasKey(DescriptorKeyID key) {
    DescType type = 0;
    return find(key, type);
}

bool PhotoshopDescriptorReader::getInteger(DescriptorKeyID key, int32_t& out) {
    DescType type = 0;
    if (!find(key, type)) {
        return false;
    }
    // A key of the wrong type is reported through LUMO_FAIL, whereas a missing key is an ordinary
    // case and stays silent.
    if (type != typeInteger) {
        LUMO_FAIL("0");
        return false;
    }
    int32 value = 0;
    if (readProcs->getIntegerProc(token, &value) != noErr) {
        return false;
    }
    out = value;
    return true;
}

// Reads the value find has moved to. An empty value or a failed lock still answers true, with no
// bytes; false means that no text handle was obtained. Handle procedures are required up front,
// since the handle could be neither read nor released without them.
bool PhotoshopDescriptorReader::readText(std::vector<uint8_t>& bytes) {
    if (handleProcs == nullptr) {
        return false;
    }
    Handle handle = nullptr;
    if (readProcs->getTextProc(token, &handle) != noErr || handle == nullptr) {
        return false;
    }
    const int32 size = handleProcs->getSizeProc(handle);
    const char* data = handleProcs->lockProc(handle, false);
    if (data != nullptr && size > 0) {
        bytes.assign(data, data + size);
        // Only one final NUL goes; any before it belong to the value.
        if (bytes.back() == 0) {
            bytes.pop_back();
        }
    } else {
        bytes.clear();
    }
    // This method owns the handle it was given, so it is released on both paths, after the bytes
    // have been taken out.
    handleProcs->unlockProc(handle);
    handleProcs->disposeProc(handle);
    return true;
}

Text PhotoshopDescriptorReader::getText(DescriptorKeyID key, bool* found) {
    if (found != nullptr) {
        *found = false;
    }
    DescType type = 0;
    std::vector<uint8_t> stored;
    if (!find(key, type) || type != typeChar || !readText(stored)) {
        return Text();
    }
    if (found != nullptr) {
        *found = true;
    }
    std::vector<uint8_t> decoded;
    if (!decodeBase64(Text(std::string(stored.begin(), stored.end())), decoded)) {
        return Text();
    }
    return upToNul(decoded);
}

Text PhotoshopDescriptorReader::getPlainText(DescriptorKeyID key) {
    DescType type = 0;
    std::vector<uint8_t> stored;
    if (!find(key, type) || type != typeChar || !readText(stored)) {
        return Text();
    }
    return Text(std::string(stored.begin(), stored.end()));
}

int32_t PhotoshopDescriptorReader::getBytes(DescriptorKeyID key, std::vector<uint8_t>& out) {
    DescType type = 0;
    if (!find(key, type)) {
        // A null token after find means that there was no descriptor to search, which is an error;
        // with a token the key is simply not there.
        return token == nullptr ? kParmError : 0;
    }
    std::vector<uint8_t> stored;
    std::vector<uint8_t> decoded;
    if (type != typeChar || !readText(stored) ||
        !decodeBase64(Text(std::string(stored.begin(), stored.end())), decoded)) {
        return kParmError;
    }
    // Swapped in only after decoding succeeded, so every failure leaves the caller's bytes as they
    // were.
    out.swap(decoded);
    return 0;
}

PhotoshopDescriptorWriter::PhotoshopDescriptorWriter(PIDescriptorParameters* params,
                                                     HandleProcs* handleProcs)
    : params(params), handleProcs(handleProcs) {
    // writeProcs is set only when both pointers are there, and a token needs writeProcs. The other
    // methods rely on this: a non-null token proves that params, handleProcs and writeProcs can be
    // used.
    if (params != nullptr && handleProcs != nullptr) {
        writeProcs = params->writeDescriptorProcs;
    }
    open();
}

// Ends a token without publishing it: closing produces a descriptor in any case, so it goes into a
// scratch handle that is disposed at once, and params->descriptor is not touched.
void PhotoshopDescriptorWriter::dropToken() {
    if (token == nullptr) {
        return;
    }
    PIDescriptorHandle scratch = nullptr;
    writeProcs->closeWriteDescriptorProc(token, &scratch);
    if (scratch != nullptr) {
        handleProcs->disposeProc(scratch);
    }
    token = nullptr;
}

void PhotoshopDescriptorWriter::open() {
    dropToken();
    if (writeProcs != nullptr && writeProcs->openWriteDescriptorProc != nullptr) {
        token = writeProcs->openWriteDescriptorProc();
    }
}

// Publishes the new descriptor. The previous one is disposed and its pointer cleared before the
// host fills in the replacement, as nothing would refer to the old handle afterwards. With the
// token gone, a second close does nothing and puts answer false until open is called.
void PhotoshopDescriptorWriter::close() {
    if (token == nullptr) {
        return;
    }
    if (params->descriptor != nullptr) {
        handleProcs->disposeProc(params->descriptor);
        params->descriptor = nullptr;
    }
    writeProcs->closeWriteDescriptorProc(token, &params->descriptor);
    token = nullptr;
}

void PhotoshopDescriptorWriter::discard() {
    dropToken();
}

bool PhotoshopDescriptorWriter::putInteger(DescriptorKeyID key, int32_t value) {
    return token != nullptr && writeProcs->putIntegerProc(token, key, value) == noErr;
}

bool PhotoshopDescriptorWriter::putFloat(DescriptorKeyID key, double value) {
    return token != nullptr && writeProcs->putFloatProc(token, key, &value) == noErr;
}

// Shared last step of the text, byte and image puts: the data goes into a new host handle, which
// is put under the key. Lengths above INT32_MAX are refused because newProc takes a signed 32-bit
// size and the cast would change the number.
bool PhotoshopDescriptorWriter::putHandle(DescriptorKeyID key, const char* data, size_t length) {
    if (token == nullptr || handleProcs->newProc == nullptr || length > INT32_MAX) {
        return false;
    }
    Handle handle = handleProcs->newProc(static_cast<int32>(length));
    if (handle == nullptr) {
        return false;
    }
    char* target = handleProcs->lockProc(handle, false);
    if (target != nullptr && length > 0) {
        std::memcpy(target, data, length);
    }
    // A failed lock skips the put, since the handle would hold no data. The handle is released
    // whatever the outcome.
    const bool put = target != nullptr && writeProcs->putTextProc(token, key, handle) == noErr;
    handleProcs->unlockProc(handle);
    handleProcs->disposeProc(handle);
    return put;
}

bool PhotoshopDescriptorWriter::putBytes(DescriptorKeyID key, const uint8_t* data, size_t length) {
    const Text encoded = text::base64Encode(data, length);
    return putHandle(key, encoded.data(), encoded.length());
}

bool PhotoshopDescriptorWriter::putText(DescriptorKeyID key, const Text& text) {
    const std::vector<uint8_t> bytes = withNul(text);
    return putBytes(key, bytes.data(), bytes.size());
}

bool PhotoshopDescriptorWriter::putPlainText(DescriptorKeyID key, const Text& text) {
    const std::vector<uint8_t> bytes = withNul(text);
    return putHandle(key, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Writes the format that parseImageText reads. Taking each row through line(y) and copying just
// width * 3 bytes keeps any padding between rows out of the data. A 2 by 1 image becomes "2:1:"
// and 6 pixel bytes, 10 in all, or 16 Base64 characters.
bool PhotoshopDescriptorWriter::putImage(DescriptorKeyID key,
                                         const imaging::ImageData<uint8_t, 3>& image) {
    const std::string head =
        std::to_string(image.width()) + ":" + std::to_string(image.height()) + ":";
    std::vector<uint8_t> bytes(head.begin(), head.end());
    for (int32_t y = 0; y < image.height(); ++y) {
        const uint8_t* row = image.line(y);
        bytes.insert(bytes.end(), row, row + static_cast<size_t>(image.width()) * 3);
    }
    return putBytes(key, bytes.data(), bytes.size());
}

PhotoshopActionDescriptor::PhotoshopActionDescriptor(const PSActionDescriptorProcs* suite,
                                                     PIActionDescriptor descriptor)
    : _suite(suite), _descriptor(descriptor) {}

// Fetches the stored string in two steps, length first; `code` keeps the suite's last answer for
// callers that pass it on.
bool PhotoshopActionDescriptor::getString(DescriptorKeyID key, std::vector<char>& text,
                                          SPErr& code) {
    uint32 length = 0;
    code = _suite->GetStringLength(_descriptor, key, &length);
    // A length of UINT32_MAX would wrap to 0 when the terminator is added below.
    if (code != 0 || length == UINT32_MAX) {
        return false;
    }
    // One byte more than the length holds the terminator, so a length of 4 gives 5 bytes. The zero
    // fill lets strlen find an end even if GetString fails without writing.
    text.assign(static_cast<size_t>(length) + 1, 0);
    code = _suite->GetString(_descriptor, key, text.data(), length + 1);
    text.resize(std::strlen(text.data()));
    return code == 0;
}

Text PhotoshopActionDescriptor::getText(DescriptorKeyID key) {
    std::vector<char> stored;
    SPErr code = 0;
    std::vector<uint8_t> decoded;
    if (!getString(key, stored, code) ||
        !decodeBase64(Text(std::string(stored.begin(), stored.end())), decoded)) {
        return Text();
    }
    return upToNul(decoded);
}

SPErr PhotoshopActionDescriptor::putText(DescriptorKeyID key, const Text& text) {
    const std::vector<uint8_t> bytes = withNul(text);
    return putBytes(key, bytes.data(), bytes.size());
}

SPErr PhotoshopActionDescriptor::getBytes(DescriptorKeyID key, std::vector<uint8_t>& out) {
    std::vector<char> stored;
    SPErr code = 0;
    // A failing suite call is answered with its own code; kParmError is kept for a string that was
    // there but is not Base64.
    if (!getString(key, stored, code)) {
        return code;
    }
    std::vector<uint8_t> decoded;
    if (!decodeBase64(Text(std::string(stored.begin(), stored.end())), decoded)) {
        return kParmError;
    }
    out.swap(decoded);
    return 0;
}

SPErr PhotoshopActionDescriptor::putBytes(DescriptorKeyID key, const uint8_t* data, size_t length) {
    const Text encoded = text::base64Encode(data, length);
    // PutString takes a C string, which ends at the first NUL; Base64 never contains one, so the
    // bytes arrive complete.
    return _suite->PutString(_descriptor, key, encoded.c_str());
}

util::SharedPtr<imaging::ImageData<uint8_t, 4>> PhotoshopActionDescriptor::getImage(
    DescriptorKeyID key) {
    std::vector<uint8_t> bytes;
    int32_t width = 0;
    int32_t height = 0;
    size_t offset = 0;
    // parseImageText has made sure that width * height * 3 bytes follow offset, so the loops below
    // read without further checks.
    if (getBytes(key, bytes) != 0 || !parseImageText(bytes, width, height, offset)) {
        return {};
    }
    auto image = imaging::ImageData<uint8_t, 4>::create(width, height);
    const uint8_t* from = bytes.data() + offset;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = image->line(y);
        // `from` runs on across rows because the stored rows are packed, while the target row is
        // looked up each time. Pixel x = 2 fills bytes 8 to 11 of its row.
        for (int32_t x = 0; x < width; ++x, from += 3) {
            row[4 * x] = from[0];
            row[4 * x + 1] = from[1];
            row[4 * x + 2] = from[2];
            row[4 * x + 3] = 255;
        }
    }
    return image;
}

double PhotoshopActionDescriptor::getFloat(DescriptorKeyID key, double fallback) {
    double value = 0;
    // Any non-zero code gives the fallback, so a caller cannot tell a missing key from a failed
    // call.
    return _suite->GetFloat(_descriptor, key, &value) == 0 ? value : fallback;
}

int32_t PhotoshopActionDescriptor::getInteger(DescriptorKeyID key, int32_t fallback) {
    int32 value = 0;
    return _suite->GetInteger(_descriptor, key, &value) == 0 ? value : fallback;
}

SPErr PhotoshopActionDescriptor::putInteger(DescriptorKeyID key, int32_t value) {
    return _suite->PutInteger(_descriptor, key, value);
}

PIActionList PhotoshopActionDescriptor::getList(DescriptorKeyID key) {
    PIActionList list = nullptr;
    return _suite->GetList(_descriptor, key, &list) == 0 ? list : nullptr;
}

SPErr PhotoshopActionDescriptor::erase(DescriptorKeyID key) {
    return _suite->Erase(_descriptor, key);
}

// Checks the marker in the head that all these messages share. The accessors below depend on it to
// answer null for a null or foreign pointer.
bool isValidMessage(const void* message) {
    return message != nullptr && static_cast<const SPMessageData*>(message)->SPCheck == kSPCheck;
}

SPBasicSuite* messageBasicSuite(const void* message) {
    return isValidMessage(message) ? static_cast<const SPMessageData*>(message)->basic : nullptr;
}

SPPluginRef messagePlugInRef(const void* message) {
    return isValidMessage(message) ? static_cast<const SPMessageData*>(message)->self : nullptr;
}

// The check covers the common head only and cannot tell whether this kind of message carries
// action parameters, so the caller must know the kind before asking.
PIActionParameters* messageActionParameters(const void* message) {
    return isValidMessage(message)
               ? static_cast<const PSActionsPlugInMessage*>(message)->actionParameters
               : nullptr;
}

PhotoshopActionDescriptor* createActionDescriptor(const void* message,
                                                  const PSActionDescriptorProcs* suite) {
    PIActionParameters* parameters = messageActionParameters(message);
    // The first test covers an invalid message as well as one without parameters.
    if (parameters == nullptr || parameters->descriptor == nullptr) {
        return nullptr;
    }
    return new PhotoshopActionDescriptor(suite, parameters->descriptor);
}

bool messageShowsDialog(const void* message) {
    const PIActionParameters* parameters = messageActionParameters(message);
    // Without parameters there is no play setting that could forbid the dialog, so it is shown;
    // otherwise only plugInDialogDisplay asks for it.
    return parameters == nullptr || parameters->playInfo == plugInDialogDisplay;
}

}  // namespace lumo::photoshop
