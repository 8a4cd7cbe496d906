/*
 * Supplies the language table and the names under which the application finds its language file,
 * preferences and built-in texts.
 */
#include "plugin/pellow/src/app/PellowLocalisation.h"

namespace pellow {

// Semicolons part the languages and colons their five fields. The literals join into one string,
// so each piece but the last must end with its semicolon.
const char* const kLanguageTable =
    "en-GB:en-GB:en:gb:en-GB;en:en:en:us:en;de:de:de:de:de;es:es:es:es:es;it:it:it:it:it;"
    "fr:fr:fr:fr:fr;pt_BR:pt_BR:pt:br:pt;pt:pt:pt:br:pt;ja:ja:ja:jp:ja;zh-CN:zh-CN:zh:cn:zh-CN;"
    "zh-TW:zh-TW:zh:tw:zh-TW;nl:nl:nl:nl:nl;pl:pl:pl:pl:pl;ru:ru:ru:ru:ru;th:th:th:th:th;"
    "tr:tr:tr:tr:tr;ko:kr:ko:kr:kr";

const ApplicationNames kNames = {kLanguageTable,
                                 "CCPHost",
                                 "com.corvia.Pellow2.common.prefs",
                                 "Pellow2 Common",
                                 "com.corvia.Pellow2.app.prefs",
                                 "Pellow2 Stand-Alone",
                                 &kWindowTextSet};

}  // namespace pellow
