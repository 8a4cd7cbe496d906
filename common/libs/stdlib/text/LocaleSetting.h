#pragma once

namespace lumo {
namespace text {

// The locale under which a floating-point conversion runs.
enum LocaleSetting {
    LsCLocale = 0,     // decimal point, no grouping
    LsUserLocale = 1,  // the user's locale from the environment
};

}  // namespace text
}  // namespace lumo
