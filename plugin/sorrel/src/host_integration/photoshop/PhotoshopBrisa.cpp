/*
 * Carries one filter run from the host's call to the recorded result. The constructor sets up the
 * constants, the resources and the GUI application; a run method then creates the product
 * application over them. Interactive and scripted runs both bring the recorded settings from the
 * host's descriptor into that application, the first from the window's loop, the second directly
 * before rendering. They share `_windowResult` with the destructor, which records the run unless
 * it stands at cancelled. Recording asks the application for its settings, so it has to come
 * before anything is released.
 */
#include "plugin/sorrel/src/host_integration/photoshop/PhotoshopBrisa.h"

#include <algorithm>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"
#include "eos/src/Mac/ModuleMac.h"
#include "gui/Window.h"
#include "gui/mac/ApplicationPhotoshop.h"
#include "guiext/widgets/GuiBlockingPerformer.h"
#include "plugin/common/base/InitCleanupBase.h"
#include "plugin/common/base/app/ExitException.h"
#include "plugin/common/host_integration/photoshop/BasePluginConstantsStore.h"
#include "plugin/common/host_integration/photoshop/PhotoshopDescriptor.h"
#include "plugin/common/io/Configuration.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/util/MainThreadCalls.h"
#include "plugin/sorrel/src/host_integration/photoshop/MarlowConstants.h"
#include "plugin/sorrel/src/host_integration/photoshop/OrlenApplicationPhotoshop.h"

