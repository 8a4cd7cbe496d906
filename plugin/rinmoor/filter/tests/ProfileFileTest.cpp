// Profile files: round trips, byte order, scores, the choice by camera and ISO, a table
// of broken files, and a save that fails midway.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "platform/testing/TestFolder.h"
#include "plugin/rinmoor/filter/ProfileFile.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object, and with it a new folder_, for each test. The full-disk
// test relies on that, since it counts the files in dir_ and expects its own one alone.
class ProfileFileTest : public ::testing::Test {
protected:
    wxString path(const std::string& name) const {
        return wxString::FromUTF8((dir_ / name).string());
    }

    const orvane_testing::TestFolder folder_{"rinmoor-profiles"};
    // Must stay declared after folder_: members are initialised in the order of their declaration,
    // and this one reads folder_.path().
    const fs::path dir_{folder_.path()};
};

// make_unique value-initialises the record, so what is not set here is zero and equal() can
// compare bytes. Amplitudes rise with k and cell, which shows up values that end in the wrong
// place: with base 0.01, k = 4 and cell = 100 give 0.01 + 0.004 + 0.01 = 0.024. The index c is not
// part of the sum, so the entries for its three values are alike.
std::unique_ptr<rinmoor2_Profile> sampleProfile(float base) {
    auto p = std::make_unique<rinmoor2_Profile>();
    p->version[0] = 0;
    p->version[1] = 2;
    for (int k = 0; k < 5; ++k) {
        for (int c = 0; c < 3; ++c) {
            for (int cell = 0; cell < RINMOOR2_CELLS; ++cell) {
                p->band[k][c][cell].amplitude = base + 0.001f * k + 0.0001f * cell;
            }
        }
    }
    return p;
}

using Bytes = std::vector<unsigned char>;

