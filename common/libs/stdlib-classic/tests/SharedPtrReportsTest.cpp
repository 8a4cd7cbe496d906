/*
 * Checks the text reports about shared pointers: how a stack of symbol names is shortened into one
 * line, and which lines the print functions log when no object is registered. The log checks use
 * fixed line positions, so they need a registry without entries and a log cleared between reports.
 */
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "common/libs/stdlib-classic/util/SharedPtrReports.h"

#include <gtest/gtest.h>

using namespace lumo::util;

TEST(SharedPtrReports, StackTextCollapsesLibraryFrames) {
    const char* const stack[] = {"boost::detail::a",
                                 "boost::detail::b",
                                 "main",
                                 "run",
                                 "std::function<void()>::operator()",
                                 "std::__invoke",
                                 "lumo::util::Function0<void>::call",
                                 "lumo::util::bindX",
                                 "boost::",
                                 "std::",
                                 nullptr,
                                 "never"};
    // Neighbouring library frames of one kind collapse into a single "stuff ..." entry, so two
    // boost frames give one. A bare prefix such as "boost::" with nothing after it is kept as it
    // stands. The null entry ends the walk, so "never" does not appear.
    EXPECT_EQ(sharedPointerStackText(stack, sizeof(stack) / sizeof(stack[0])),
              " <- boost::stuff ... <- main <- run <- std::stuff ... "
              "<- lumo::util::Function::stuff ... <- boost:: <- std:: <- End or unknown");
    // An array filled to its end, with no null entry, gets no end marker.
    const char* const full[] = {"a", "b"};
    EXPECT_EQ(sharedPointerStackText(full, 2), " <- a <- b");
}

TEST(SharedPtrReports, EmptyRegistryPrintsFrames) {
    CollectingLogWriter log;
    print_shared_pointers();
    ASSERT_EQ(log.lines.size(), 7u);
    EXPECT_EQ(log.lines[0].text, std::string(64, '='));
    EXPECT_EQ(log.lines[1].text, "==  lumo::util::print_shared_pointers start           ");
    EXPECT_EQ(log.lines[3].text, "All currently shared objects:");
    EXPECT_EQ(log.lines[5].text,
              "==  lumo::util::print_shared_pointers end                        ");
    EXPECT_EQ(log.lines[1].level, lumo::debug::LOG_DEBUG);

    log.lines.clear();
    print_shared_pointer_traces();
    ASSERT_EQ(log.lines.size(), 6u);
    EXPECT_EQ(log.lines[4].text,
              "==  lumo::util::print_shared_pointer_traces end                  ");

    log.lines.clear();
    int object = 0;
    // An address that was never registered logs nothing.
    print_shared_pointer(&object);
    EXPECT_TRUE(log.lines.empty());

    print_shared_pointer_statistics(true, true);
    print_shared_pointer_statistics(true, true);
    // Frames around one header row and then two rows (the first with the header).
    ASSERT_EQ(log.lines.size(), 7u + 8u);
    EXPECT_EQ(log.lines[1].text,
              "==  lumo::util::print_shared_pointer_statistics start            ");
    EXPECT_EQ(log.lines[3].text, "\n");
    EXPECT_EQ(log.lines[10].text, "\n");
    EXPECT_EQ(log.lines[11].text, "");
    EXPECT_EQ(log.lines[13].text,
              "==  lumo::util::print_shared_pointer_statistics end              ");
}
