/*
 * Has an application edit a copy of an image and judges from its wait status and the file whether
 * the edit took place. The executable is found first, then the input is decoded and copied to the
 * output path. The file's state is recorded between the copy and the start, and compared once the
 * application has ended. A changed file must still decode as the input's type. Failures on this
 * path leave as RunError, whose status tells bad input from a failed or crashed application.
 */
#include "host/edit/ExternalEdit.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/image/ImageFiles.h"
#include "host/run/DistinctFiles.h"
#include "host/run/FilterRun.h"
#include "platform/bundle/PropertyList.h"

extern char** environ;

namespace orvane::host {
namespace {

constexpr int kBadInput = 1;
constexpr int kApplicationFailed = 2;
constexpr int kApplicationCrashed = 3;
// 4 << 20 is 4194304 bytes, the most that one read of the copy asks for.
constexpr std::size_t kCopyChunk = std::size_t(4) << 20;

// What tells a rewritten file from the copy the application was given.
struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    // One difference is enough to count as rewritten. Replacing the file by a rename shows in the
    // inode even at equal size; writing in place shows in the modification time.
    bool operator==(const FileState& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

// Empty on every stat failure, not only for a missing file. Symbolic links are followed.
std::optional<FileState> stateOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return FileState{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// Copies `input` to `output`, which holds the whole copy or stays as it was.
void copyFile(const InputFile& input, const std::string& output) {
    PendingFile copy(output);
    // Small files get a buffer of their own size and an empty one gets a single byte, with the
    // loop skipped. A 10 MiB file is copied in pieces of 4, 4 and 2 MiB.
    std::vector<char> buffer(
        std::min<std::uint64_t>(kCopyChunk, std::max<std::uint64_t>(input.size(), 1)));
    for (std::uint64_t offset = 0; offset < input.size();) {
        const std::size_t bytes =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), input.size() - offset));
        if (!input.readAt(offset, buffer.data(), bytes)) {
            throw FileError(input.path() + ": the file became shorter while it was copied");
        }
        if (!copy.write(buffer.data(), bytes)) {
            throw copy.failure();
        }
        offset += bytes;
    }
    // Reached only after the last piece; each throw above skips it, so a partial copy is not
    // committed.
    copy.commit();
}

// Starts the executable with the file as its one argument and waits for it to end; the
// wait status.
int runApplication(const std::string& executable, const std::string& file) {
    // The list must end in null, and it borrows the strings' storage, which outlives the call. The
    // first entry is the program's own name by convention, so the file is argument 1.
    std::vector<char*> argv{const_cast<char*>(executable.c_str()), const_cast<char*>(file.c_str()),
                            nullptr};
    pid_t child = 0;
    // posix_spawn returns the error number itself, so the message uses that and not errno. It
    // takes the path as given, without searching PATH.
    const int error =
        posix_spawn(&child, executable.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        throw RunError(kBadInput, executable + ": cannot be started: " + std::strerror(error));
    }
    int status = 0;
    // A signal to this process can interrupt the wait while the child still runs; only other
    // errors end it.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            throw RunError(kBadInput, executable + ": cannot wait for it: " + std::strerror(errno));
        }
    }
    return status;
}

}  // namespace

std::string applicationExecutable(const std::string& application) {
    namespace fs = std::filesystem;
    // With an error code these filesystem calls don't throw; a path that can't be examined is
    // refused like one that is no folder.
    std::error_code error;
    if (!fs::is_directory(application, error)) {
        throw RunError(kBadInput, application + ": is not an application folder");
    }
    std::string name;
    try {
        name = bundle::PropertyList::load(application + "/Contents/Info.plist")
                   .value("CFBundleExecutable");
    } catch (const std::exception& e) {
        throw RunError(kBadInput, e.what());
    }
    // The name is appended to Contents/MacOS/, so it must not lead elsewhere: "../Resources/run"
    // is refused for its slash, and an empty name would mean the folder itself.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        throw RunError(kBadInput, application +
                                      ": CFBundleExecutable must name a file in Contents/MacOS, "
                                      "not \"" +
                                      name + "\"");
    }
    // If this fails the path is empty, which the next check refuses.
    const std::string executable = fs::absolute(application + "/Contents/MacOS/" + name, error);
    if (!fs::is_regular_file(executable, error) || ::access(executable.c_str(), X_OK) != 0) {
        throw RunError(kBadInput, executable + ": is not an executable file");
    }
    return executable;
}

void editInApplication(const EditOptions& options) {
    const std::string executable = applicationExecutable(options.application);
    FileType type{};
    try {
        // Runs before anything is written, so a refusal here leaves the output alone.
        checkDistinctFiles({{"--in", options.input}, {"--out", options.output}});
        const InputFile input(options.input);
        // Decoding the input up front also means that a decoding failure after the run concerns
        // what the application left.
        type = decodeImageFile(input).type;
        const std::optional<FileType> wanted = fileTypeOfExtension(options.output);
        // An extension that names no known type is accepted: a PNG input may go to "a.png" or
        // "a.tmp", but not to "a.jpg".
        if (wanted && *wanted != type) {
            throw RunError(kBadInput, options.output + ": the application rewrites the file as " +
                                          fileTypeName(type) +
                                          ", like the input; give it a matching extension");
        }
        copyFile(input, options.output);
    } catch (const RunError&) {
        // Keeps the status and text already chosen; the handlers below would build a new error.
        throw;
    } catch (const std::bad_alloc&) {
        throw RunError(kBadInput, options.input + ": there is not enough memory to read the image");
    } catch (const std::exception& e) {
        throw RunError(kBadInput, e.what());
    }

    // An absolute path still names the file if the application changes its working directory.
    const std::string file = std::filesystem::absolute(options.output).string();
    // Must follow the copy and precede the start: taken any later, it could already include the
    // application's own write, and the edit would look like none.
    const std::optional<FileState> handedOver = stateOf(file);
    const int status = runApplication(executable, file);
    // Tested before the exit status, which has a meaning only when the process ended by exiting.
    if (WIFSIGNALED(status)) {
        throw RunError(kApplicationCrashed, options.application + " crashed (signal " +
                                                std::to_string(WTERMSIG(status)) + ", " +
                                                strsignal(WTERMSIG(status)) + ")");
    }
    if (WEXITSTATUS(status) != 0) {
        throw RunError(kApplicationFailed, options.application + " ended with status " +
                                               std::to_string(WEXITSTATUS(status)));
    }
    const std::optional<FileState> after = stateOf(file);
    if (!after) {
        throw RunError(kApplicationFailed, options.application + " removed " + options.output);
    }
    // Without a recorded state there is nothing to compare, and the decoding below alone decides.
    if (handedOver && *after == *handedOver) {
        throw RunError(kApplicationFailed, options.application + " ended without rewriting " +
                                               options.output + "; it holds the unedited copy of " +
                                               options.input);
    }
    try {
        // Opens the file anew, since the application may have put another file at this path. A
        // TIFF input that comes back as PNG fails with status 2.
        const FileType rewritten = decodeImageFile(InputFile(file)).type;
        if (rewritten != type) {
            throw RunError(kApplicationFailed, options.application + " rewrote " + options.output +
                                                   " as " + fileTypeName(rewritten) + ", not as " +
                                                   fileTypeName(type));
        }
    } catch (const RunError&) {
        throw;
    } catch (const std::exception& e) {
        throw RunError(kApplicationFailed,
                       options.application + " left a file that cannot be read: " + e.what());
    }
}

}  // namespace orvane::host
