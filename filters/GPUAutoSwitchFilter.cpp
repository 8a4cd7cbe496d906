/*
 * Wraps a CPU and a GPU filter with the same interface and routes the result to one of them.
 * Parameters and sources go to both, so a switch merely changes which one is the result. The
 * choice combines a process-wide setting, a setting per filter and a hardware test whose answer is
 * kept. Live filters enter themselves in a registry, which lets a global change or a GPU failure
 * switch them together. Switching runs under the registry mutex, with a filter's write lock and
 * the test's own mutex taken after it.
 */
#include "filters/GPUAutoSwitchFilter.h"

#include <algorithm>
#include <set>
#include <typeinfo>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "gpu/Renderer.h"

namespace lumo {
namespace filtering {

namespace {

using RegistryLock = lumo::thread::ScopedLock<lumo::thread::Mutex>;
using String = FilterData::String;

// Capability bits the availability test reads.
constexpr uint32_t kFrameBufferObjectBit = 0x02;
constexpr uint32_t kFragmentShaderBit = 0x10;
constexpr uint32_t kOpenGL3Bit = 0x40;
// This bit and the next are tested in the word from `getTextureCapabilities`, the three above in
// the one from `getSystemInfo`, so values from the two groups must not be mixed.
constexpr uint32_t kTextureFloatBit = 0x01;
constexpr uint32_t kRGBA16FRenderTarget = 0x08;

// Compared for exact equality with the renderer's second description string, so a differently
// spelled name is not excluded.
const char* const kExcludedRenderers[] = {"NVIDIA GeForce 7300 GT OpenGL Engine",
                                          "ATI Radeon X1600 OpenGL Engine"};

// Two mutexes are needed because the availability test is also called while `mutex` is held, as in
// the constructor. Where both are taken, `mutex` comes first.
struct Registry {
    // Guards the set and every switching operation; taken before any filter lock.
    lumo::thread::Mutex mutex;
    // Plain pointers without ownership: the constructor inserts and the destructor erases.
    std::set<GPUAutoSwitchFilter*> filters;
    // Guards the availability test.
    lumo::thread::Mutex testMutex;
};

// Pool workers may release filters while the process exits: never destroyed.
Registry& registry() {
    static Registry* instance = new Registry();
    return *instance;
}

std::atomic<bool> s_global{true};
// While this is true no decision exists and `s_available` means nothing yet. The flags are atomic
// because they are also read without a mutex.
std::atomic<bool> s_testPending{true};
std::atomic<bool> s_available{false};
std::atomic<bool> s_requireOpenGL3{false};

// Runs in the constructor's initialiser list, before the null check in its body, so it has to cope
// with missing filters itself.
uint64_t smallerHandleCount(const SharedFilter& cpu, const SharedFilter& gpu) {
    if (!cpu || !gpu) {
        return 0;
    }
    return std::min(cpu->readLock()->maxHandleCount(), gpu->readLock()->maxHandleCount());
}

const char* onOff(bool on) {
    return on ? "on" : "off";
}

}  // namespace

// Holds the registry mutex to the end, so no global switch can come between the choice of
// implementation and its being recorded. A missing filter is reported and leaves the object
// registered but without mappings or a result.
GPUAutoSwitchFilter::GPUAutoSwitchFilter(const SharedFilter& cpu, const SharedFilter& gpu,
                                         bool cacheTiles)
    : CombinedFilter(smallerHandleCount(cpu, gpu), cacheTiles), _cpu(cpu), _gpu(gpu) {
    Registry& reg = registry();
    RegistryLock lock(reg.mutex);
    reg.filters.insert(this);
    if (!cpu || !gpu) {
        LUMO_FAIL("cpu && gpu");
        return;
    }
    const bool useGPU = s_global && testGPUFilteringAvailability();
    std::vector<String> parameters;
    std::vector<String> handleParameters;
    std::vector<String> sources;
    {
        // Names are copied into the vectors under read locks, and both locks end with this block,
        // before the mapping and connecting below work on the same two filters.
        const lumo::util::SharedPtr<Filter> c = cpu->readLock();
        const lumo::util::SharedPtr<Filter> g = gpu->readLock();
        if (c->maxHandleCount() != g->maxHandleCount()) {
            LUMO_FAIL("cpulock->maxHandleCount() == gpulock->maxHandleCount()");
        }
        if (c->sourceCount() != g->sourceCount()) {
            LUMO_FAIL("cpulock->sourceCount() == gpulock->sourceCount()");
        }
        if (c->parameterCount() != g->parameterCount()) {
            LUMO_FAIL("cpulock->getParameterCount() == gpulock->getParameterCount()");
        }
        if (c->handleParameterCount() != g->handleParameterCount()) {
            LUMO_FAIL("cpulock->getHandleParameterCount() == gpulock->getHandleParameterCount()");
        }
        // The lists are taken from the chosen side. The two sides must agree in names and order,
        // because parameters are mapped by name and sources are connected by index.
        const Filter& current = useGPU ? *g : *c;
        for (int32_t i = 0; i < current.parameterCount(); ++i) {
            if (!(g->parameterName(i) == c->parameterName(i))) {
                LUMO_FAIL("gpulock->getParameterName(i) == cpulock->getParameterName(i)");
            }
            parameters.push_back(current.parameterName(i));
        }
        for (int32_t i = 0; i < current.handleParameterCount(); ++i) {
            if (!(g->handleParameterName(i) == c->handleParameterName(i))) {
                LUMO_FAIL(
                    "gpulock->getHandleParameterName(i) == cpulock->getHandleParameterName(i)");
            }
            handleParameters.push_back(current.handleParameterName(i));
        }
        for (uint32_t i = 0; i < current.sourceCount(); ++i) {
            if (!(g->sourceName(i) == c->sourceName(i))) {
                LUMO_FAIL("gpulock->getSourceName(i) == cpulock->getSourceName(i)");
            }
            sources.push_back(current.sourceName(i));
        }
    }
    // Mapping to both sides, not just the current one, means that a later switch needs no transfer
    // of values.
    for (const String& name : parameters) {
        mapParameter(name, gpu);
        mapParameter(name, cpu);
    }
    for (const String& name : handleParameters) {
        mapHandleParameter(name, gpu);
        mapHandleParameter(name, cpu);
    }
    for (size_t k = 0; k < sources.size(); ++k) {
        // Both sides are wired to the same outer input number k, which `addSource` then declares
        // under the shared name.
        connectInput(gpu, sources[k], int32_t(k));
        connectInput(cpu, sources[k], int32_t(k));
        addSource(sources[k]);
    }
    setResultFilter(useGPU ? gpu : cpu);
    // This flag must agree with the result filter; the switching code compares it with the wanted
    // state to decide whether there is work.
    _usingGPU = useGPU;
}

GPUAutoSwitchFilter::~GPUAutoSwitchFilter() {
    Registry& reg = registry();
    // Waits for a switching operation in progress, so the set does not change while
    // `switchAllUnlocked` iterates over it.
    RegistryLock lock(reg.mutex);
    reg.filters.erase(this);
}

// The callers hold the registry mutex and, where the filter has a holder, its write lock. If the
// chosen side is missing, both the result and the flag stay as they were.
void GPUAutoSwitchFilter::switchImplementation(bool useGPU) {
    const SharedFilter& chosen = useGPU ? _gpu : _cpu;
    if (!chosen) {
        LUMO_FAIL("chosen");
        return;
    }
    if (useGPU) {
        LUMO_LOGF(DEBUG, "Switching filter %* to GPU version %*") % typeid(*this).name() %
            typeid(*chosen->readLock()).name();
    } else {
        LUMO_LOGF(DEBUG, "Switching filter %* to CPU version %*") % typeid(*this).name() %
            typeid(*chosen->readLock()).name();
    }
    setResultFilter(chosen);
    _usingGPU = useGPU;
}

bool GPUAutoSwitchFilter::usesGPUImplementation() const {
    return _usingGPU;
}

bool GPUAutoSwitchFilter::wantsGPU() const {
    // All three conditions must hold. The local and global settings are checked first, so a filter
    // that is switched off does not trigger the hardware test.
    return _localSwitch && s_global && testGPUFilteringAvailability();
}

// Takes no registry lock itself: the caller must already hold it.
void GPUAutoSwitchFilter::switchAllUnlocked() {
    for (GPUAutoSwitchFilter* filter : registry().filters) {
        const SharedFilter holder = filter->holder();
        if (!holder) {
            LUMO_FAIL("ref");
            continue;
        }
        // Held over both the decision and the switch, so the result filter is not exchanged under
        // someone using this filter.
        const lumo::util::SharedPtr<Filter> locked = holder->writeLock();
        const bool useGPU = filter->wantsGPU();
        if (useGPU != filter->usesGPUImplementation()) {
            filter->switchImplementation(useGPU);
        }
    }
}

void GPUAutoSwitchFilter::setGPUFilteringGlobally(bool on) {
    Registry& reg = registry();
    RegistryLock lock(reg.mutex);
    LUMO_LOGF(DEBUG, "GPU filtering switched %* globally by user settings.") % onOff(on);
    // Switching on without a usable GPU leaves the global setting as it was; switching off needs
    // no test.
    if (on == s_global || (on && !testGPUFilteringAvailability())) {
        return;
    }
    // Has to be stored before the filters are visited, since `wantsGPU` reads it.
    s_global = on;
    switchAllUnlocked();
}

void GPUAutoSwitchFilter::setGPUFiltering(bool on) {
    Registry& reg = registry();
    RegistryLock lock(reg.mutex);
    LUMO_LOGF(DEBUG, "GPU filtering switched %* locally by user settings.") % onOff(on);
    // Remembered even if the GPU is not usable now, so the wish counts at a later switch.
    _localSwitch = on;
    const bool useGPU = wantsGPU();
    if (useGPU == usesGPUImplementation()) {
        return;
    }
    const SharedFilter self = holder();
    if (self) {
        const lumo::util::SharedPtr<Filter> locked = self->writeLock();
        switchImplementation(useGPU);
    } else {
        // Without a holder there is no filter lock to take, so the switch is made under the
        // registry mutex alone.
        switchImplementation(useGPU);
    }
}

bool GPUAutoSwitchFilter::isGPUFilteringEnabledGlobally() {
    return s_global;
}

// Read when the hardware test runs. Once a decision exists, a change has no effect until
// `resetProcessState` makes the test pending again.
void GPUAutoSwitchFilter::setRequireOpenGL3(bool require) {
    s_requireOpenGL3 = require;
}

bool GPUAutoSwitchFilter::testGPUFilteringAvailability() {
    // Without a renderer nothing runs GPU jobs: a filter that chose its GPU side then would wait
    // for its tiles for ever. The decision taken with an earlier renderer is kept for the next.
    const lumo::util::SharedPtr<lumo::gpu::Renderer> renderer = lumo::gpu::renderer();
    if (!renderer) {
        return false;
    }
    if (!s_testPending) {
        return s_available;
    }
    Registry& reg = registry();
    RegistryLock lock(reg.testMutex);
    // Checked again under the lock, because another thread may have finished the test while this
    // one waited.
    if (!s_testPending) {
        return s_available;
    }
    const uint32_t caps = renderer->getSystemInfo();
    const uint32_t ext = renderer->getTextureCapabilities();
    const std::vector<lumo::gpu::Renderer::String> strings = renderer->descriptionStrings();
    const String name = strings.size() > 1 ? strings[1] : String();

    const bool fbo = (caps & kFrameBufferObjectBit) != 0;
    const bool fragment = (caps & kFragmentShaderBit) != 0;
    const bool textureFloat = (ext & kTextureFloatBit) != 0;
    const bool halfTarget = (ext & kRGBA16FRenderTarget) != 0;
    // All four capabilities are required: `caps` of 0x12 with `ext` of 0x09 is enough. If OpenGL 3
    // is demanded as well, `caps` also needs 0x40, for example 0x52.
    const bool sufficient = fbo && fragment && textureFloat && halfTarget;
    const bool openGL3Met = !s_requireOpenGL3 || (caps & kOpenGL3Bit) != 0;
    bool excluded = false;
    for (const char* excludedName : kExcludedRenderers) {
        excluded = excluded || name == String(excludedName);
    }
    const bool available = sufficient && openGL3Met && !excluded;

    LUMO_LOGF(INFO, "GPUAutoSwitchFilter decided that GPU filtering is %*.") %
        (available ? "available" : "unavailable");
    if (excluded) {
        LUMO_LOGF(INFO, "GPU was blacklisted");
    }
    if (!sufficient) {
        LUMO_LOGF(INFO,
                  "TextureFloatBit: %*, FragmentShaderBit: %*, FrameBufferObjectBit: %*, "
                  "RGBA16F_RenderTarget: %*") %
            int(textureFloat) % int(fragment) % int(fbo) % int(halfTarget);
    }
    if (!openGL3Met) {
        LUMO_LOGF(INFO, "Application requires OpenGL3 compatible hardware which was not found.");
    }
    // The answer is stored before the pending flag is cleared. In the other order, a thread on the
    // unlocked path could see a finished test and read an outdated answer.
    s_available = available;
    s_testPending = false;
    return available;
}

// Turns GPU filtering off for the process while leaving the global setting alone. With the answer
// now negative, `wantsGPU` is false for every registered filter, and those on the GPU change to
// the CPU.
void GPUAutoSwitchFilter::disableGPUFiltering() {
    Registry& reg = registry();
    RegistryLock lock(reg.mutex);
    {
        RegistryLock testLock(reg.testMutex);
        // A decision is expected to exist by now, since a filter has to pass the test before it
        // uses the GPU.
        if (s_testPending) {
            LUMO_FAIL("s_testGPUFilteringAvailability == false");
        }
        // A later test must not make a failed GPU available again.
        s_available = false;
        s_testPending = false;
    }
    // Called after the inner block has released the test mutex, because the filters' decisions go
    // through the availability test again.
    switchAllUnlocked();
}

// Returns the flags to their initial values under both mutexes. Registered filters are not
// visited, so they keep their current implementation until a later switch.
void GPUAutoSwitchFilter::resetProcessState() {
    Registry& reg = registry();
    RegistryLock lock(reg.mutex);
    RegistryLock testLock(reg.testMutex);
    s_global = true;
    s_testPending = true;
    s_available = false;
    s_requireOpenGL3 = false;
}

}  // namespace filtering
}  // namespace lumo
