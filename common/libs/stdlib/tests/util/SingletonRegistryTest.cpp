/*
 * Drives the process-wide singleton registry through registering, reordering, releasing and
 * misuse, and a weak singleton through the lives of its owners. A helper builds one record per
 * letter, and the release callbacks write down the order in which they are called. The registry
 * keeps pointers to those records and is shared by the tests of a process, so each registry test
 * empties it before its records go out of scope. The trace test runs the same steps in a child
 * process and searches the log file they leave.
 */
#include "common/libs/stdlib/util/SingletonRegistry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <string>
#include <vector>

#include "common/libs/stdlib/debug/DebugLogger.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/util/WeakSingleton.h"

using lumo::util::SingletonRecord;
using lumo::util::SingletonRegistry;

namespace {

// Records that unregister themselves when released and note the order of release.
class Singletons {
public:
    // Each character of `names` becomes one record. With `unregister` false the callback only
    // notes the release and leaves the record in the registry.
    explicit Singletons(const std::string& names, bool unregister = true) {
        for (char name : names) {
            _names.push_back(std::string(1, name));
        }
        // Both vectors reach their final size before any address is taken. The records hold
        // c_str() pointers into _names and the callbacks hold &_records[i], so later growth would
        // leave them dangling. The callbacks also hold `this`, so the object must not be copied or
        // moved.
        _records.resize(_names.size());
        for (size_t i = 0; i < _names.size(); ++i) {
            _records[i].name = _names[i].c_str();
            _records[i].release = lumo::util::Function0<void>(lumo::util::bind(
                unregister ? &Singletons::release : &Singletons::forget, this, &_records[i]));
        }
    }

    // There is no range check: the names must run from 'A' without gaps, as in "ABC", where 'C'
    // gives index 2.
    SingletonRecord* operator[](char name) { return &_records[name - 'A']; }

    // Hands out addresses inside _records, so this object must live until the registry has let go
    // of them.
    void registerAll() {
        for (SingletonRecord& record : _records) {
            registry().registerSingleton(&record);
        }
    }

    // Lists the registry from front to back, which is the reverse of the order of release.
    std::string order() const {
        std::string text;
        for (SingletonRecord* record : registry().records()) {
            text += record->name;
        }
        return text;
    }

    static SingletonRegistry& registry() { return *SingletonRegistry::getInstance(); }

    std::string released;

private:
    void release(SingletonRecord* record) {
        released += record->name;
        registry().unregisterSingleton(record);
    }
    void forget(SingletonRecord* record) { released += record->name; }

    std::vector<std::string> _names;
    std::vector<SingletonRecord> _records;
};

class Config : public lumo::util::WeakSingleton<Config> {};

}  // namespace

TEST(SingletonRegistry, ReleasesInReverseOrderOfRegistration) {
    Singletons s("ABC");
    s.registerAll();
    EXPECT_TRUE(Singletons::registry().existSingletons());
    Singletons::registry().releaseAllSingletons();
    EXPECT_EQ(s.released, "CBA");
    EXPECT_FALSE(Singletons::registry().existSingletons());
    Singletons::registry().releaseAllSingletons();  // empty: returns at once
}

TEST(SingletonRegistry, ReleaseAfterMovesARecordBehindAnother) {
    // `order` is the list after the move, front to back. Moving A behind B turns ABCD into BACD. B
    // behind A and D behind A change nothing, since those records already stand further back,
    // whether adjacent or not.
    const struct {
        char record;
        char other;
        const char* order;
    } cases[] = {
        {'A', 'B', "BACD"}, {'A', 'D', "BCDA"}, {'B', 'A', "ABCD"},
        {'D', 'A', "ABCD"}, {'B', 'C', "ACBD"},
    };
    for (const auto& c : cases) {
        Singletons s("ABCD");
        s.registerAll();
        Singletons::registry().releaseAfter(s[c.record], s[c.other]);
        EXPECT_EQ(s.order(), c.order) << c.record << " after " << c.other;
        Singletons::registry().releaseAllSingletons();
        const std::string order = c.order;
        // Release starts at the back, so BACD is released as DCAB.
        EXPECT_EQ(s.released, std::string(order.rbegin(), order.rend()));
    }
}

