#include "a/tests/Helper.h"
#include "b/B.h"
