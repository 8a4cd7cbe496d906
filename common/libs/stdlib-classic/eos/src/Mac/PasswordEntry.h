#pragma once

#include <string>

namespace lumo {
namespace eos {
namespace detail {

// The real user's entry in the password database; false when there is none.
// Either out-parameter may be null.
bool passwordEntry(std::string* name, std::string* home);

// Chooses the user's real home: the password database's home (null when the
// user has no entry) unless it cannot be read and written; without an entry,
// the part of the environment's home before a last "/Library/" with something
// after it (a sandbox container).
std::string chooseHome(const std::string& environmentHome, const char* passwordHome,
                       bool (*canAccessRW)(const std::string&));

}  // namespace detail
}  // namespace eos
}  // namespace lumo
