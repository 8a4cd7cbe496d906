/*
 * Supplies the product-specific parts of the stand-alone application: its names, control variants,
 * parameter store, tile cache, filter and window. StartProduct builds the objects in order of
 * dependence, MakeWindow lends them to the registered window maker, and the two release methods
 * take them down again. The application keeps ownership throughout; the window gets plain
 * pointers.
 */
#include "plugin/keswick/app/KSW3App.h"

#include <wx/filename.h>

#include "classic/host/PSDim.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/thread/ThreadPool.h"
#include "plugin/keswick/app/KSW3Product.h"
#include "plugin/keswick/app/Localisation.h"
#include "plugin/keswick/builds/SharpeningBuilds.h"
#include "plugin/keswick/sharpening_ui/SharpeningControlVariants.h"
#include "plugin/keswick/widgets/StandaloneWidgets.h"

namespace {

// A function-local static is built on first use, so a maker can be registered even during the
// static initialisation of another source file.
HostWindowMaker& Maker() {
    static HostWindowMaker maker;
    return maker;
}

const StandaloneNames kKeswickApp = {"Keswick 3", "Keswick 3", "Corvia/Keswick 3/Keswick3.cfg",
                                     "LumoSoftKSW", &kKeswickNames};

}  // namespace

KSW3App::KSW3App() : StandaloneApp(kKeswickApp) {}

KSW3App::~KSW3App() = default;

void KSW3App::SetHostWindowMaker(HostWindowMaker maker) {
    Maker() = std::move(maker);
}

bool KSW3App::HasWindowMaker() const {
    return bool(Maker());
}

void KSW3App::SelectControls() {
    UseStandaloneWidgets();
    UseSharpeningBuilds();
    UseSharpeningControlVariants();
}

// The parameter store comes first because the defaults, the resolution values and the filter all
// use it. The host's record must already exist, since its size, mode and resolution are read here.
bool KSW3App::StartProduct() {
    StandaloneFilterRecord* record = m_host->Record();
    m_parameters = std::make_unique<DynamicParametersHostZUZ>();
    initParameters();
    const wxString installDir = getInstallDir();
    initConfig();
    initLocalization(installDir);
    // The record holds resolution in 16.16 fixed point; the shift keeps the whole part, so 72 <<
    // 16 is stored as 72.
    m_parameters->SetIntParam("ImageResolutionX", long(record->imageHRes >> 16), false);
    m_parameters->SetIntParam("ImageResolutionY", long(record->imageVRes >> 16), false);

    m_tileCache = std::make_unique<keswick::TileCache>(512000);
    m_tileCache->open();
    m_tileCache->setReadOnly(true);
    // The filter is given plain pointers to the cache and the parameters, so both are created
    // before it.
    m_filter = KSW3CurrentProduct().makeFilter(m_tileCache.get(), m_parameters.get(),
                                               PSDimGetImageSize(record),
                                               PSDimGetFilterRect(record), record->imageMode);
    // The filter's bands run on the process-wide pool, made here on the main thread.
    m_filter->SetThreadPool(
        lumo::thread::defaultThreadPool(0, lumo::thread::PRIORITY_MEDIUM).get());

    const wxString hostTexts = installDir + "/loc/KSWHost.loc";
    // These texts are optional: start-up goes on without the file.
    if (wxFileName::FileExists(hostTexts)) {
        Translation::Init(hostTexts, wxString("@VUZUzaz"));
    }
    return true;
}

// Calling an empty std::function throws, so a maker must have been registered; HasWindowMaker
// tells whether one has.
HostWindow* KSW3App::MakeWindow() {
    return Maker()(HostWindowContext{m_parameters.get(), m_host->Record(), m_filter.get(),
                                     m_tileCache.get(), m_host->Callbacks(), m_host->ImageCount(),
                                     m_host->Images()});
}

// The filter goes before the cache it was given, and the pool its bands run on is freed only after
// the filter is gone.
void KSW3App::ReleaseFilters() {
    if (m_tileCache) {
        m_tileCache->close();
    }
    m_filter.reset();
    m_tileCache.reset();
    lumo::thread::freeDefaultThreadPool();
}

void KSW3App::ReleaseParameters() {
    m_parameters.reset();
}

void KSW3App::initParameters() {
    KSW3CurrentProduct().initParameters(m_host->Record(), m_parameters.get());
}

std::unique_ptr<wxFileConfig> KSW3App::OpenProductPreferences(const wxString& folder) const {
    // Each sharpening application keeps its own store, named by its build.
    return OpenPreferences(folder, KSW3Build());
}