// The stream buffer iterators copy raw bytes and skip no white space. A file that cannot be opened
// gives an empty vector, not an error.
Bytes load(const wxString& path) {
    std::ifstream in(std::string(path.utf8_str()), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Opening truncates the file, so a shorter damaged copy leaves no tail of the longer one stored
// before it under the same name.
void store(const wxString& path, const Bytes& bytes) {
    std::ofstream out(std::string(path.utf8_str()), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Copies instead of casting a pointer because words need not lie on multiples of 4: the first test
// reads one at byte 29. The result is in the machine's own byte order, and the caller must make
// sure that at + 4 does not exceed the size.
uint32_t wordAt(const Bytes& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

void setWord(Bytes& b, size_t at, uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

void setFloat(Bytes& b, size_t at, float v) {
    std::memcpy(b.data() + at, &v, 4);
}

// Compares bits, not numbers: 0.0 and -0.0 would differ, and equal NaN bits would match. Both
// records must therefore have been zeroed before they were filled.
bool equal(const rinmoor2_Profile& a, const rinmoor2_Profile& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST_F(ProfileFileTest, SavedFilesReadBackAndScore) {
    auto profile = sampleProfile(0.01f);
    ASSERT_TRUE(ProfileFile::Save(profile.get(), "Canon EOS 5D", "800", path("a.rinmoor")));
    Bytes bytes = load(path("a.rinmoor"));
    // With an ISO the file holds a 24-byte header, 4 bytes of ISO, the model's length word and
    // text, then the profile's length word and its 25928 bytes. For the 12 letters of "Canon EOS
    // 5D" that is 24 + 4 + 4 + 12 + 4 + 25928 = 25976.
    EXPECT_EQ(bytes.size(), 25960u + 4 + 12);
    EXPECT_EQ(wordAt(bytes, 0), 0x12345678u);
    // The word at 8 is the profile offset and points to the record's length word, not to the
    // record: 28 + 4 + 12 = 44, so the record itself starts at 48.
    EXPECT_EQ(wordAt(bytes, 8), 28u + 4 + 12);
    auto read = std::make_unique<rinmoor2_Profile>();
    ASSERT_TRUE(ProfileFile::Read(read.get(), path("a.rinmoor")));
    EXPECT_TRUE(equal(*read, *profile));

    EXPECT_EQ(ProfileFile::CheckFile(path("a.rinmoor"), "Canon EOS 5D", 800), 1.0);
    // An empty model and ISO 0 ask for no particular camera or speed, so a well-formed file scores
    // in full. The tests of broken files use this query to rule out a mere mismatch.
    EXPECT_EQ(ProfileFile::CheckFile(path("a.rinmoor"), "", 0), 1.0);
    // The expected score is the ratio of the two speeds, 800 / 1000 = 0.8. At 1600 the ratio would
    // be 0.5, but the file is expected to be turned down with 0. Models must agree exactly, down
    // to case and trailing spaces.
    EXPECT_DOUBLE_EQ(ProfileFile::CheckFile(path("a.rinmoor"), "Canon EOS 5D", 1000), 0.8);
    EXPECT_EQ(ProfileFile::CheckFile(path("a.rinmoor"), "Canon EOS 5D", 1600), 0.0);
    EXPECT_EQ(ProfileFile::CheckFile(path("a.rinmoor"), "canon EOS 5D", 800), 0.0);
    EXPECT_EQ(ProfileFile::CheckFile(path("a.rinmoor"), "Canon EOS 5D ", 800), 0.0);

    ASSERT_TRUE(ProfileFile::Save(profile.get(), "X", "", path("b.rinmoor")));
    Bytes plain = load(path("b.rinmoor"));
    // Without an ISO its 4 bytes are left out, so the model block moves from 28 to 24. Its one
    // letter lies at 28, which puts the profile's length word at the odd offset 29.
    EXPECT_EQ(wordAt(plain, 16), 24u);
    EXPECT_EQ(wordAt(plain, 28 + 1), 25928u);
    EXPECT_EQ(ProfileFile::CheckFile(path("b.rinmoor"), "X", 0), 1.0);
    // A file that names no ISO does not fit a request for a definite one.
    EXPECT_EQ(ProfileFile::CheckFile(path("b.rinmoor"), "X", 100), 0.0);
}

TEST_F(ProfileFileTest, OppositeByteOrderReadsTheSameRecord) {
    auto profile = sampleProfile(0.02f);
    ASSERT_TRUE(ProfileFile::Save(profile.get(), "M", "200", path("native")));
    Bytes bytes = load(path("native"));
    const size_t modelText = 28 + 4;
    // Reverse every word but the model text, which stays a byte string.
    Bytes swapped = bytes;
    auto reverse = [&](size_t at) { std::reverse(swapped.begin() + at, swapped.begin() + at + 4); };
    // Covers the header, the ISO and the model's length word, which are the eight words from 0 to
    // 31.
    for (size_t at = 0; at < modelText; at += 4) {
        reverse(at);
    }
    // Resumes after the single letter of "M", at 33. A model of another length would need another
    // step here, or the words would be reversed across their borders.
    for (size_t at = modelText + 1; at + 4 <= swapped.size(); at += 4) {
        reverse(at);
    }
    store(path("swapped"), swapped);
    // Makes sure that the bytes were really turned round; otherwise the reads below would only
    // repeat the native case.
    EXPECT_EQ(wordAt(swapped, 0), 0x78563412u);
    auto read = std::make_unique<rinmoor2_Profile>();
    ASSERT_TRUE(ProfileFile::Read(read.get(), path("swapped")));
    EXPECT_TRUE(equal(*read, *profile));
    EXPECT_EQ(ProfileFile::CheckFile(path("swapped"), "M", 200), 1.0);
}

TEST_F(ProfileFileTest, BrokenFilesAreRefusedAndLeaveTheProfileAlone) {
    auto profile = sampleProfile(0.01f);
    ASSERT_TRUE(ProfileFile::Save(profile.get(), "Model", "400", path("good")));
    const Bytes good = load(path("good"));
    // Start of the record, just after its length word. In the record, amplitudes begin at byte 8
    // and each cell takes 8 bytes, amplitude first and smoothness 4 bytes later, so record + 8 + 8
    // * 100 is the amplitude of cell 100.
    const size_t record = wordAt(good, 8) + 4;
    struct Case {
        const char* name;
        std::function<void(Bytes&)> breakIt;
    };
    // Each entry spoils one property of an otherwise good file. The offset 0xFFFFFFF0 also tests
    // the arithmetic: in 32 bits, 0xFFFFFFF0 + 4 + 25928 wraps to 25916, which is less than the
    // file's 25969 bytes and would look as if it fitted.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"19 bytes", [](Bytes& b) { b.resize(19); }},
        {"short record", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"wrong magic", [](Bytes& b) { setWord(b, 0, 0x12345679); }},
        {"version 2", [](Bytes& b) { setWord(b, 4, 2); }},
        {"profile offset 0", [](Bytes& b) { setWord(b, 8, 0); }},
        {"profile offset inside the header", [](Bytes& b) { setWord(b, 8, 4); }},
        // A well-formed record of zeros whose length word is the header's model offset.
        {"record inside the header",
         [](Bytes& b) {
             // The record would run from 20 to 25948, within the file, and its zeros hold no bad
             // number. Only the rule that a record may not start inside the header is left to
             // refuse it.
             setWord(b, 8, 16);
             setWord(b, 16, sizeof(rinmoor2_Profile));
             std::fill(b.begin() + 20, b.end(), 0);
         }},
        {"profile offset past the end", [](Bytes& b) { setWord(b, 8, 0xFFFFFFF0u); }},
        {"record length 25929", [&](Bytes& b) { setWord(b, record - 4, 25929); }},
        {"NaN amplitude", [&](Bytes& b) { setFloat(b, record + 8 + 40, NAN); }},
        {"infinite amplitude", [&](Bytes& b) { setFloat(b, record + 8, INFINITY); }},
        {"negative amplitude", [&](Bytes& b) { setFloat(b, record + 8 + 8 * 100, -0.5f); }},
        {"NaN smoothness", [&](Bytes& b) { setFloat(b, record + 12, NAN); }},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.breakIt(bytes);
        store(path("broken"), bytes);
        // The base 0.5 differs from the 0.01 in the file, so even a partly copied record would
        // show in the comparison with before.
        auto target = sampleProfile(0.5f);
        auto before = sampleProfile(0.5f);
        EXPECT_FALSE(ProfileFile::Read(target.get(), path("broken"))) << c.name;
        EXPECT_TRUE(equal(*target, *before)) << c.name;
        // Asks for the very model and ISO that were saved, so the 0 comes from the damage and not
        // from a mismatch.
        EXPECT_EQ(ProfileFile::CheckFile(path("broken"), "Model", 400), 0.0) << c.name;
    }
    EXPECT_FALSE(ProfileFile::Read(profile.get(), path("missing")));
    EXPECT_EQ(ProfileFile::CheckFile(path("missing"), "", 0), 0.0);
}

TEST_F(ProfileFileTest, CheckFileRefusesBadIsoAndModelBlocks) {
    auto profile = sampleProfile(0.01f);
    ASSERT_TRUE(ProfileFile::Save(profile.get(), "Model", "400", path("good")));
    const Bytes good = load(path("good"));
    const uint32_t modelAt = wordAt(good, 16);
    struct Case {
        const char* name;
        std::function<void(Bytes&)> breakIt;
    };
    // The two offsets lie just below 2^32, where adding 4 in 32 bits wraps to 2 and to 0. A model
    // length of 1000 still ends inside the file, so it has to be refused for exceeding the limit,
    // not for passing the end.
    const Case cases[] = {
        {"iso size 3", [](Bytes& b) { setWord(b, 20, 3); }},
        {"iso offset past the end", [](Bytes& b) { setWord(b, 12, 0xFFFFFFFEu); }},
        {"model offset past the end", [](Bytes& b) { setWord(b, 16, 0xFFFFFFFCu); }},
        {"model length over the limit", [&](Bytes& b) { setWord(b, modelAt, 1000); }},
        {"model length past the end", [&](Bytes& b) { setWord(b, modelAt, 0xFFFFFFFFu); }},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.breakIt(bytes);
        store(path("broken"), bytes);
        EXPECT_EQ(ProfileFile::CheckFile(path("broken"), "", 0), 0.0) << c.name;
    }
    // Models of more than 999 bytes still load but never match.
    const wxString longModel(wxString('m', 1200));
    ASSERT_TRUE(ProfileFile::Save(profile.get(), longModel, "", path("long")));
    auto read = std::make_unique<rinmoor2_Profile>();
    EXPECT_TRUE(ProfileFile::Read(read.get(), path("long")));
    EXPECT_EQ(ProfileFile::CheckFile(path("long"), "", 0), 0.0);
}

TEST_F(ProfileFileTest, MatchingPrefersScoreThenLaterFilesThenTheList) {
    auto profile = sampleProfile(0.01f);
    fs::create_directories(dir_ / "sub");
    ASSERT_TRUE(ProfileFile::Save(profile.get(), "Cam", "100", path("sub/iso100")));
    ASSERT_TRUE(ProfileFile::Save(profile.get(), "Cam", "130", path("iso130")));
    ASSERT_TRUE(ProfileFile::Save(profile.get(), "Cam", "800", path("old800")));
    ASSERT_TRUE(ProfileFile::Save(profile.get(), "Cam", "800", path("new800")));
    // One hundred bytes of 7 have no valid magic; the search must pass over such a file and go on.
    store(path("junk.rinmoor"), Bytes(100, 7));
    // Times are set relative to a file's own time stamp, so the order of old800 and new800 does
    // not depend on how fast the saves ran or how finely the file system counts.
    const auto now = fs::last_write_time(dir_ / "old800");
    fs::last_write_time(dir_ / "old800", now - std::chrono::hours(2));
    fs::last_write_time(dir_ / "new800", now - std::chrono::hours(1));
    fs::last_write_time(dir_ / "sub/iso100", now - std::chrono::hours(3));

    const wxString folder = wxString::FromUTF8(dir_.string());
    // The best score wins over age and depth: sub/iso100 is the oldest of the dated files and lies
    // in a subfolder, but it matches exactly, while iso130 is only near.
    EXPECT_EQ(ProfileFile::GetMatchingProfileEXIF("Cam", "100", folder, nullptr),
              path("sub/iso100"));
    EXPECT_EQ(ProfileFile::GetMatchingProfileEXIF("Cam", "800", folder, nullptr), path("new800"));
    EXPECT_EQ(ProfileFile::GetMatchingProfileEXIF("Other", "800", folder, nullptr), wxString());
    wxArrayString extra;
    ASSERT_TRUE(ProfileFile::Save(profile.get(), "Cam", "800", path("listedA")));
    ASSERT_TRUE(ProfileFile::Save(profile.get(), "Cam", "800", path("listedB")));
    extra.Add(path("listedA"));
    extra.Add(path("listedB"));
    // Both listed files score the same as new800 and also lie in the folder. The first in the list
    // is expected, although listedB was saved after it.
    EXPECT_EQ(ProfileFile::GetMatchingProfileEXIF("Cam", "800", folder, &extra), path("listedA"));
    EXPECT_EQ(ProfileFile::GetMatchingProfileEXIF("Cam", "800", path("nowhere"), nullptr),
              wxString());
}

TEST_F(ProfileFileTest, SaveRefusesAMissingFolder) {
    auto profile = sampleProfile(0.01f);
    EXPECT_FALSE(ProfileFile::Save(profile.get(), "Cam", "100", path("no/such/folder/p.rinmoor")));
}

TEST_F(ProfileFileTest, AFullDiskKeepsTheOldFileWhole) {
    auto old = sampleProfile(0.01f);
    const wxString target = path("LastProfile.rinmoor");
    ASSERT_TRUE(ProfileFile::Save(old.get(), "Old", "100", target));
    const Bytes before = load(target);
    auto fresh = sampleProfile(0.03f);
    // The child may write at most 10,000 bytes per file, less than one profile.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the file size limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it lets the write fail with an error that Save can handle.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {10000, 10000};
        setrlimit(RLIMIT_FSIZE, &limit);
        // _exit skips the exit handlers and the flushing of stream buffers copied from the parent.
        // The codes are reversed on purpose: 0 means that Save reported the failure.
        _exit(ProfileFile::Save(fresh.get(), "New", "200", target) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code has a meaning only after a normal exit; a child killed by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    EXPECT_EQ(load(target), before);
    auto read = std::make_unique<rinmoor2_Profile>();
    ASSERT_TRUE(ProfileFile::Read(read.get(), target));
    EXPECT_TRUE(equal(*read, *old));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1) << "a temporary file was left behind";
}
