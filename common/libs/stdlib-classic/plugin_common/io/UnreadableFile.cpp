/*
 * Moves a settings file aside and tells the caller whether its path is now free for a fresh one.
 * For example, "x.cfg" becomes "x.cfg.bad".
 */
#include "common/libs/stdlib-classic/plugin_common/io/UnreadableFile.h"

#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/filesystem/FSException.h"
#include "common/libs/stdlib-classic/filesystem/FSOperations.h"

namespace lumo {
namespace plugin_common {

bool keepUnreadableFileAside(const text::FastString<char>& path) {
    const text::FastString<char> aside = path + text::FastString<char>(".bad");
    try {
        filesystem::move(path, aside);
        LUMO_LOG(debug::LOG_WARNING, "The unreadable settings file was kept as '%*'.") % aside;
        return true;
    } catch (const filesystem::FSException& error) {
        // Only a file system error turns into false; another kind of exception would reach the
        // caller.
        LUMO_LOG(debug::LOG_WARNING, "The unreadable settings file '%*' cannot be kept aside: %*") %
            path % error.what();
        return false;
    }
}

}  // namespace plugin_common
}  // namespace lumo
