#pragma once

// Selects Pellow 2's forms of the shared controls for one test and puts the common
// forms back after it, so that every test starts from the common ones.

#include <gtest/gtest.h>

#include "plugin/pellow/src/builds/PellowBuilds.h"

namespace pellow_builds_test {

void UseCommonForms();

class PellowForms : public ::testing::Test {
protected:
    void SetUp() override { UsePellowBuilds(); }
    void TearDown() override { UseCommonForms(); }
};

}  // namespace pellow_builds_test
