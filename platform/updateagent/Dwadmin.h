#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orvane::updateagent {

// The registration tool's command line, without the program name:
//   -S -r -P ID -v VERSION -x FOLDER -u URL [-g GROUP]   registers (or replaces) ID
//   -S -P ID -v VERSION                                    renews the version of a registered ID
//   -S -d -P ID                                            removes the registration of ID
// Registrations are kept in `registryFile`. Answers the exit status: 0 done, 1 not registered
// or not saved, 2 a malformed command line.
int dwadmin(const std::vector<std::string>& arguments, const std::string& registryFile,
            std::ostream& out, std::ostream& err);

// The registrations file of a tool started as `program`: $DWADMIN_REGISTRY when set, else
// "Registrations.txt" in the folder that holds the agent's bundle (the tool lies in
// BUNDLE/Contents/MacOS).
std::string registryFileFor(const std::string& program);

}  // namespace orvane::updateagent
