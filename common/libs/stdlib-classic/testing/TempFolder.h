#pragma once

#include <boost/filesystem/operations.hpp>

#include "platform/testing/TestFolder.h"

// A fresh folder of one test below the build's test folder, removed with its contents.
class TempFolder : public orvane_testing::TestFolder {
public:
    TempFolder() : TestFolder("clbase") {}
};
