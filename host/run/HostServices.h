#pragma once

#include <pthread.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "host/run/HostMemory.h"
#include "platform/hostapi/Suites.h"

namespace orvane::host {

/// What the host offers a plug-in beside the document: handles, buffers, the basic suite
/// and its suites. One instance is current while a bundle is being driven; the C call-backs
/// reach it through `current()`. Every call-back must come from the thread that called the
/// entry; a call from another thread, a foreign handle or any other breach of the interface
/// is recorded as a failure that ends the run.
class HostServices {
public:
    explicit HostServices(std::int64_t memoryLimit);
    virtual ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    static HostServices* current() { return _current; }

    HandleTable& handles() { return _handles; }
    BufferTable& buffers() { return _buffers; }
    HandleProcs* handleProcs() { return &_handleProcs; }
    BufferProcs* bufferProcs() { return &_bufferProcs; }
    PropertyProcs* propertyProcs() { return &_propertyProcs; }
    SPBasicSuite* basicSuite() { return &_basicSuite; }

    /// False, with a recorded failure, when called off the entry's thread.
    bool onEntryThread(const char* callback);
    /// Records a breach of the interface; the first one is the run's failure message.
    void fail(const std::string& message);
    bool failed() const { return !_failure.empty(); }
    const std::string& failure() const { return _failure; }

    /// The progress text a plug-in gave through the progress suite.
    const std::string& progressText() const { return _progressText; }
    void setProgressText(std::string text) { _progressText = std::move(text); }

    /// The suites the host offers, by name and version; null for any other. A host driven
    /// inside another (a filter run played by an automation plug-in) also offers the suites
    /// of the hosts around it.
    const void* suite(const std::string& name, int32 version);
    HostServices* previous() const { return _previous; }
    /// Property access, answered by the document's session.
    virtual OSErr getProperty(uint32 signature, uint32 key, int32 index, intptr_t* simple,
                              Handle* complex);
    virtual OSErr setProperty(uint32 signature, uint32 key, int32 index, intptr_t simple,
                              Handle complex);

    /// Host strings of the ZString suite.
    ASZString makeString(std::string text);
    bool ownsString(ASZString string) const { return _strings.count(string) != 0; }
    const std::string& stringText(ASZString string) const { return *_strings.at(string).text; }
    void retainString(ASZString string) { ++_strings.at(string).references; }
    void releaseString(ASZString string);

protected:
    /// Suites of a kind of host beside the common ones.
    virtual const void* ownSuite(const std::string& name, int32 version);

private:
    struct HostString {
        std::unique_ptr<std::string> text;
        int references = 1;
    };

    static HostServices* _current;
    HostServices* _previous;
    pthread_t _entryThread;
    std::string _failure;
    std::string _progressText;
    HandleTable _handles;
    BufferTable _buffers;
    HandleProcs _handleProcs;
    BufferProcs _bufferProcs;
    PropertyProcs _propertyProcs;
    SPBasicSuite _basicSuite;
    std::unordered_map<ASZString, HostString> _strings;
};

}  // namespace orvane::host
