#pragma once

#include <locale.h>

#include "common/libs/stdlib-classic/text/Convert.h"

namespace lumo {
namespace text {

// Puts the chosen locale in force for the calling thread only, and restores
// the thread's previous locale when it goes away. Other threads never see
// the switch. An unsupported setting leaves the locale as it is.
class ScopedThreadLocale {
public:
    explicit ScopedThreadLocale(LocaleSetting setting);
    ~ScopedThreadLocale();
    ScopedThreadLocale(const ScopedThreadLocale&) = delete;
    ScopedThreadLocale& operator=(const ScopedThreadLocale&) = delete;

private:
    locale_t _previous;
};

}  // namespace text
}  // namespace lumo
