// Writing, reading and scoring of noise profile files.
#include "plugin/rinmoor/filter/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ext/stdio_filebuf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/filename.h>

namespace {

// Reverses the four bytes, so 0x12345678 becomes 0x78563412; applying it twice gives the word
// back.
uint32_t swapWord(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

std::string nativePath(const wxString& path) {
    return std::string(path.utf8_str());
}

// The header of a file that passed the magic, version and size checks.
struct Header {
    // The size is the file's length in bytes. The offsets count from the start of the file and are
    // kept as read, so whoever follows one must first compare it with the size.
    uint64_t size = 0;
    bool swap = false;
    uint32_t profileOffset = 0;
    uint32_t isoOffset = 0;
    uint32_t modelOffset = 0;
};

// Leaves the stream just behind the word, which lets callers read what follows without another
// seek.
bool readWordAt(std::istream& in, uint64_t offset, bool swap, uint32_t* value) {
    // A failed earlier read leaves error bits set, and with them the seek would fail too.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    *value = ProfileFile::ReadInt(in, swap);
    return static_cast<bool>(in);
}

bool readHeader(std::istream& in, Header* h) {
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure, so the test below turns away both an unseekable stream and a file
    // too short for the magic and version words.
    const std::streamoff end = in.tellg();
    if (end < 8) {
        return false;
    }
    h->size = static_cast<uint64_t>(end);
    uint32_t magic = 0;
    // The magic is read unswapped because it decides the byte order: a file from a machine of the
    // same order gives 0x12345678, one of the opposite order 0x78563412.
    if (!readWordAt(in, 0, false, &magic) ||
        (magic != ProfileFile::kMagic && magic != ProfileFile::kSwappedMagic)) {
        return false;
    }
    h->swap = magic == ProfileFile::kSwappedMagic;
    uint32_t version = ProfileFile::ReadInt(in, h->swap);
    if (!in || version != ProfileFile::kVersion || h->size < ProfileFile::kHeaderBytes) {
        return false;
    }
    // Reading runs on from the version word, so these three must stay in file order: profile at
    // byte 8, ISO at 12, model at 16. Together with the first two words they make up the 20 header
    // bytes.
    h->profileOffset = ProfileFile::ReadInt(in, h->swap);
    h->isoOffset = ProfileFile::ReadInt(in, h->swap);
    h->modelOffset = ProfileFile::ReadInt(in, h->swap);
    return static_cast<bool>(in);
}

// Noise amplitudes and smoothness are magnitudes: finite and not negative.
bool plausible(const rinmoor2_Profile& profile) {
    // Walks the three-dimensional array as one flat run of bands. The finite test is needed beside
    // the sign test, since a NaN compares false with 0 and would pass.
    const rinmoor2_Band* band = &profile.band[0][0][0];
    for (size_t i = 0; i < sizeof profile.band / sizeof *band; ++i) {
        if (!std::isfinite(band[i].amplitude) || band[i].amplitude < 0.0f ||
            !std::isfinite(band[i].smoothness) || band[i].smoothness < 0.0f) {
            return false;
        }
    }
    return true;
}

// The profile block: its record length word and the whole record, in 64-bit offsets.
// A block inside the header (offset 0 included) is no profile.
bool readRecord(std::istream& in, const Header& h, rinmoor2_Profile* record) {
    // Widened to 64 bits so that adding the record size to an offset near 0xFFFFFFFF cannot wrap
    // round and slip under the file size.
    const uint64_t p = h.profileOffset;
    uint32_t length = 0;
    if (p < ProfileFile::kHeaderBytes || h.size < p + 4 + ProfileFile::kRecordBytes ||
        !readWordAt(in, p, h.swap, &length) || length != ProfileFile::kRecordBytes) {
        return false;
    }
    in.read(reinterpret_cast<char*>(record), ProfileFile::kRecordBytes);
    if (!in) {
        return false;
    }
    if (h.swap) {
        // Swaps the record as a plain run of 32-bit words, which holds as long as its fields are
        // all four bytes wide. A field of another width would need its own handling here.
        auto* words = reinterpret_cast<uint32_t*>(record);
        for (size_t i = 0; i < ProfileFile::kRecordBytes / 4; ++i) {
            words[i] = swapWord(words[i]);
        }
    }
    // Checked after the swap, because floats in the wrong byte order say nothing about the real
    // values.
    return plausible(*record);
}

// Writes every byte or reports failure.
bool writeAll(int fd, const void* data, size_t size) {
    // A write may take fewer bytes than asked, so the pointer and the remaining size advance by
    // what was taken until nothing is left. A size of 0 succeeds at once, as for an empty model
    // name.
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        // Interrupted by a signal before anything was written: the same bytes are tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The whole text must be a number that fits 32 bits. On failure the target keeps its value, so
// callers set it to 0 beforehand to mean "no ISO".
bool parseIso(const wxString& text, uint32_t* iso) {
    unsigned long value = 0;
    if (text.empty() || !text.ToULong(&value) || value > 0xFFFFFFFFul) {
        return false;
    }
    *iso = static_cast<uint32_t>(value);
    return true;
}

std::filesystem::file_time_type modificationTime(const wxString& path) {
    std::error_code error;
    auto time = std::filesystem::last_write_time(nativePath(path), error);
    // A time that cannot be read counts as the oldest possible, so such a file loses a tie against
    // one with a known time.
    return error ? std::filesystem::file_time_type::min() : time;
}

// A profile file opened for reading: only a regular file (a FIFO, a device or a folder is
// refused without waiting on it or opening it at all), read through a stream over the
// descriptor.
class ProfileInput {
public:
    explicit ProfileInput(const wxString& path) {
        const std::string native = nativePath(path);
        struct stat info {};
        if (::stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            return;
        }
        // The path may have come to name something else since the stat call. O_NONBLOCK keeps the
        // open from waiting on a FIFO, and the fstat below tests the file that was really opened.
        const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return;
        }
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return;
        }
        // From here the buffer owns the descriptor; the earlier exits have to close it themselves
        // or have none.
        _buffer.emplace(fd, std::ios::in | std::ios::binary);
        _stream.rdbuf(&*_buffer);
        _stream.clear();
    }
    // The stream points at this object's own buffer, so a copy would read through the buffer of
    // another object.
    ProfileInput(const ProfileInput&) = delete;
    ProfileInput& operator=(const ProfileInput&) = delete;

    // False when the file could not be opened.
    explicit operator bool() const { return _buffer.has_value(); }
    std::istream& stream() { return _stream; }

private:
    // Declared before the stream so that it is destroyed after it.
    std::optional<__gnu_cxx::stdio_filebuf<char>> _buffer;  // closes the descriptor
    std::istream _stream{nullptr};
};

// How far the profile folder is searched: below its subfolders to this depth, and through at
// most this many entries, so that a folder such as /usr is given up rather than read whole.
constexpr int kMaxFolderDepth = 8;
constexpr std::size_t kMaxFolderEntries = 10000;

// The files of a folder, then those of its subfolders in turn, in the order of each listing;
// hidden names are left out and no link to a folder is followed, so the walk cannot loop.
void listProfileFiles(const std::filesystem::path& folder, int depth, std::size_t& budget,
                      std::vector<wxString>& files) {
    std::error_code error;
    // Subfolders are collected first and entered after the listing, so files near the top are
    // found before the budget goes on deep branches.
    std::vector<std::filesystem::path> subfolders;
    // An unreadable folder or a failed step ends this listing without an error to the caller;
    // files found so far are kept.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (budget == 0) {
            return;
        }
        // Hidden entries and folders use up the budget as well, and the counter is shared by the
        // whole recursion, so it bounds the total work and not the number of results.
        --budget;
        const std::filesystem::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') {
            continue;
        }
        std::error_code kind;
        // Asked before is_directory, which looks through links and would report a link to a folder
        // as a folder.
        const bool link = entry.is_symlink(kind);
        if (!link && entry.is_directory(kind)) {
            subfolders.push_back(entry.path());
        } else if (entry.is_regular_file(kind)) {  // a link to a file is followed
            files.push_back(wxString::FromUTF8(entry.path().string()));
        }
    }
    // The starting folder has depth 0, so folders eight levels below it are still listed but not
    // their subfolders.
    if (depth == kMaxFolderDepth) {
        return;
    }
    for (const std::filesystem::path& subfolder : subfolders) {
        listProfileFiles(subfolder, depth + 1, budget, files);
    }
}

}  // namespace

