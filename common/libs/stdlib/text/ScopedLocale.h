#pragma once

#include <locale.h>

#include "common/libs/stdlib/text/LocaleSetting.h"

namespace lumo {
namespace text {

// Applies a locale setting to the calling thread only (uselocale), so that
// other threads formatting numbers at the same time keep their own locale.
// The previous locale of the thread is restored on destruction.
class ScopedLocale {
public:
    explicit ScopedLocale(int setting);
    ~ScopedLocale();

    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // The locale object of a setting; the "C" locale for an unknown one.
    static locale_t localeFor(LocaleSetting setting);

private:
    locale_t _previous;
};

}  // namespace text
}  // namespace lumo