TEST(SingletonRegistry, WrongUseIsReportedAndLeavesTheListIntact) {
    Singletons s("ABC");
    s.registerAll();
    // Never registered. The four calls below use it as the record to move, as the one to move
    // behind and as the one to unregister, and also try to move A behind itself; each gives one
    // report.
    SingletonRecord stranger{"X", {}};
    LogCapture log;
    Singletons::registry().releaseAfter(&stranger, s['A']);
    Singletons::registry().releaseAfter(s['A'], &stranger);
    Singletons::registry().releaseAfter(s['A'], s['A']);
    Singletons::registry().unregisterSingleton(&stranger);
    EXPECT_EQ(s.order(), "ABC");
    EXPECT_EQ(log.lines.size(), 4u);
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.level, lumo::debug::CRITICAL);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(line.text.rfind("assertion failed ", 0), 0u) << line.text;
    }
    Singletons::registry().releaseAllSingletons();
}

TEST(SingletonRegistry, ARecordThatStaysIsDroppedSoReleaseEnds) {
    Singletons s("AB", false);
    s.registerAll();
    LogCapture log;
    // The callbacks leave their records in the list, so the registry has to take them out itself
    // or it would never become empty. Two records, two reports.
    Singletons::registry().releaseAllSingletons();
    EXPECT_EQ(s.released, "BA");
    EXPECT_FALSE(Singletons::registry().existSingletons());
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(WeakSingleton, LivesAsLongAsItsOwner) {
    EXPECT_FALSE(Config::getInstance());
    LogCapture log;
    {
        lumo::util::SharedPtr<Config> owner(new Config);
        EXPECT_EQ(Config::storeInstance(owner), owner);
        EXPECT_EQ(Config::getInstance(), owner);
        EXPECT_EQ(Config::Instance().lock(), owner);

        // A second living instance is reported and takes the place of the first.
        lumo::util::SharedPtr<Config> second(new Config);
        // `owner` still keeps the first instance alive, which is what triggers the report.
        EXPECT_EQ(Config::storeInstance(second), second);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].text.find("\"!_instance.lock()\""), std::string::npos);
        // Passing `owner` gives a weak pointer that locks to it again. This adds no report: the
        // count is 1 before it and 2 after the null store below.
        EXPECT_EQ(Config::Instance(owner).lock(), owner);
    }
    // Both owners went with the block, and the singleton itself holds no strong reference.
    EXPECT_FALSE(Config::getInstance());
    EXPECT_FALSE(Config::Instance().lock());
    EXPECT_FALSE(Config::storeInstance(lumo::util::SharedPtr<Config>()));
    EXPECT_EQ(log.lines.size(), 2u);  // "newInstance"

    // The earlier instances are dead, so storing a new one is no clash and the count stays at 2.
    lumo::util::SharedPtr<Config> again(new Config);
    Config::storeInstance(again);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(Config::getInstance(), again);
}

namespace {

// In a process of its own, so that the registry and its channels start over a fresh trace log:
// 0 when the log holds the start and release lines the settings ask for.
int traceRegistry() {
    const std::string log = [] {
        TempFolder home;
        // HOME and the settings file have to be in place before registerAll() first asks for the
        // registry, or its start line would be missing from the log.
        setenv("HOME", home.path().c_str(), 1);
        // readlink() writes no terminator. The zeroed buffer and the size reduced by one keep the
        // path a valid C string.
        char exe[4096] = {};
        if (readlink("/proc/self/exe", exe, sizeof(exe) - 1) <= 0) {
            // An empty text makes the first search fail, so the caller returns 1.
            return std::string();
        }
        const std::string name = strrchr(exe, '/') + 1;
        mkdir(home.file("log").c_str(), 0700);
        home.write("log/" + name + ".ini", "singleton.*\n");
        Singletons s("AB");
        s.registerAll();
        Singletons::registry().releaseAllSingletons();
        // The logger is shut down before its file is read.
        destroyDebugLogger();
        return home.read("log/" + name + ".log");
    }();
    const char* const expected[] = {": SingletonRegistry start\n", ": releaseAllSingletons begin\n",
                                    ": releaseAllSingletons size=2\n",
                                    ": releaseAllSingletons size=1\n",
                                    ": releaseAllSingletons end\n"};
    // Each search starts where the last match was found, so the lines must come in this order,
    // though others may stand between them. Starting on the match itself does no harm because the
    // expected texts all differ.
    size_t at = 0;
    for (const char* line : expected) {
        at = log.find(line, at);
        if (at == std::string::npos) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

TEST(SingletonRegistryDeathTest, TracesStartAndReleaseOnItsChannels) {
    // This style runs the test binary afresh for the child instead of going on from the fork, so
    // the registry there has not been used by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exit(traceRegistry()), testing::ExitedWithCode(0), "");
}
