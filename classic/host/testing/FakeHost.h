#pragma once

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/hostapi/FilterRecord.h"

// A small host for tests: the handle, property, descriptor and colour services
// and advance-state of the filter plug-in interface, following the rules of
// platform/hostapi/README.md. The call-backs are plain C functions, so one fake
// is current at a time (the last one made); it checks what the plug-in hands it
// and counts what it did, so that tests can see leaks and foreign handles.
class FakeHost {
public:
    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    FilterRecord* Record() { return &_record; }
    HandleProcs* Handles() { return &_handleProcs; }
    ReadDescriptorProcs* ReadProcs() { return &_readProcs; }
    WriteDescriptorProcs* WriteProcs() { return &_writeProcs; }
    PropertyProcs* Properties() { return &_propertyProcs; }
    // The record without a big-document record, as an old host would give it.
    void DropBigDocument() { _record.bigDocumentData = nullptr; }

    // Handles. A failed allocation answers null.
    Handle NewHandle(const std::string& bytes);
    std::string HandleBytes(Handle handle) const;
    size_t LiveHandles() const { return _handles.size(); }
    size_t LockedHandles() const;
    void FailAllocations(bool fail) { _failAllocations = fail; }
    // Calls that broke the interface (foreign handles, locked resizes, reads of
    // the image from a thread other than the host's); tests want 0.
    int Violations() const { return _violations + _foreignThreadCalls; }

    // Document properties; an empty text means the document has none.
    void SetExif(const std::string& block) { _exif = block; }
    // The simple property "vers": major << 16 | minor.
    void SetHostVersion(int major, int minor) { _version = (intptr_t{major} << 16) | minor; }
    void SetUnicodeName(const std::u16string& name) { _name = name; }

    // Descriptors: items in the order written.
    struct Item {
        DescriptorKeyID key;
        DescType type;
        int32 integer;
        double number;
        std::string bytes;  // TEXT and Pascal strings: the characters
    };
    Handle NewDescriptor(const std::vector<Item>& items);
    const std::vector<Item>& DescriptorItems(Handle descriptor) const;
    int OpenReadTokens() const { return _openReads; }

    // The document that advanceState serves: interleaved samples of `depth`
    // bytes, `channels` per pixel.
    void SetDocument(int16 imageMode, int width, int height, int channels, int depth,
                     const std::vector<unsigned char>& samples);
    void RefuseRequests(OSErr error) { _advanceError = error; }
    int AdvanceCalls() const { return _advanceCalls; }

    // Colour services: converts RGB to CMYK as 255 - x and to Lab as x / 2 (and
    // back); samples answer the colour set here; choose answers the set result.
    void SetSampleColour(int16 c0, int16 c1, int16 c2, int16 c3);
    void SetChooseAnswer(OSErr result, int16 c0, int16 c1, int16 c2, int16 c3);
    const ColorServicesInfo& LastColourRequest() const { return _lastColour; }
    const std::string& LastPrompt() const { return _lastPrompt; }

private:
    struct Block {
        std::vector<char> bytes;
        char* address;
        bool locked;
    };
    struct ReadToken {
        const std::vector<Item>* items;
        size_t next;
    };

    static FakeHost* Current();
    bool Known(Handle handle) const;

    static Handle HandleNew(int32 size);
    static void HandleDispose(Handle handle);
    static int32 HandleGetSize(Handle handle);
    static OSErr HandleSetSize(Handle handle, int32 size);
    static Ptr HandleLock(Handle handle, Boolean moveHigh);
    static void HandleUnlock(Handle handle);
    static void RecoverSpace(int32 size);
    static void DisposeRegular(Handle handle);

    static OSErr GetProperty(uint32 signature, uint32 key, int32 index, intptr_t* simple,
                             Handle* complex);
    static OSErr SetProperty(uint32 signature, uint32 key, int32 index, intptr_t simple,
                             Handle complex);

    static PIReadDescriptor OpenRead(PIDescriptorHandle descriptor, DescriptorKeyIDArray keys);
    static OSErr CloseRead(PIReadDescriptor token);
    static Boolean GetKey(PIReadDescriptor token, DescriptorKeyID* key, DescType* type,
                          int32* flags);
    static OSErr GetInteger(PIReadDescriptor token, int32* value);
    static OSErr GetFloat(PIReadDescriptor token, double* value);
    static OSErr GetText(PIReadDescriptor token, Handle* text);
    static OSErr GetString(PIReadDescriptor token, Str255* text);
    static const Item* CurrentItem(PIReadDescriptor token, DescType type);

    static PIWriteDescriptor OpenWrite();
    static OSErr CloseWrite(PIWriteDescriptor token, PIDescriptorHandle* descriptor);
    static OSErr PutInteger(PIWriteDescriptor token, DescriptorKeyID key, int32 value);
    static OSErr PutFloat(PIWriteDescriptor token, DescriptorKeyID key, const double* value);
    static OSErr PutText(PIWriteDescriptor token, DescriptorKeyID key, Handle text);
    static OSErr PutString(PIWriteDescriptor token, DescriptorKeyID key, const unsigned char* text);
    static std::vector<Item>* Writing(PIWriteDescriptor token);

    static OSErr ColourServices(ColorServicesInfo* info);
    static OSErr AdvanceState();

    FilterRecord _record{};
    BigDocumentStruct _big{};
    HandleProcs _handleProcs{};
    PropertyProcs _propertyProcs{};
    ReadDescriptorProcs _readProcs{};
    WriteDescriptorProcs _writeProcs{};
    PIDescriptorParameters _descriptorParameters{};

    std::map<Handle, Block> _handles;
    bool _failAllocations = false;
    int _violations = 0;
    std::thread::id _thread = std::this_thread::get_id();
    std::atomic<int> _foreignThreadCalls{0};

    std::string _exif;
    intptr_t _version = intptr_t{11} << 16;
    std::u16string _name;

    std::map<Handle, std::vector<Item>> _descriptors;
    std::set<std::vector<Item>*> _writing;
    std::set<ReadToken*> _reading;
    int _openReads = 0;

    int _width = 0;
    int _height = 0;
    int _channels = 0;
    int _depth = 1;
    std::vector<unsigned char> _samples;
    std::vector<unsigned char> _delivered;
    OSErr _advanceError = noErr;
    int _advanceCalls = 0;

    int16 _sample[4] = {};
    OSErr _chooseResult = userCanceledErr;
    int16 _chosen[4] = {};
    ColorServicesInfo _lastColour{};
    std::string _lastPrompt;
};