namespace lumo::sorrel {

namespace {

using String = text::FastString<char>;
using photoshop::PSPluginApplication;

// Beyond naming a window result, this value in `_windowResult` keeps the destructor from
// recording, so the failure paths of the interactive and scripted runs set it.
constexpr int32_t kWindowCancelled = 2;
constexpr uint32_t kAboutStart = 2;
constexpr int32_t kUserCancelled = -128;
constexpr int32_t kParameterError = -50;
// The host's memory beside what the plug-in asks for.
constexpr int64_t kHostReserve = 10485760;

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

// The recorded settings, their control points dropped unless the layer is a smart object:
// the points belong to the image they were set on. Null when `conf` is no XML document.
xml::XmlDocumentRapid::Ptr recordedSettings(const String& conf, bool smartObject) {
    xml::XmlDocumentRapid::Ptr document = xml::XmlDocumentRapid::loadFromData(conf);
    if (!document || smartObject) {
        return document;
    }
    xml::XmlDocumentRapid::NodeIterator root = document->rootNode();
    if (!root.valid()) {
        return document;
    }
    // Only the first direct child of that name is removed. Leaving the loop at once also means the
    // iterator of the erased node is never advanced.
    for (auto child = root.beginChildren(); child != root.endChildren(); ++child) {
        if (child.name() == literal("cpset")) {
            root.erase(child);
            break;
        }
    }
    return document;
}

}  // namespace

const char* const PhotoshopBrisa::kNameSuffix = " (MLW2)";

// The function passes its own address, so the lookup finds the bundle holding this binary and not
// the one of the host process that loaded it.
std::string PhotoshopBrisa::bundleFolder() {
    return eos::ModuleMac::bundleContaining(reinterpret_cast<void*>(&PhotoshopBrisa::bundleFolder),
                                            std::string())
        .path;
}

PhotoshopBrisa::PhotoshopBrisa(const photoshop::PhotoshopFilterRecord::Ptr& record, intptr_t* data,
                               int16_t* result)
    : PhotoshopFilterInterface(record, data, result) {
    photoshop::BasePluginConstantsStore::setHostActionSupport(_hostSupportsSeparateLayer);
    _constants = photoshop::BasePluginConstantsStore::create(marlowConstants());
    _initCleanup = util::SharedPtr<plugin_common::InitCleanupBase>(
        new plugin_common::InitCleanupBase(String(), String()));
    // Resources come from the bundle this code was loaded from, not from the host's folder.
    const std::string identifier = marlowConstants().bundleIdentifier;
    const eos::ModuleMac::Bundle bundle{bundleFolder(), identifier};
    // Without a bundle folder the module is looked up by its identifier alone.
    _module = util::SharedPtr<eos::ModuleMac>(
        bundle.path.empty() ? new eos::ModuleMac(String(identifier)) : new eos::ModuleMac(&bundle));
    // The GUI application is built on the module, so `_module` has to exist by now.
    gui::setApplication(new gui::ApplicationPhotoshop(util::SharedPtr<eos::Module>(_module)));
    _initCleanup->setupSwapDirectory();
}

// Records first, while `_app` can still name its settings, then releases the parts against their
// order of creation: the product application before the GUI application it runs over, the module
// last. Without a filter record there is nothing to write to, so such a run counts as cancelled.
PhotoshopBrisa::~PhotoshopBrisa() {
    if (!_record) {
        _windowResult = kWindowCancelled;
    } else if (_windowResult != kWindowCancelled) {
        recordAtTeardown();
    }
    _app = util::SharedPtr<OrlenApplicationPhotoshop>();
    guiext::GuiBlockingPerformer::setInstance(guiext::GuiBlockingPerformer::Ptr());
    if (gui::hasApplication()) {
        // A GUI application that was never started is released without a shutdown.
        if (auto* app = dynamic_cast<gui::ApplicationPhotoshop*>(gui::application());
            app && app->isStarted()) {
            app->shutdown();
        }
        gui::releaseApplication();
    }
    _initCleanup = util::SharedPtr<plugin_common::InitCleanupBase>();
    _constants = util::SharedPtr<plugin_common::PluginConstantsStore>();
    _module = util::SharedPtr<eos::ModuleMac>();
}

// A writer opened is always closed: without an application the host gets a descriptor
// without keys.
void PhotoshopBrisa::recordAtTeardown() {
    const std::unique_ptr<photoshop::PhotoshopDescriptorWriter> writer =
        _record->createDescriptorWriter();
    if (!writer) {
        return;
    }
    if (_app) {
        const int32_t code = recordDialogResult(writer.get());
        // The settings are left out in one case only: the recorded code is kRecordedApplied,
        // readPreviousDialogResult() is true and the layer is no smart object. If one of the three
        // fails, they are written, as empty text when the application has none.
        if (code != photoshop::kRecordedApplied || !readPreviousDialogResult() ||
            _record->isSmartObject()) {
            const auto settings = _app->currentSettings();
            writer->putText(photoshop::kKeyConfiguration,
                            settings ? settings->serialize() : String());
        }
        const String label = _app->productLabel();
        // A filter list without a name leaves the key out, so the suffix is never recorded alone.
        if (!label.empty()) {
            writer->putText(photoshop::kKeyName, label + literal(kNameSuffix));
        }
    }
    writer->close();
}

// Meant to be called once per run; a second call is reported and keeps the existing application.
// `_app` is assigned only when createApplication() returns, so it is still null after an
// ExitException and callers must stop there.
bool PhotoshopBrisa::ensureApplication() {
    if (_app) {
        LUMO_FAIL("!_app");
        return true;
    }
    try {
        _app = createApplication(this, isFirstRun() ? 1 : 0);
    } catch (const plugin_common::ExitException&) {
        LUMO_LOGF(DEBUG, "Photoshop: ExitException");
        return false;
    }
    return true;
}

// Start mode 2 selects the About box, which is over when createApplication() returns or throws; an
// ExitException is reported to the host as a cancel.
int32_t PhotoshopBrisa::runAbout() {
    if (_app) {
        LUMO_FAIL("!_app");
        return 0;
    }
    try {
        _app = createApplication(this, kAboutStart);
    } catch (const plugin_common::ExitException&) {
        LUMO_LOGF(DEBUG, "Photoshop: ExitException");
        return kUserCancelled;
    }
    return 0;
}

// Queues the restore, runs the window modally and translates the window's result into
// `_dialogResult` and the code for the host. An error code in the host part outranks the window's
// result: the run is abandoned and that code is returned unchanged.
int32_t PhotoshopBrisa::runInteractive() {
    if (!ensureApplication()) {
        _windowResult = kWindowCancelled;
        return abandonRun();
    }
    if (!_app) {
        LUMO_FAIL("0");
        LUMO_LOGF(ERROR, "Photoshop: Application instance invalid");
        return kParameterError;
    }
    // The restore runs from the window's loop; a window closed before it ran must not leave it
    // queued for after this object is gone.
    const util::SharedPtr<eos::CallHandle> restore =
        gui::MainThreadCaller::call([this] { restoreRecordedSettings(); });
    gui::Window* window = _app->mainWindow();
    if (window) {
        window->runModal();
    }
    if (restore) {
        restore->cancel();
    }
    _windowResult = _app->hostPart().windowResult;
    if (_app->hostPart().errorCode != 0) {
        _windowResult = kWindowCancelled;
        abandonRun();
        return _app->hostPart().errorCode;
    }
    switch (_windowResult) {
        case PSPluginApplication::kApply:
            _dialogResult = photoshop::kApplied;
            return 0;
        case PSPluginApplication::kApplyForBrushing:
            _dialogResult = photoshop::kAppliedForBrushing;
            return 0;
        case PSPluginApplication::kApplyToSeparateLayer:
            _dialogResult = photoshop::kAppliedToSeparateLayer;
            return 0;
        // Any result other than the three applying ones counts as a cancel, so an unexpected value
        // cannot be recorded as an applied effect.
        default:
            _windowResult = kWindowCancelled;
            abandonRun();
            _dialogResult = photoshop::kCancelled;
            return kUserCancelled;
    }
}

// The image is shown before the settings arrive. Without a descriptor the three texts stay empty
// and restoreSettings() is still called, with a null document and no names.
void PhotoshopBrisa::restoreRecordedSettings() {
    _app->showFirstImage();
    const std::unique_ptr<photoshop::PhotoshopDescriptorReader> reader =
        _record->createDescriptorReader();
    String conf;
    String favoriteFilter;
    String favoriteRecipe;
    if (reader) {
        conf = reader->getText(photoshop::kKeyConfiguration);
        favoriteFilter = reader->getText(photoshop::kKeyFavoriteFilter);
        favoriteRecipe = reader->getText(photoshop::kKeyFavoriteRecipe);
    }
    const xml::XmlDocumentRapid::Ptr document =
        conf.empty() ? xml::XmlDocumentRapid::Ptr()
                     : recordedSettings(conf, _record->isSmartObject());
    _app->restoreSettings(document, favoriteFilter, favoriteRecipe);
}

// Applies the effect without the product's window: recorded settings if the descriptor has them,
// else those of the last OK, then a full render. The error code left by the render is the return
// value, so 0 means the result reached the host.
int32_t PhotoshopBrisa::runScripted() {
    try {
        if (!ensureApplication()) {
            _windowResult = kWindowCancelled;
            return abandonRun();
        }
        _app->showFirstImage();
        if (!_hostSupportsSeparateLayer && readPreviousDialogResult()) {
            // Nobody can answer a window in a silent run; the warning goes to the log.
            if (isDialogSuppressed()) {
                LUMO_LOGF(WARNING,
                          "Photoshop: the effect is applied to the active layer; this host "
                          "cannot take it on a separate layer.");
            } else {
                _app->showCreateLayerWarning(static_cast<gui::Window*>(hostWindow()));
            }
        }
        const std::unique_ptr<photoshop::PhotoshopDescriptorReader> reader =
            _record->createDescriptorReader();
        // The flag, not the text, decides: a key recorded with empty text still goes through the
        // parser, and only an absent key falls back to the last used settings.
        bool found = false;
        const String conf =
            reader ? reader->getText(photoshop::kKeyConfiguration, &found) : String();
        if (found) {
            // Recorded settings that cannot be read fail the run: writing another look than
            // the recorded one would be a wrong result reported as success.
            const xml::XmlDocumentRapid::Ptr document =
                recordedSettings(conf, _record->isSmartObject());
            // The two names are passed empty so that only the recorded document can supply the
            // look.
            if (!document || !_app->restoreSettings(document, String(), String())) {
                _windowResult = kWindowCancelled;
                abandonRun();
                return kParameterError;
            }
        } else {
            _app->applyLastUsedSettings();
        }
        _app->renderFullImage();
        if (_app->hostPart().errorCode != 0) {
            _windowResult = kWindowCancelled;
            abandonRun();
        }
        return _app->hostPart().errorCode;
    } catch (const plugin_common::ExitException&) {
        _windowResult = kWindowCancelled;
        return abandonRun();
    }
}

bool PhotoshopBrisa::isImageModeSupported(int16_t mode) const {
    return mode == 3 || mode == 11;
}

int64_t PhotoshopBrisa::requiredBufferSpace(int64_t maxSpace) const {
    util::SharedPtr<plugin_common::Configuration> configuration =
        plugin_common::GlobalConfiguration::Instance().lock();
    // The configuration is held weakly and may be gone; that counts like a missing setting.
    if (!configuration || !configuration->hasProperty(literal("INTERN"), literal("maxMemPS"))) {
        return 0;
    }
    const int32_t v = configuration->getPropertyAsInt(literal("INTERN"), literal("maxMemPS"), 0);
    // In the host's 32-bit arithmetic.
    const int32_t space = static_cast<int32_t>(maxSpace);
    // A setting of 0 or more is an amount in bytes, capped so that the reserve stays with the
    // host: 5000000 of 104857600 gives 5000000, 209715200 of the same gives 94371840. A negative
    // one counts back from the whole offer: -1 gives all of it, -1001 leaves 1000 bytes. The sums
    // are done in 64 bits so that they cannot overflow on the way.
    const int64_t wanted =
        v >= 0 ? std::min<int64_t>(int64_t(space) - kHostReserve, v) : int64_t(space) + v + 1;
    // An offer smaller than the reserve makes the amount negative; 5242880 less 10485760 ends here
    // as 0.
    return std::max<int64_t>(static_cast<int32_t>(wanted), 0);
}

}  // namespace lumo::sorrel
