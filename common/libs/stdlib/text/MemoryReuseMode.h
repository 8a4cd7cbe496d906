#pragma once

namespace lumo {
namespace text {

// What a string constructor does with the characters it is given.
enum MemoryReuseMode {
    MrmStatic = 0,  // keep the pointer; the text lives as long as the program
    MrmBorrow = 1,  // keep the pointer; a copy of the string copies the text
    MrmAdopt = 2,   // take ownership of an array allocated with new[]
    MrmCopy = 3     // copy the characters into a new block
};

}  // namespace text
}  // namespace lumo
