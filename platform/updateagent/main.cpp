#include <iostream>

#include "platform/updateagent/Dwadmin.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvane::updateagent::dwadmin(arguments, orvane::updateagent::registryFileFor(argv[0]),
                                        std::cout, std::cerr);
}
