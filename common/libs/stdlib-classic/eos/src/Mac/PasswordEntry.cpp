#include "common/libs/stdlib-classic/eos/src/Mac/PasswordEntry.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace lumo {
namespace eos {
namespace detail {

bool passwordEntry(std::string* name, std::string* home) {
    const long reported = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::size_t size = reported > 0 ? static_cast<std::size_t>(reported) : 1024;
    try {
        std::vector<char> buffer(size, 0);
        passwd entry;
        passwd* found = nullptr;
        int error = 0;
        while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
               ERANGE) {
            size *= 2;
            buffer.assign(size, 0);
        }
        if (error != 0 || found == nullptr) {
            return false;
        }
        if (name != nullptr) {
            *name = found->pw_name != nullptr ? found->pw_name : "";
        }
        if (home != nullptr) {
            *home = found->pw_dir != nullptr ? found->pw_dir : "";
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string chooseHome(const std::string& environmentHome, const char* passwordHome,
                       bool (*canAccessRW)(const std::string&)) {
    const std::string& result = environmentHome;
    std::string candidate = result;
    if (passwordHome != nullptr) {
        candidate = passwordHome;
    } else {
        const std::size_t library = result.rfind("/Library/");
        if (library != std::string::npos && library + 9 < result.size()) {
            candidate = result.substr(0, library);
        }
    }
    return candidate != result && canAccessRW(candidate) ? candidate : result;
}

}  // namespace detail
}  // namespace eos
}  // namespace lumo
