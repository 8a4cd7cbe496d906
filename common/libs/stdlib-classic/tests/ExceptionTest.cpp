/*
 * Checks that exceptions keep their description and concrete type when cloned and rethrown, and
 * what happens to a subclass that does not derive from CloneableException.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/libs/stdlib-classic/exception/Exception.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"

namespace {

// Passing its own type to the template is what lets clone and throwThis produce a SampleException
// from a base pointer.
class SampleException : public lumo::CloneableException<SampleException> {
public:
    explicit SampleException(const std::string& d) : CloneableException(d) {}
};

class NotCloneable : public lumo::Exception {
public:
    NotCloneable() : Exception("plain subclass") {}
};

TEST(ExceptionTest, DefaultDescriptionAndSelfAssignment) {
    lumo::Exception e;
    EXPECT_STREQ(e.what(), "lumo::Exception");
    lumo::Exception named("kept");
    lumo::Exception& alias = named;
    // Assigning through the reference makes this a self-assignment, which must not lose the
    // description.
    named = alias;
    EXPECT_STREQ(named.what(), "kept");
    named.setDescription("changed");
    EXPECT_STREQ(named.what(), "changed");
}

TEST(ExceptionTest, CloneKeepsConcreteType) {
    SampleException original("disk full");
    std::unique_ptr<lumo::Exception> copy(original.clone());
    EXPECT_NE(dynamic_cast<SampleException*>(copy.get()), nullptr);
    EXPECT_STREQ(copy->what(), "disk full");
    EXPECT_THROW(copy->throwThis(), SampleException);
}

TEST(ExceptionTest, SubclassWithoutCloneableBaseAssertsAndGivesPlainException) {
    // Must exist before clone runs, since it collects the assertion text checked below.
    CollectingLogWriter log;
    NotCloneable odd;
    std::unique_ptr<lumo::Exception> copy(odd.clone());
    // Only the base part is copied: the subclass type is lost, while the description survives.
    EXPECT_EQ(typeid(*copy), typeid(lumo::Exception));
    EXPECT_STREQ(copy->what(), "plain subclass");
    EXPECT_TRUE(log.contains("\"typeid(*this) == typeid(Exception)\""));
    try {
        // The handler for the subclass has to come first, because the one for the base would catch
        // a NotCloneable as well and hide the difference.
        odd.throwThis();
        FAIL();
    } catch (const NotCloneable&) {
        FAIL() << "must be thrown as the base";
    } catch (const lumo::Exception& e) {
        EXPECT_STREQ(e.what(), "plain subclass");
    }
}

}  // namespace
