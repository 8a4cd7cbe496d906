#include "host/run/DescriptorProcs.h"

#include <algorithm>
#include <cstring>

#include "host/run/Session.h"

namespace orvane::host {
namespace {

Session* entered(const char* callback) {
    Session* session = Session::current();
    return session && session->onEntryThread(callback) ? session : nullptr;
}

PIReadDescriptor openRead(PIDescriptorHandle descriptor, DescriptorKeyIDArray) {
    Session* session = entered("openReadDescriptorProc");
    return session ? session->openRead(descriptor) : nullptr;
}

OSErr closeRead(PIReadDescriptor token) {
    Session* session = entered("closeReadDescriptorProc");
    return session ? session->closeRead(token) : paramErr;
}

Boolean getKey(PIReadDescriptor token, DescriptorKeyID* key, DescType* type, int32* flags) {
    Session* session = entered("getKeyProc");
    return session ? session->nextKey(token, key, type, flags) : false;
}

// The current key's number, when the key is of `type`.
template <typename T>
OSErr getNumber(const char* callback, PIReadDescriptor token, DescType type,
                T DescriptorItem::*field, T* value) {
    Session* session = entered(callback);
    const DescriptorItem* item = session ? session->currentItem(token, type) : nullptr;
    if (!item || !value) {
        return paramErr;
    }
    *value = item->*field;
    return noErr;
}

OSErr getInteger(PIReadDescriptor token, int32* value) {
    return getNumber("getIntegerProc", token, typeInteger, &DescriptorItem::integer, value);
}

OSErr getFloat(PIReadDescriptor token, double* value) {
    return getNumber("getFloatProc", token, typeFloat, &DescriptorItem::real, value);
}

OSErr getText(PIReadDescriptor token, Handle* text) {
    Session* session = entered("getTextProc");
    const DescriptorItem* item = session ? session->currentItem(token, typeChar) : nullptr;
    if (!item || !text) {
        return paramErr;
    }
    *text = session->handles().create(item->text);
    return *text ? noErr : memFullErr;
}

OSErr getString(PIReadDescriptor token, Str255* text) {
    Session* session = entered("getStringProc");
    const DescriptorItem* item = session ? session->currentItem(token, typeChar) : nullptr;
    if (!item || !text) {
        return paramErr;
    }
    const std::size_t length = std::min<std::size_t>(item->text.size(), 255);
    (*text)[0] = static_cast<unsigned char>(length);
    std::memcpy(*text + 1, item->text.data(), length);
    return noErr;
}

PIWriteDescriptor openWrite() {
    Session* session = entered("openWriteDescriptorProc");
    return session ? session->openWrite() : nullptr;
}

OSErr closeWrite(PIWriteDescriptor token, PIDescriptorHandle* descriptor) {
    Session* session = entered("closeWriteDescriptorProc");
    return session ? session->closeWrite(token, descriptor) : paramErr;
}

OSErr putInteger(PIWriteDescriptor token, DescriptorKeyID key, int32 value) {
    Session* session = entered("putIntegerProc");
    if (!session) {
        return paramErr;
    }
    DescriptorItem item;
    item.key = key;
    item.type = typeInteger;
    item.integer = value;
    return session->put(token, std::move(item));
}

OSErr putFloat(PIWriteDescriptor token, DescriptorKeyID key, const double* value) {
    Session* session = entered("putFloatProc");
    if (!session || !value) {
        return paramErr;
    }
    DescriptorItem item;
    item.key = key;
    item.type = typeFloat;
    item.real = *value;
    return session->put(token, std::move(item));
}

OSErr putText(PIWriteDescriptor token, DescriptorKeyID key, Handle text) {
    Session* session = entered("putTextProc");
    if (!session) {
        return paramErr;
    }
    if (!session->handles().owns(text)) {
        session->fail("putTextProc was given a handle the host did not give out");
        return nilHandleErr;
    }
    DescriptorItem item;
    item.key = key;
    item.type = typeChar;
    item.text = session->handles().bytes(text);
    return session->put(token, std::move(item));
}

OSErr putString(PIWriteDescriptor token, DescriptorKeyID key, const unsigned char* text) {
    Session* session = entered("putStringProc");
    if (!session || !text) {
        return paramErr;
    }
    DescriptorItem item;
    item.key = key;
    item.type = typeChar;
    item.text.assign(reinterpret_cast<const char*>(text) + 1, text[0]);
    return session->put(token, std::move(item));
}

}  // namespace

void installDescriptorProcs(ReadDescriptorProcs* read, WriteDescriptorProcs* write) {
    *read = ReadDescriptorProcs{kCurrentReadDescriptorProcsVersion,
                                kCurrentReadDescriptorProcsCount,
                                openRead,
                                closeRead,
                                getKey,
                                getInteger,
                                getFloat,
                                getText,
                                getString};
    *write = WriteDescriptorProcs{kCurrentWriteDescriptorProcsVersion,
                                  kCurrentWriteDescriptorProcsCount,
                                  openWrite,
                                  closeWrite,
                                  putInteger,
                                  putFloat,
                                  putText,
                                  putString};
}

PIReadDescriptor Session::openRead(PIDescriptorHandle descriptor) {
    if (!descriptor) {
        return nullptr;  // no descriptor: nothing to read
    }
    if (!handles().owns(descriptor)) {
        fail("openReadDescriptorProc was given a handle the host did not give out");
        return nullptr;
    }
    auto token = std::make_unique<ReadToken>();
    try {
        token->descriptor = Descriptor::parse(handles().bytes(descriptor), "descriptor handle");
    } catch (const std::exception& e) {
        fail(std::string("openReadDescriptorProc was given a handle that holds no descriptor: ") +
             e.what());
        return nullptr;
    }
    auto id = reinterpret_cast<PIReadDescriptor>(token.get());
    _readTokens.emplace(id, std::move(token));
    return id;
}

OSErr Session::closeRead(PIReadDescriptor token) {
    if (!token) {
        return paramErr;
    }
    if (!_readTokens.erase(token)) {
        fail("closeReadDescriptorProc was given a token the host did not give out");
        return paramErr;
    }
    return noErr;
}

Boolean Session::nextKey(PIReadDescriptor token, DescriptorKeyID* key, DescType* type,
                         int32* flags) {
    auto it = _readTokens.find(token);
    if (it == _readTokens.end()) {
        if (token) {
            fail("getKeyProc was given a token the host did not give out");
        }
        return false;
    }
    ReadToken& read = *it->second;
    if (read.next >= read.descriptor.items.size()) {
        return false;
    }
    const DescriptorItem& item = read.descriptor.items[read.next++];
    if (key) {
        *key = item.key;
    }
    if (type) {
        *type = item.type;
    }
    if (flags) {
        *flags = 0;
    }
    return true;
}

const DescriptorItem* Session::currentItem(PIReadDescriptor token, DescType type) {
    auto it = _readTokens.find(token);
    if (it == _readTokens.end()) {
        if (token) {
            fail("a descriptor read was given a token the host did not give out");
        }
        return nullptr;
    }
    const ReadToken& read = *it->second;
    if (read.next == 0) {
        return nullptr;
    }
    const DescriptorItem& item = read.descriptor.items[read.next - 1];
    return item.type == type ? &item : nullptr;
}

PIWriteDescriptor Session::openWrite() {
    auto token = std::make_unique<WriteToken>();
    auto id = reinterpret_cast<PIWriteDescriptor>(token.get());
    _writeTokens.emplace(id, std::move(token));
    return id;
}

OSErr Session::put(PIWriteDescriptor token, DescriptorItem item) {
    auto it = _writeTokens.find(token);
    if (it == _writeTokens.end()) {
        fail("a descriptor write was given a token the host did not give out");
        return paramErr;
    }
    it->second->descriptor.items.push_back(std::move(item));
    return noErr;
}

OSErr Session::closeWrite(PIWriteDescriptor token, PIDescriptorHandle* descriptor) {
    auto it = _writeTokens.find(token);
    if (it == _writeTokens.end()) {
        fail("closeWriteDescriptorProc was given a token the host did not give out");
        return paramErr;
    }
    const std::string text = it->second->descriptor.format();
    _writeTokens.erase(it);
    if (!descriptor) {
        return paramErr;
    }
    *descriptor = handles().create(text);
    return *descriptor ? noErr : memFullErr;
}

std::optional<Descriptor> Session::recordedDescriptor() {
    Handle handle = _descriptorParameters.descriptor;
    if (!handle) {
        return std::nullopt;
    }
    if (!handles().owns(handle)) {
        throw std::runtime_error("the plug-in left a descriptor handle the host did not give out");
    }
    return Descriptor::parse(handles().bytes(handle), "the recorded descriptor");
}

}  // namespace orvane::host
