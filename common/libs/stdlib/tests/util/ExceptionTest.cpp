#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <typeinfo>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "common/libs/stdlib/util/Exception.h"

namespace {

struct FileError : lumo::CloneableException<FileError> {
    FileError(const std::string& text, int code) : CloneableException(text), code(code) {}
    int code;
};

// Skips CloneableException: copies through the base lose the class.
struct Direct : lumo::Exception {
    Direct() : Exception("direct") {}
};

}  // namespace

TEST(Exception, DefaultDescriptionAndSetDescription) {
    lumo::Exception e;
    EXPECT_STREQ(e.what(), "lumo::Exception");
    lumo::Exception copy = e;
    e.setDescription("changed");
    EXPECT_STREQ(e.what(), "changed");
    EXPECT_STREQ(copy.what(), "lumo::Exception");
}

TEST(Exception, CloneKeepsMostDerivedTypeAndFields) {
    FileError original("disk full", 28);
    std::unique_ptr<lumo::Exception> copy(static_cast<lumo::Exception&>(original).clone());
    ASSERT_EQ(typeid(*copy), typeid(FileError));
    EXPECT_STREQ(copy->what(), "disk full");
    try {
        copy->throwThis();
    } catch (const FileError& e) {
        EXPECT_EQ(e.code, 28);
    }
    EXPECT_THROW(copy->throwThis(), lumo::Exception);
}

TEST(Exception, DirectSubclassFallsBackToPlainException) {
    LogCapture capture;
    Direct direct;
    std::unique_ptr<lumo::Exception> copy(direct.clone());
    EXPECT_EQ(countReports(capture, "typeid(*this) == typeid(Exception)"), 1);
    EXPECT_EQ(typeid(*copy), typeid(lumo::Exception));
    EXPECT_STREQ(copy->what(), "direct");
    try {
        direct.throwThis();
        FAIL();
    } catch (const Direct&) {
        FAIL() << "the derived class must not survive";
    } catch (const lumo::Exception& e) {
        EXPECT_EQ(typeid(e), typeid(lumo::Exception));
    }
}

TEST(Exception, CurrentExceptionIsCarriedToAnotherThread) {
    struct Case {
        std::function<void()> raise;
        const std::type_info& type;
        const char* text;
    };
    const Case cases[] = {
        {[] { throw FileError("locked", 1); }, typeid(FileError), "locked"},
        {[] { throw std::runtime_error("plain"); }, typeid(lumo::Exception), "plain"},
        {[] { throw 42; }, typeid(lumo::Exception), "lumo::Exception"},
    };
    for (const Case& c : cases) {
        lumo::Exception* stored = nullptr;
        std::thread worker([&] {
            try {
                c.raise();
            } catch (...) {
                stored = lumo::cloneCurrentException();
            }
        });
        worker.join();
        ASSERT_NE(stored, nullptr);
        try {
            std::unique_ptr<lumo::Exception> owned(stored);
            owned->throwThis();
        } catch (const lumo::Exception& e) {
            EXPECT_EQ(typeid(e), c.type);
            EXPECT_STREQ(e.what(), c.text);
        }
    }
}
