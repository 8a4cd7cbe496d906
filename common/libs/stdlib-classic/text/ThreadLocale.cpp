/*
 * Switches the calling thread's locale through uselocale and puts the former one back on
 * destruction. The C locale is one object shared by the whole process, while the user's locale
 * sits in a thread-local cache keyed on environment variables. When no locale could be chosen, the
 * thread is left untouched and the destructor does nothing.
 */
#include "common/libs/stdlib-classic/text/ThreadLocale.h"

#include <stdlib.h>

#include <string>

#include "common/libs/stdlib-classic/assert/Assert.h"

namespace lumo {
namespace text {

namespace {

locale_t cLocale() {
    static const locale_t s_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return s_locale;
}

std::string environmentValue(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

// The user's locale as the environment names it now. Kept per thread and made
// again only when the environment changes, since making one is costly.
class UserLocaleCache {
public:
    ~UserLocaleCache() {
        if (_locale) {
            freelocale(_locale);
        }
    }

    locale_t current() {
        std::string key;
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"}) {
            // The newline after each value keeps positions apart: "de" in LC_ALL and "de" in LANG
            // give different keys.
            key += environmentValue(name);
            key += '\n';
        }
        if (!_locale || key != _key) {
            locale_t made = newlocale(LC_ALL_MASK, "", nullptr);
            if (_locale) {
                freelocale(_locale);
            }
            // A failed newlocale stores null here, so the next call tries again even though the
            // key is unchanged.
            _locale = made;
            _key = key;
        }
        return _locale;
    }

private:
    std::string _key;
    locale_t _locale = nullptr;
};

}  // namespace

ScopedThreadLocale::ScopedThreadLocale(LocaleSetting setting) : _previous(nullptr) {
    locale_t chosen = nullptr;
    if (setting == LOCALE_C) {
        chosen = cLocale();
    } else if (setting == LOCALE_USER) {
        thread_local UserLocaleCache t_userLocale;
        chosen = t_userLocale.current();
    } else {
        LUMO_ASSERT(!"Unsupported locale setting: '%*'");
    }
    if (chosen) {
        _previous = uselocale(chosen);
    }
}

ScopedThreadLocale::~ScopedThreadLocale() {
    if (_previous) {
        uselocale(_previous);
    }
}

}  // namespace text
}  // namespace lumo
