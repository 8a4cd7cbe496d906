#pragma once
#include "a/tests/Helper.h"
