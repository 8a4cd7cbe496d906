#pragma once

#include "plugin/keswick/app/Localisation.h"

namespace pellow {

// Pellow 2's languages, its window's language file "loc/CCPHost.loc" and its preferences,
// "com.corvia.Pellow2.common.prefs", first filled from "com.corvia.Pellow2.app.prefs". Its
// built-in texts are the stand-alone applications' (the final processing dialog's among
// them).
extern const char* const kLanguageTable;
extern const ApplicationNames kNames;

}  // namespace pellow
