#include "common/libs/stdlib/text/ScopedLocale.h"

#include "common/libs/stdlib/text/FormatStream.h"

namespace lumo {
namespace text {

namespace {

locale_t makeLocale(const char* name) {
    locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) {
        locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    }
    return locale;
}

}  // namespace

locale_t ScopedLocale::localeFor(LocaleSetting setting) {
    static const locale_t cLocale = makeLocale("C");
    static const locale_t userLocale = makeLocale("");
    return setting == LsUserLocale ? userLocale : cLocale;
}

ScopedLocale::ScopedLocale(int setting) : _previous(static_cast<locale_t>(0)) {
    if (setting != LsCLocale && setting != LsUserLocale) {
        lumo::debug::log_with_stacktrace(FormatStream("Unsupported locale setting: '%*'")
                                             .add(itostr(setting, 10))
                                             .string()
                                             .c_str(),
                                         lumo::debug::CRITICAL);
        lumo::base::abortIfAssertionsAreFatal();
        return;
    }
    _previous = uselocale(localeFor(static_cast<LocaleSetting>(setting)));
}

ScopedLocale::~ScopedLocale() {
    if (_previous != static_cast<locale_t>(0)) {
        uselocale(_previous);
    }
}

}  // namespace text
}  // namespace lumo
