/*
 * Exercises a chain of out-of-memory handlers that hooks itself into operator new. Constructing a
 * handler adds it to the chain and destroying it takes it out, so the scopes in the tests decide
 * who is asked. Handlers append their names to a shared string, which makes the order of calls
 * comparable. The fixture resets that state and puts a known handler underneath, so that handing
 * over to the former one can be seen.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "common/libs/stdlib/memory/NewHandler.h"
#include "common/libs/stdlib/tests/util/Reports.h"

using lumo::memory::NewHandler;

namespace {

std::string s_calls;

// Records its name in s_calls; fails when `succeeds` is false.
class RecordingHandler : public NewHandler {
public:
    RecordingHandler(char name, bool succeeds, bool continueOnFailure)
        : NewHandler(continueOnFailure), _name(name), _succeeds(succeeds) {}

    void handleOutOfMemory() override {
        // The name is noted before the throw, so failing handlers show up in the order too.
        s_calls += _name;
        if (!_succeeds) {
            throw std::bad_alloc();
        }
    }

private:
    char _name;
    bool _succeeds;
};

void previousHandler() {
    s_calls += 'p';
}

int s_callbacks = 0;
void countCallback() {
    ++s_callbacks;
}

class NewHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_calls.clear();
        s_callbacks = 0;
        _saved = std::set_new_handler(&previousHandler);
    }
    void TearDown() override {
        // The callback is static and would otherwise stay set for the next test.
        NewHandler::setOutOfMemoryCallback(nullptr);
        std::set_new_handler(_saved);
    }

private:
    std::new_handler _saved = nullptr;
};

}  // namespace

TEST_F(NewHandlerTest, TheChainIsInstalledWhileHandlersExistAndTheFormerRestoredAfter) {
    {
        RecordingHandler first('a', true, true);
        std::new_handler installed = std::get_new_handler();
        EXPECT_NE(installed, &previousHandler);
        {
            RecordingHandler second('b', true, true);
            // A second handler joins the chain behind the function already installed.
            EXPECT_EQ(std::get_new_handler(), installed);
        }
        EXPECT_EQ(std::get_new_handler(), installed);
    }
    EXPECT_EQ(std::get_new_handler(), &previousHandler);
}

TEST_F(NewHandlerTest, HandlersAreAskedNewestFirstAndFailuresMayContinue) {
    RecordingHandler first('a', true, true);
    RecordingHandler second('b', false, true);
    EXPECT_TRUE(NewHandler::callHandlers());
    // b, the newest, throws but may continue, so a is asked and succeeds. One success is enough,
    // and the callback stays silent.
    EXPECT_EQ(s_calls, "ba");
    EXPECT_EQ(s_callbacks, 0);
}

TEST_F(NewHandlerTest, AFailingHandlerThatMayNotContinueEndsTheChain) {
    NewHandler::setOutOfMemoryCallback(&countCallback);
    RecordingHandler first('a', true, true);
    RecordingHandler second('b', false, false);
    EXPECT_FALSE(NewHandler::callHandlers());
    EXPECT_EQ(s_calls, "b");
    EXPECT_EQ(s_callbacks, 1);
}

TEST_F(NewHandlerTest, OperatorNewsHandlerRetriesOrHandsOverToTheFormer) {
    NewHandler::setOutOfMemoryCallback(&countCallback);
    {
        RecordingHandler helps('a', true, true);
        // Calls the installed function directly, as operator new would on failure, without using
        // up memory.
        std::get_new_handler()();
        EXPECT_EQ(s_calls, "a");
    }
    s_calls.clear();
    {
        RecordingHandler fails('a', false, true);
        std::get_new_handler()();
        EXPECT_EQ(s_calls, "ap") << "the former handler gets its turn";
        EXPECT_EQ(s_callbacks, 1);
    }
    // The former handler is read when the first handler is constructed, so it must be cleared
    // before that. With nobody left to ask, bad_alloc is thrown.
    std::set_new_handler(nullptr);
    RecordingHandler fails('a', false, true);
    EXPECT_THROW(std::get_new_handler()(), std::bad_alloc);
}

TEST_F(NewHandlerTest, RunningWithoutHandlersIsReported) {
    LogCapture capture;
    EXPECT_FALSE(NewHandler::callHandlers());
    EXPECT_EQ(countReports(capture, "false"), 1);
    EXPECT_EQ(std::get_new_handler(), &previousHandler) << "nothing is installed";
}