// A short read shows up in the stream state and not in the result, so callers test the stream
// before they trust the word.
uint32_t ProfileFile::ReadInt(std::istream& in, bool swap) {
    uint32_t value = 0;
    in.read(reinterpret_cast<char*>(&value), sizeof value);
    return swap ? swapWord(value) : value;
}

bool ProfileFile::Save(const rinmoor2_Profile* profile, const wxString& model, const wxString& iso,
                       const wxString& path) {
    const wxFileName target(path);
    const wxString folder = target.GetPath();
    if (!folder.empty() && !wxFileName::DirExists(folder)) {
        return false;
    }
    uint32_t isoValue = 0;
    const bool hasIso = parseIso(iso, &isoValue);
    const wxScopedCharBuffer text = model.utf8_str();
    const uint32_t n = hasIso ? 4 : 0;
    const uint32_t l = static_cast<uint32_t>(text.length());
    // Offsets follow from the layout: header (20 bytes), ISO size, optional ISO, model length,
    // model text, record length, record. With an ISO (n = 4) and a 6-byte model name (l = 6), the
    // ISO block starts at 20, the model block at 28 and the profile block at 38. Nothing is
    // padded.
    std::vector<uint32_t> head = {kMagic, kVersion, 28 + n + l, 20, 24 + n, n};
    if (hasIso) {
        head.push_back(isoValue);
    }
    const uint32_t recordLength = kRecordBytes;

    // Staying in the target's folder keeps both names on one file system, which rename needs.
    // mkstemp replaces the six X characters in place.
    std::string temporary = nativePath(path) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    // The chain stops at the first failure. mkstemp creates the file for its owner alone, hence
    // the fchmod; fsync comes before the rename so that the target name does not get to point at
    // unwritten data.
    bool ok = writeAll(fd, head.data(), head.size() * sizeof(uint32_t)) &&
              writeAll(fd, &l, sizeof l) && writeAll(fd, text.data(), l) &&
              writeAll(fd, &recordLength, sizeof recordLength) &&
              writeAll(fd, profile, kRecordBytes) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // Close stands first so that it runs even after a failed write, and its own error counts too.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), nativePath(path).c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
    }
    return ok;
}

