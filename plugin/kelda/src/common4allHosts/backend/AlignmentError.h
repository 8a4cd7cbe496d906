#pragma once
// The alignment's failure that the user reads: its text is shown as it is.

#include "common/libs/stdlib/util/Exception.h"

namespace lumo::kelda {

class AlignmentError : public CloneableException<AlignmentError> {
public:
    using CloneableException<AlignmentError>::CloneableException;
};

}  // namespace lumo::kelda
