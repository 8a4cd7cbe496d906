#pragma once

#include <string>

namespace lumo {
namespace eos {

// -1, 0 or 1 as `a` sorts before, with or after `b` in a file browser's order:
// letter case ignored, digit runs compared as numbers ("file9" before "file10").
int compareLikeFinder(const std::string& a, const std::string& b);

namespace ObjCFunctionsWrapper {

// 1 when a sorts before b, -1 when after, 0 when equal (the opposite sign of compareLikeFinder).
int compareLikeFinderWrapper(const std::string& a, const std::string& b);
// The display form of a path: every ":" becomes "/".
std::string stdPathStringToNSDisplayString(const std::string& path);

}  // namespace ObjCFunctionsWrapper
}  // namespace eos
}  // namespace lumo
