// The suites of one automation call, the process-wide state of the automation plug-in and the
// reader of host action lists.
#include "plugin/common/host_integration/photoshop/PhotoshopFunctions.h"

#include <memory>

#include "plugin/common/host_integration/photoshop/ActionSteps.h"
#include "plugin/common/host_integration/photoshop/FileAlias.h"
#include "plugin/common/host_integration/photoshop/PhotoshopDescriptor.h"
#include "plugin/common/host_integration/photoshop/PhotoshopModuleInterface.h"

namespace lumo::photoshop {
namespace {

// The code for a null basic suite or for any suite the host does not give.
constexpr int32_t kHostInsufficient = -30900;

// The suites in the order they are acquired and released.
struct SuiteName {
    const char* name;
    int32_t version;
};
// The order must match `fields` in acquireSuites and `held` in releaseSuites entry by entry, as
// all three are walked with one index. A suite added here has to be added at the same place in
// both.
constexpr SuiteName kSuites[] = {
    {kPSActionDescriptorSuite, 2}, {kPSActionReferenceSuite, 2}, {kPSActionControlSuite, 2},
    {kPSActionListSuite, 1},       {kPSHandleSuite, 1},          {kPSDescriptorRegistrySuite, 1},
    {kPSPropertySuite, 1},         {kASZStringSuite, 1},         {kPSUIHooksSuite, 1},
};

// 0 while the host has not been asked, then 1 for not limited or 2 for limited.
int32_t hostCheckCache = 0;
// Set only when AddNotify succeeded, so that stopPhotoshopFunctions knows there is a notifier to
// remove.
bool notifierRegistered = false;

// The notifier needs a handler, but the events themselves are ignored.
void ignoreEvent(DescriptorEventID, PIActionDescriptor, PIDialogPlayOptions, void*) {}

}  // namespace

// An owning raw pointer: startPhotoshopFunctions deletes and replaces it, stopPhotoshopFunctions
// deletes and clears it.
PhotoshopFunctions* currentPhotoshopFunctions = nullptr;

PhotoshopFunctions::PhotoshopFunctions(SPBasicSuite* basic) : _basic(basic) {
    // The code is dropped here, so whoever constructs the object has to ask isValid().
    acquireSuites();
}

PhotoshopFunctions::~PhotoshopFunctions() {
    releaseSuites();
}

int32_t PhotoshopFunctions::acquireSuites() {
    if (_basic == nullptr) {
        return kHostInsufficient;
    }
    const void** fields[] = {
        reinterpret_cast<const void**>(&_descriptor), reinterpret_cast<const void**>(&_reference),
        reinterpret_cast<const void**>(&_control),    reinterpret_cast<const void**>(&_list),
        reinterpret_cast<const void**>(&_handle),     reinterpret_cast<const void**>(&_registry),
        reinterpret_cast<const void**>(&_property),   reinterpret_cast<const void**>(&_zString),
        reinterpret_cast<const void**>(&_uiHooks),
    };
    for (size_t i = 0; i < std::size(kSuites); ++i) {
        const void* suite = nullptr;
        // A field is written only after its suite arrived. If the fourth is missing, three
        // pointers are set and the rest stay null, which tells releaseSuites what to give back.
        if (_basic->AcquireSuite(kSuites[i].name, kSuites[i].version, &suite) != 0 ||
            suite == nullptr) {
            return kHostInsufficient;
        }
        *fields[i] = suite;
    }
    _valid = true;
    return 0;
}

void PhotoshopFunctions::releaseSuites() {
    _valid = false;
    const void* held[] = {_descriptor, _reference, _control, _list,   _handle,
                          _registry,   _property,  _zString, _uiHooks};
    // Only non-null pointers are released, which covers a partial acquisition. Clearing them
    // afterwards makes a second call, such as the destructor's, release nothing.
    for (size_t i = 0; _basic != nullptr && i < std::size(kSuites); ++i) {
        if (held[i] != nullptr) {
            _basic->ReleaseSuite(kSuites[i].name, kSuites[i].version);
        }
    }
    _descriptor = nullptr;
    _reference = nullptr;
    _control = nullptr;
    _list = nullptr;
    _handle = nullptr;
    _registry = nullptr;
    _property = nullptr;
    _zString = nullptr;
    _uiHooks = nullptr;
}

int32_t startPhotoshopFunctions(void* message, bool registerNotifier) {
    // A call that was never stopped may have left its suites behind; they are given back before
    // new ones are acquired.
    delete currentPhotoshopFunctions;
    currentPhotoshopFunctions = new PhotoshopFunctions(messageBasicSuite(message));
    if (!currentPhotoshopFunctions->isValid()) {
        // The invalid object stays current, which is why the queries below test isValid() as well
        // as the pointer.
        return kHostInsufficient;
    }
    if (hostCheckCache == 0) {
        hostCheckCache = 1 + (currentPhotoshopFunctions->CheckHost() ? 1 : 0);
    }
    if (!registerNotifier) {
        return 0;
    }
    const int32_t code = currentPhotoshopFunctions->actionControlSuite()->AddNotify(
        messagePlugInRef(message), fourCC("All "), ignoreEvent, nullptr);
    notifierRegistered = code == 0;
    return code;
}

int32_t stopPhotoshopFunctions(PhotoshopActionInterface*, void* message) {
    // The notifier is removed through the control suite, so this must come before the delete. If
    // the removal fails, the flag stays set and the next stop tries again.
    if (notifierRegistered && currentPhotoshopFunctions != nullptr &&
        currentPhotoshopFunctions->actionControlSuite() != nullptr &&
        currentPhotoshopFunctions->actionControlSuite()->RemoveNotify(messagePlugInRef(message),
                                                                      fourCC("All ")) == 0) {
        notifierRegistered = false;
    }
    delete currentPhotoshopFunctions;
    currentPhotoshopFunctions = nullptr;
    return 0;
}

int32_t runActionModule(PhotoshopActionInterface* module, void* message) {
    return module->doIt(message);
}

int32_t cachedCheckHost() {
    // Without valid suites the host cannot be asked, so the answer stays 0 and a later call can
    // still fill the cache.
    if (hostCheckCache == 0 && currentPhotoshopFunctions != nullptr &&
        currentPhotoshopFunctions->isValid()) {
        hostCheckCache = 1 + (currentPhotoshopFunctions->CheckHost() ? 1 : 0);
    }
    return hostCheckCache;
}

int32_t hostVersionPacked() {
    return currentPhotoshopFunctions != nullptr && currentPhotoshopFunctions->isValid()
               ? currentPhotoshopFunctions->GetHostVersionPacked()
               : 0;
}

int32_t hostMajorVersion() {
    return currentPhotoshopFunctions != nullptr && currentPhotoshopFunctions->isValid()
               ? currentPhotoshopFunctions->GetHostMajorVersion()
               : 0;
}

bool isHostExtendedEdition() {
    bool extended = false;
    // `extended` counts only when the query itself returned 0.
    return currentPhotoshopFunctions != nullptr && currentPhotoshopFunctions->isValid() &&
           currentPhotoshopFunctions->GetHostEdition(nullptr, &extended) == 0 && extended;
}

std::vector<std::string> ActionListReader::getStrings() const {
    std::vector<std::string> texts;
    uint32 count = 0;
    if (_suite->GetCount(_list, &count) != 0) {
        // A failed count gives the same empty result as an empty list.
        return texts;
    }
    for (uint32 i = 0; i < count; ++i) {
        DescType type = 0;
        uint32 length = 0;
        // An entry of another type, an empty one or one that fails is skipped, and the rest are
        // still read.
        if (_suite->GetType(_list, i, &type) != 0 || type != typeChar ||
            _suite->GetStringLength(_list, i, &length) != 0 || length == 0) {
            continue;
        }
        // One byte more than the text, for the terminator: a length of 5 needs a 6-byte buffer,
        // cut back to 5 afterwards.
        std::string text(size_t(length) + 1, '\0');
        if (_suite->GetString(_list, i, text.data(), length + 1) == 0) {
            text.resize(length);
            // Going through c_str() ends the text at its first zero byte, should the host's length
            // reach beyond it.
            texts.push_back(text.c_str());
        }
    }
    return texts;
}

std::vector<std::string> ActionListReader::getPaths(const PSHandleSuite1* handles) const {
    std::vector<std::string> paths;
    uint32 count = 0;
    if (_suite->GetCount(_list, &count) != 0) {
        return paths;
    }
    for (uint32 i = 0; i < count; ++i) {
        DescType type = 0;
        AliasHandle alias = nullptr;
        if (_suite->GetType(_list, i, &type) != 0 || type != typeAlias ||
            _suite->GetAlias(_list, i, &alias) != 0 || alias == nullptr) {
            continue;
        }
        const std::string path = fullPathString(handles, alias);
        if (!path.empty()) {
            paths.push_back(path);
        }
        // Reached whether or not the alias gave a path, so an unresolved one is freed too.
        // `handles` must therefore not be null.
        handles->Dispose(alias);
    }
    return paths;
}

}  // namespace lumo::photoshop
