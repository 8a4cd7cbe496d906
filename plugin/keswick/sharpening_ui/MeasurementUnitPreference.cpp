/*
 * Reads the stored measurement unit, with a default taken from the translation region.
 */
#include "plugin/keswick/sharpening_ui/MeasurementUnitPreference.h"

#include <wx/confbase.h>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

int MeasurementUnitPreference() {
    const long fallback = Translation::GetRegion() == "en" ? 0 : 1;
    // False keeps wxWidgets from creating a config object, so this can be null and the fallback is
    // returned.
    const wxConfigBase* global = wxConfigBase::Get(false);
    return global ? static_cast<int>(global->ReadLong("MeasurementUnit", fallback))
                  : static_cast<int>(fallback);
}
