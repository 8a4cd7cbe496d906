#include "common/libs/stdlib-classic/text/ThreadLocale.h"

#include "common/libs/stdlib-classic/assert/Assert.h"

namespace lumo {
namespace text {

namespace {

locale_t cLocale() {
    static const locale_t s_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return s_locale;
}

}  // namespace

ScopedThreadLocale::ScopedThreadLocale(LocaleSetting setting)
    : _userLocale(nullptr), _previous(nullptr) {
    locale_t chosen = nullptr;
    if (setting == LOCALE_C) {
        chosen = cLocale();
    } else if (setting == LOCALE_USER) {
        // Read from the environment at each call, as the process locale would be.
        _userLocale = newlocale(LC_ALL_MASK, "", nullptr);
        chosen = _userLocale;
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
    if (_userLocale) {
        freelocale(_userLocale);
    }
}

}  // namespace text
}  // namespace lumo
