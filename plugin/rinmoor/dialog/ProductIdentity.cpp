/*
 * Looks for the loaded bundle with the plug-in's identifier, falls back to the main bundle and
 * returns the folder around it.
 */
#include "plugin/rinmoor/dialog/ProductIdentity.h"

#include "common/libs/stdlib-classic/eos/src/Mac/Bundle.h"

const char kRinmoorBundleIdentifier[] = "com.corvia.rinmoor2";

wxString RinmoorInstallFolder() {
    const lumo::eos::Bundle* chosen = nullptr;
    for (const lumo::eos::Bundle* bundle : lumo::eos::Bundle::allBundles()) {
        if (bundle->identifier() == kRinmoorBundleIdentifier) {
            chosen = bundle;
            break;
        }
    }
    if (!chosen) {
        chosen = lumo::eos::Bundle::mainBundle();
    }
    // With no bundle the path stays empty, and so does the result.
    const wxString path = chosen ? wxString::FromUTF8(chosen->path().c_str()) : wxString();
    return path.BeforeLast('/');
}
