#pragma once

#include <boost/filesystem/operations.hpp>
#include <string>

#include "common/libs/stdlib/text/FastString.h"
#include "platform/testing/TestFolder.h"

// A fresh folder of one test below the build's test folder, removed with its contents; paths
// also come as the framework's strings.
class TempFolder : public orvane_testing::TestFolder {
public:
    TempFolder() : TestFolder("lumo") {}

    lumo::text::FastString<char> at(const std::string& name) const {
        return lumo::text::FastString<char>(file(name));
    }
};
