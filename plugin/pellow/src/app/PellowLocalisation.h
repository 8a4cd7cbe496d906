#pragma once

#include "plugin/keswick/app/Localisation.h"

namespace pellow {

// Pellow 2's languages, its window's language file "loc/CCPHost.loc" and its preferences,
// "com.corvia.Pellow2.common.prefs", first filled from "com.corvia.Pellow2.app.prefs", and
// its built-in window texts (the file reports and the final processing dialog's).
extern const char* const kLanguageTable;
extern const BuiltInTextSet kWindowTextSet;
extern const ApplicationNames kNames;

}  // namespace pellow
