#pragma once

// The language settings moved to the application base, which loads them at start-up.
#include "plugin/common/base/LanguageControl.h"
