/*
 * Starts and ends the product within the stand-alone shell. Starting fills the parameter store,
 * sets up configuration and language, and binds the filter module to the store; the window maker
 * then receives plain pointers to all of these. The application keeps ownership, so the window
 * must not use them after the parameters are released.
 */
#include "plugin/pellow/src/app/PellowApp.h"

#include "classic/host/PSDim.h"
#include "plugin/pellow/src/app/ParameterTable.h"
#include "plugin/pellow/src/app/PellowLocalisation.h"
#include "plugin/pellow/src/builds/PellowBuilds.h"

namespace {

// A static inside a function is built on first use, so a maker registered during another source
// file's static initialisation finds it ready.
pellow::WindowMaker& Maker() {
    static pellow::WindowMaker maker;
    return maker;
}

const StandaloneNames kPellowApp = {"Pellow 2", "Pellow", "Corvia/Pellow 2/Pellow2.cfg",
                                    "LumoSoftPLW", &pellow::kNames};

}  // namespace

PellowApp::PellowApp() : StandaloneApp(kPellowApp) {}

PellowApp::~PellowApp() = default;

void PellowApp::SetHostWindowMaker(pellow::WindowMaker maker) {
    Maker() = std::move(maker);
}

bool PellowApp::HasWindowMaker() const {
    // An empty std::function throws when called, so MakeWindow relies on this test having passed.
    return bool(Maker());
}

void PellowApp::SelectControls() {
    UsePellowBuilds();
}

bool PellowApp::StartProduct() {
    m_host->SetPlanarSamples(true);
    StandaloneFilterRecord* record = m_host->Record();
    m_parameters = std::make_unique<pellow::ParameterStore>();
    pellow::initParameters(m_parameters.get());
    const wxString installDir = getInstallDir();
    initConfig();
    initLocalization(installDir);

    // The handler is given raw pointers to the store and the record, so both must exist before it.
    m_dllHandler =
        std::make_unique<VUZUzazDLLHandler>(record, m_parameters.get(), PSDimGetImageSize(record),
                                            PSDimGetFilterRect(record), record->imageMode);
    // A missing filter order lists the filters by name.
    m_dllHandler->InitFilterIDOrder(installDir + "/Pellow.config");
    m_dllHandler->SetTranslationPrefix(wxString());
    if (m_dllHandler->LoadZUZ(wxString(), true) != 0) {
        // The window opens without filters.
        m_dllHandler.reset();
    }
    return true;
}

HostWindow* PellowApp::MakeWindow() {
    return Maker()(pellow::WindowContext{m_parameters.get(), m_host->Record(), m_dllHandler.get(),
                                         m_host->Callbacks(), m_host->ImageCount(),
                                         m_host->Images()});
}

void PellowApp::ReleaseParameters() {
    // The handler goes first because it was given the store's address.
    m_dllHandler.reset();
    m_parameters.reset();
}
