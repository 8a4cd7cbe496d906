/*
 * Gives the engine heap buffers and colour conversions without a real host application. A handle
 * is only a key into a map of byte vectors, which is where Lock finds the memory.
 * GetColorConversion binds one shared converter to a colour-space pair; its Convert asks the
 * colour table first and falls back on the test's function, storing that result for the next
 * lookup.
 */
#include "plugin/rinmoor/src/kernel/testing/MemoryHost.h"

#include "plugin/rinmoor/src/kernel/Memory.h"

namespace kernel_testing {

class MemoryHost::Converter : public KERNEL::cColorConversion {
public:
    explicit Converter(MemoryHost* host) : _host(host) {}
    void Convert() override {
        // A hit rewrites _components in place and is not counted, so the counter shows only the
        // conversions that the cache could not answer.
        if (_table && _table->Convert()) {
            return;
        }
        ++_host->_conversionCalls;
        if (_host->_conversion) {
            _host->_conversion(_src, _dst, _components);
        }
        if (_table) {
            // Must follow the failed lookup above: the table kept the source colour then, and now
            // pairs it with what _components has become.
            _table->Insert();
        }
    }
    short* Data() override { return _components; }
    void Set(unsigned int source, unsigned int destination) override {
        _src = source;
        _dst = destination;
        // Without a factory there is no table, and each Convert reaches the test's function.
        _table = _host->_factory ? _host->_factory->GetNewTable(source, destination, _components)
                                 : nullptr;
    }

private:
    MemoryHost* _host;
    short _components[4] = {0, 0, 0, 0};
    unsigned _src = 0;
    unsigned _dst = 0;
    KERNEL::cColorTable* _table = nullptr;
};

MemoryHost::MemoryHost() {
    KERNEL::cMEM::Init(this);
    KERNEL::cColorTable::Init();
}

MemoryHost::~MemoryHost() {
    // Another host may have been installed since; only this one's own registration is withdrawn.
    if (KERNEL::cMEM::host() == this) {
        KERNEL::cMEM::Init(nullptr);
    }
    // Handles the engine did not free are deleted here; their bytes go with the map.
    for (auto& buffer : _buffers) {
        delete buffer.first;
    }
}

KERNEL::cHostHandle* MemoryHost::Alloc(unsigned long size) {
    if (_allowed == 0) {
        return nullptr;
    }
    // A negative count is not decremented, so -1 allows allocations without limit.
    if (_allowed > 0) {
        --_allowed;
    }
    auto* handle = new KERNEL::cHostHandle;
    // The non-zero fill exposes code that expects fresh memory to be zeroed.
    _buffers[handle].assign(size, 0xA5);
    return handle;
}

void MemoryHost::Free(KERNEL::cHostHandle* handle) {
    _buffers.erase(handle);
    delete handle;
}

void* MemoryHost::Lock(KERNEL::cHostHandle* handle) {
    auto found = _buffers.find(handle);
    // An unknown handle and a zero-sized buffer both lock to null.
    if (found == _buffers.end() || found->second.empty()) {
        return nullptr;
    }
    return found->second.data();
}

KERNEL::cColorConversion* MemoryHost::GetColorConversion(unsigned int source,
                                                         unsigned int destination) {
    if (!_converter) {
        _converter = std::make_unique<Converter>(this);
    }
    // The converter is shared, so this also rebinds a pointer handed out by an earlier call.
    _converter->Set(source, destination);
    return _converter.get();
}

}  // namespace kernel_testing
