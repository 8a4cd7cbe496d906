#include "a/tests/Helper.h"
#include "bench/Timing.h"
