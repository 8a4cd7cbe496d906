/*
 * Answers the messages the host sends to the plug-in. PaletteMain checks the message, starts the
 * window toolkit before the startup message is handled and stops it after shutdown;
 * PaletteMessageHandler stores the basic suite and plug-in reference in Palette() and picks the
 * action. Startup acquires the suites before it registers the notifier and reads the
 * configuration, as both need them. Shutdown releases the suites last.
 */
#include "plugin/stenway/src/PaletteEntry.h"

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/stenway/src/HostEvents.h"
#include "plugin/stenway/src/HostRequests.h"
#include "plugin/stenway/src/PaletteConfiguration.h"
#include "plugin/stenway/src/PaletteState.h"
#include "plugin/stenway/src/PaletteToolkit.h"

using HostRequests::code;

namespace {

constexpr SPErr kNoMessage = -50;
constexpr SPErr kSuiteMissing = -30900;
constexpr SPErr kParm = 0x5061726D;
constexpr SPErr kToolkitFailed = -128;

FilterButtonInfo gSelection;

// Each pointer is the address of a member of Palette(), so acquiring or clearing through a slot
// changes the shared state directly.
struct SuiteSlot {
    const char* name;
    int32 version;
    const void** pointer;
};

// One list serves both acquiring and releasing, so each suite is released with the name and
// version it was acquired with.
std::vector<SuiteSlot> suiteSlots() {
    PaletteState& s = Palette();
    return {{kPSActionDescriptorSuite, 2, reinterpret_cast<const void**>(&s.descriptor)},
            {kPSActionReferenceSuite, 2, reinterpret_cast<const void**>(&s.reference)},
            {kPSActionListSuite, 1, reinterpret_cast<const void**>(&s.list)},
            {kPSActionControlSuite, 2, reinterpret_cast<const void**>(&s.control)},
            {kPSHandleSuite, 1, reinterpret_cast<const void**>(&s.handle)},
            {kPSPropertySuite, 1, reinterpret_cast<const void**>(&s.property)},
            {kASZStringSuite, 1, reinterpret_cast<const void**>(&s.zstring)}};
}

}  // namespace

void SetWindowSelection(std::int32_t product, std::int32_t filter, std::int32_t position,
                        std::int32_t favourite) {
    gSelection = {product, filter, position, favourite};
}

const FilterButtonInfo& WindowSelection() {
    return gSelection;
}

SPErr AcquirePaletteSuites() {
    PaletteState& s = Palette();
    for (const SuiteSlot& slot : suiteSlots()) {
        // Suites already held are skipped, so repeated calls acquire each suite once and match the
        // single release at shutdown.
        if (!*slot.pointer &&
            (s.basic->AcquireSuite(slot.name, slot.version, slot.pointer) != 0 || !*slot.pointer)) {
            *slot.pointer = nullptr;
            // Suites acquired before this one are kept, and a later call goes on from there.
            return kSuiteMissing;
        }
    }
    return 0;
}

SPErr PaletteStartup() {
    PaletteState& s = Palette();
    if (AcquirePaletteSuites() != 0) {
        return kSuiteMissing;
    }
    // A repeated startup ends here, before a second notifier could be registered.
    if (s.started) {
        return 0;
    }
    const SPErr registered =
        s.control->AddNotify(s.self, code("All "), PaletteEventNotifier, nullptr);
    ReadPaletteConfiguration();
    // Records that the notifier is registered, which PaletteShutdown checks before it removes it.
    s.started = registered == 0;
    s.workBaseName.clear();
    s.resultLayerName.clear();
    return 0;
}

SPErr PaletteShutdown() {
    PaletteState& s = Palette();
    s.workBaseName.clear();
    s.resultLayerName.clear();
    SPErr result = 0;
    if (s.started) {
        // The window goes first, while the suites, the product table and the translations still
        // exist.
        DestroyPaletteWindow();
        // The result is kept until the end, so a failure here does not stop the remaining
        // clean-up.
        result = static_cast<int16>(s.control->RemoveNotify(s.self, code("All ")));
        s.table.clear();
        s.settings.clear();
        Translation::Cleanup();
        s.started = false;
    }
    // Comes after RemoveNotify, which still needs the control suite. The cleared pointers let
    // AcquirePaletteSuites acquire again.
    for (const SuiteSlot& slot : suiteSlots()) {
        if (*slot.pointer) {
            s.basic->ReleaseSuite(slot.name, slot.version);
            *slot.pointer = nullptr;
        }
    }
    return result;
}

SPErr PaletteMessageHandler(const char* caller, const char* selector, void* message) {
    PaletteState& s = Palette();
    const SPMessageData* data = static_cast<const SPMessageData*>(message);
    // Stored with each message before anything else runs, because the comparisons below and the
    // suite calls go through them.
    s.basic = data->basic;
    s.self = data->self;
    if (s.basic->IsEqual(caller, kSPInterfaceCaller)) {
        if (s.basic->IsEqual(selector, kSPStartupSelector)) {
            return PaletteStartup();
        }
        if (s.basic->IsEqual(selector, kSPShutdownSelector)) {
            return PaletteShutdown();
        }
        if (s.basic->IsEqual(selector, kSPAboutSelector)) {
            ShowPaletteAbout();
        }
        return 0;
    }
    if (s.basic->IsEqual(caller, kPSPhotoshopCaller) && s.basic->IsEqual(selector, kPSDoIt)) {
        const auto* doIt = static_cast<const PSActionsPlugInMessage*>(message);
        if (doIt->actionParameters && doIt->actionParameters->playInfo == 1) {
            ShowPaletteWindow();
        }
    }
    return 0;
}

SPErr PaletteMain(const char* caller, const char* selector, void* message) {
    const SPMessageData* data = static_cast<const SPMessageData*>(message);
    // The handler uses both pointers without a check of its own and relies on this one.
    if (!data || !data->basic) {
        return kNoMessage;
    }
    const bool startup = data->basic->IsEqual(caller, kSPInterfaceCaller) &&
                         data->basic->IsEqual(selector, kSPStartupSelector);
    const bool shutdown = data->basic->IsEqual(caller, kSPInterfaceCaller) &&
                          data->basic->IsEqual(selector, kSPShutdownSelector);
    // On failure the handler is not reached, so no suite has been acquired and there is nothing to
    // undo.
    if (startup && !StartPaletteToolkit()) {
        return kToolkitFailed;
    }
    SPErr result = 0;
    try {
        result = PaletteMessageHandler(caller, selector, message);
    } catch (...) {
        // An exception must not travel into the host's calling code, so it becomes an error
        // result.
        result = kParm;
    }
    // Stops the toolkit even when the handler threw, and only after it, since destroying the
    // window needs the toolkit.
    if (shutdown) {
        StopPaletteToolkit();
    }
    return result;
}
