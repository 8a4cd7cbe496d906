/*
 * Carries the pipeline's parameter text between the filter and the host's scripting descriptor.
 * Stored text is the filter's four identifier characters followed by the parameters. Writing
 * composes this in a local buffer and hands it over in a host handle; reading copies the handle's
 * text, checks the identifier, strips it and passes the rest to the filter's action.
 */
#include <cstring>
#include <string>

#include "plugin/rinmoor/src/brush/Filter.h"
#include "plugin/rinmoor/src/brush/FilterAction.h"

namespace {

const DescriptorKeyID kParameterKey = ORVANE_FOUR_CC('p', 'a', 'r', '1');
const DescriptorKeyID kResultKey = ORVANE_FOUR_CC('d', 'R', 'e', 's');

// The identifier's four characters, most significant first.
void idCharacters(std::uint32_t id, char* out) {
    // The shift falls 24, 16, 8, 0, so 0x41424344 gives A, B, C, D whatever the machine's byte
    // order. No NUL is added.
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<char>((id >> (24 - 8 * i)) & 0xFF);
    }
}

}  // namespace

// Returns the host's play setting, or 1 when there is no descriptor to read from.
int cFilter::ReadScriptingParameters() {
    PIDescriptorParameters* parameters = filterParameters->descriptorParameters;
    if (!parameters || !parameters->readDescriptorProcs) {
        return 1;
    }
    ReadDescriptorProcs* read = parameters->readDescriptorProcs;
    // The zero ends the key list.
    DescriptorKeyID keys[] = {kParameterKey, 0};
    PIReadDescriptor token = read->openReadDescriptorProc(parameters->descriptor, keys);
    if (!token) {
        return parameters->playInfo;
    }
    DescriptorKeyID key = 0;
    DescType type = 0;
    int32 flags = 0;
    HandleProcs* handles = filterParameters->handleProcs;
    while (read->getKeyProc(token, &key, &type, &flags)) {
        if (key == kResultKey) {
            int32 value = 0;
            if (read->getIntegerProc(token, &value) == noErr) {
                // A value of 3 sets the flag and another value clears it; a failed read leaves it
                // as it was.
                layerCreationFailed = value == 3;
            }
        } else if (key == kParameterKey) {
            Handle text = nullptr;
            if (read->getTextProc(token, &text) != noErr || !text) {
                continue;
            }
            // The text is read up to its NUL or the end of the handle, whichever comes first.
            int32 size = handles->getSizeProc(text);
            const char* bytes = handles->lockProc(text, true);
            if (bytes && size > 0) {
                // The parser gets a copy of its own because the identifier is cut off in place,
                // and because the handle's text may have no NUL.
                std::string copy(bytes, strnlen(bytes, static_cast<size_t>(size)));
                handles->unlockProc(text);
                ReadScripting(copy.data());
            } else {
                handles->unlockProc(text);
            }
            handles->disposeProc(text);
        }
    }
    read->closeReadDescriptorProc(token);
    return parameters->playInfo;
}

void cFilter::WriteScriptingParameters() {
    // This word is what gets stored when there is no action or the text does not fit.
    char buffer[kComposeBytes] = "empty";
    WriteScripting(buffer, sizeof buffer);
    PIDescriptorParameters* parameters = filterParameters->descriptorParameters;
    if (!parameters || !parameters->writeDescriptorProcs) {
        return;
    }
    WriteDescriptorProcs* write = parameters->writeDescriptorProcs;
    PIWriteDescriptor token = write->openWriteDescriptorProc();
    if (!token) {
        return;
    }
    HandleProcs* handles = filterParameters->handleProcs;
    const size_t length = strnlen(buffer, sizeof buffer - 1);
    // The extra byte is for the NUL, which is written separately below.
    Handle text = handles->newProc(static_cast<int32>(length + 1));
    if (text) {
        char* at = handles->lockProc(text, true);
        if (at) {
            std::memcpy(at, buffer, length);
            at[length] = '\0';
        }
        handles->unlockProc(text);
        write->putTextProc(token, kParameterKey, text);
    }
    write->closeWriteDescriptorProc(token, &parameters->descriptor);
    // The host copies what it is given; the handle stays this plug-in's to give back.
    if (text) {
        handles->disposeProc(text);
    }
}

// Leaves the buffer untouched unless the whole text fits.
void cFilter::WriteScripting(char* buffer, size_t size) {
    cFilterAction* action = FilterOperation();
    // Six bytes hold the identifier, one character and the NUL.
    if (!action || size < 6) {
        return;
    }
    std::string text = action->Text();
    // Four bytes for the identifier and one for the NUL: a text of 10 characters needs 15.
    if (text.size() + 4 + 1 > size) {
        return;  // does not fit: the buffer keeps "empty"
    }
    idCharacters(identifier, buffer);
    std::memcpy(buffer + 4, text.c_str(), text.size() + 1);
}

// Text with another identifier changes no parameters. The buffer must be writable, as the
// identifier is removed in place.
void cFilter::ReadScripting(char* text) {
    if (!VerifyScriptingParameters(text)) {
        return;
    }
    UnsignScriptingParameters(text);
    if (cFilterAction* action = FilterOperation()) {
        char* cursor = nullptr;
        action->ReadScripting(text, &cursor, true);
    }
}

// Accepts the identifier in either byte order, so ABCD also matches DCBA; fewer than four
// characters never match.
bool cFilter::VerifyScriptingParameters(const char* text) const {
    if (strnlen(text, 4) < 4) {
        return false;
    }
    char id[4];
    idCharacters(identifier, id);
    bool forward = std::memcmp(text, id, 4) == 0;
    bool reversed = text[0] == id[3] && text[1] == id[2] && text[2] == id[1] && text[3] == id[0];
    return forward || reversed;
}

// The buffer needs room for four more bytes. The text moves up first, NUL included, or the
// identifier would overwrite its start.
void cFilter::SignScriptingParameters(char* text) const {
    std::memmove(text + 4, text, std::strlen(text) + 1);
    idCharacters(identifier, text);
}

void cFilter::UnsignScriptingParameters(char* text) {
    if (strnlen(text, 4) < 4) {
        return;
    }
    // The ranges overlap, hence memmove: ABCDxyz becomes xyz with its NUL.
    std::memmove(text, text + 4, std::strlen(text + 4) + 1);
}