bool ProfileFile::Read(rinmoor2_Profile* profile, const wxString& path) {
    ProfileInput input(path);
    std::istream& in = input.stream();
    Header header;
    if (!input || !readHeader(in, &header)) {
        return false;
    }
    // Read into a separate record and copied once it has passed the checks, which keeps the
    // caller's profile intact on failure.
    auto record = std::make_unique<rinmoor2_Profile>();
    if (!readRecord(in, header, record.get())) {
        return false;
    }
    *profile = *record;
    return true;
}

// Checks the structure in full before scoring, so a damaged file gives 0 even if its model and ISO
// would fit. The model then acts as a yes or no, and the ISO ratio sets the score.
double ProfileFile::CheckFile(const wxString& path, const wxString& model, uint32_t iso) {
    ProfileInput input(path);
    std::istream& in = input.stream();
    Header h;
    if (!input || !readHeader(in, &h)) {
        return 0.0;
    }
    auto record = std::make_unique<rinmoor2_Profile>();
    if (!readRecord(in, h, record.get())) {
        return 0.0;
    }
    const uint64_t isoAt = h.isoOffset, modelAt = h.modelOffset;
    uint32_t isoSize = 0, fileIso = 0;
    if (h.size < isoAt + 4 || !readWordAt(in, isoAt, h.swap, &isoSize) ||
        (isoSize != 0 && isoSize != 4)) {
        return 0.0;
    }
    // A size of 0 means that the file states no ISO; fileIso then stays 0.
    if (isoSize == 4 && (h.size < isoAt + 8 || !readWordAt(in, isoAt + 4, h.swap, &fileIso))) {
        return 0.0;
    }
    uint32_t length = 0;
    if (h.size < modelAt + 4 || !readWordAt(in, modelAt, h.swap, &length)) {
        return 0.0;
    }
    // A file without a model name fits any camera, just as an empty requested model fits any file.
    if (length != 0) {
        // The length is bounded before it is used to allocate the string.
        if (length > kMaxModelBytes || h.size < modelAt + 4 + length) {
            return 0.0;
        }
        std::string bytes(length, '\0');
        in.read(bytes.data(), length);
        if (!in) {
            return 0.0;
        }
        const wxString fileModel = wxString::FromUTF8(bytes.c_str());
        if (!model.empty() && model != fileModel) {
            return 0.0;
        }
    }
    // Without a requested ISO the model alone decides. Returning here also keeps the divisor below
    // above 0.
    if (iso == 0) {
        return 1.0;
    }
    // The smaller ISO over the larger: 800 against 1000 gives 0.8, while 400 against 800 gives
    // 0.5, which is under the limit and becomes 0. A file without an ISO also ends at 0.
    const double r = static_cast<double>(std::min(iso, fileIso)) / std::max(iso, fileIso);
    return r >= 0.7 ? r : 0.0;
}

wxString ProfileFile::GetMatchingProfileEXIF(const wxString& model, const wxString& iso,
                                             const wxString& folder, const wxArrayString* files) {
    uint32_t requested = 0;
    // The result is ignored on purpose: text that is no number leaves 0, and the ISO then plays no
    // part in the score.
    parseIso(iso, &requested);
    double best = 0.0;
    wxString bestPath;
    // Lets the first file in even if its time is unreadable, since min() is not later than min().
    bool candidate = false;
    auto candidateTime = std::filesystem::file_time_type::min();
    if (!folder.empty()) {
        std::vector<wxString> found;
        std::size_t budget = kMaxFolderEntries;
        listProfileFiles(nativePath(folder), 0, budget, found);
        for (const wxString& file : found) {
            const double s = CheckFile(file, model, requested);
            if (s < best) {
                continue;
            }
            const auto time = modificationTime(file);
            // Among folder files with equal scores the newest wins; with equal times the one
            // listed first stays.
            if (candidate && s == best && !(time > candidateTime)) {
                continue;
            }
            candidate = true;
            best = s;
            bestPath = file;
            candidateTime = time;
        }
    }
    if (files) {
        // Walking backwards with >= gives a tie to the lowest index: scores of 0.8, 1 and 1 select
        // index 1. A listed file also displaces a folder file of the same score.
        for (size_t i = files->size(); i-- > 0;) {
            const double s = CheckFile((*files)[i], model, requested);
            if (s >= best) {
                best = s;
                bestPath = (*files)[i];
            }
        }
    }
    // Files scoring 0 can pass through the loops as candidates, so the path counts only with a
    // score above 0.
    return best > 0.0 ? bestPath : wxString();
}
