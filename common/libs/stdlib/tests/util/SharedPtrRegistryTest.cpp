#include "common/libs/stdlib/util/SharedPtrRegistry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "common/libs/stdlib/debug/StackTrace.h"
#include "common/libs/stdlib/testing/LogCapture.h"

using namespace lumo::util;

namespace {

PointerInfo stackOf(std::initializer_list<void*> frames) {
    PointerInfo info{};
    int i = 0;
    for (void* frame : frames) {
        info.stack[i++] = frame;
    }
    return info;
}

std::string nameOf(void* address) {
    lumo::debug::symbol_info_s info;
    lumo::debug::getSymbolInfo(address, &info);
    return info.name;
}

std::vector<std::string> texts(const LogCapture& capture) {
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : capture.lines) {
        lines.push_back(line.text);
    }
    return lines;
}

const std::string kEquals(64, '=');

}  // namespace

TEST(SharedPtrRegistryTest, TheEmptyRegistryPrintsOnlyItsFrames) {
    LogCapture capture;
    print_shared_pointers();
    EXPECT_EQ((std::vector<std::string>{
                  kEquals, "==  lumo::util::print_shared_pointers start           ", kEquals,
                  "All currently shared objects:", kEquals,
                  "==  lumo::util::print_shared_pointers end                        ", kEquals}),
              texts(capture));
    EXPECT_EQ(lumo::debug::DEBUG, capture.lines[0].level);
    EXPECT_EQ(lumo::debug::INFO, capture.lines[3].level);

    capture.lines.clear();
    int object = 0;
    register_shared_ptr(&capture, &object, typeid(object));
    print_shared_pointer(&object);
    EXPECT_TRUE(capture.lines.empty());
    unregister_shared_ptr(&capture, &object);

    print_shared_pointer_traces();
    print_shared_pointer_statistics(true, true);
    print_shared_pointer_statistics(false, false);
    EXPECT_EQ(
        (std::vector<std::string>{
            kEquals, "==  lumo::util::print_shared_pointer_traces start                ", kEquals,
            kEquals, "==  lumo::util::print_shared_pointer_traces end                  ", kEquals,
            kEquals, "==  lumo::util::print_shared_pointer_statistics start            ", kEquals,
            kEquals, "==  lumo::util::print_shared_pointer_statistics end              ", kEquals,
            kEquals, "==  lumo::util::print_shared_pointer_statistics start            ", kEquals,
            kEquals, "==  lumo::util::print_shared_pointer_statistics end              ", kEquals}),
        texts(capture));
}

TEST(SharedPtrRegistryTest, StackFormatting) {
    void* ordinary = reinterpret_cast<void*>(&::getpid);
    void* standard = reinterpret_cast<void*>(&std::terminate);
    const std::string name = nameOf(ordinary);
    ASSERT_EQ(std::string::npos, name.find("::"));
    ASSERT_EQ("std::terminate()", nameOf(standard));

    EXPECT_EQ(" <- End or unknown", print_stacktrace(stackOf({})));
    EXPECT_EQ(" <- " + name + "\n <- End or unknown", print_stacktrace(stackOf({ordinary})));
    EXPECT_EQ(" <- std::stuff ... ... <- " + name + "\n <- std::stuff <- End or unknown",
              print_stacktrace(stackOf({standard, standard, standard, ordinary, standard})));

    // All 64 frames set: no end marker.
    PointerInfo full;
    std::fill(full.stack, full.stack + kSharedPtrStackDepth, standard);
    std::string expected = " <- std::stuff";
    for (int i = 1; i < kSharedPtrStackDepth; ++i) {
        expected += " ...";
    }
    EXPECT_EQ(expected, print_stacktrace(full));
}

namespace {

void reportAtExit() {
    int object = 0;
    print_shared_pointer(&object);
    print_shared_pointer_statistics(false, true);
}

}  // namespace

// Pool workers may still report while static objects are destroyed at exit; a
// function registered with atexit before the registry's first use runs after
// every static object made later is gone.
TEST(SharedPtrRegistryDeathTest, ReportsStillWorkAfterStaticObjectsAreDestroyed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(reportAtExit);
            print_shared_pointer_statistics(true, false);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
