#pragma once

// Pellow names its parameter kinds in the namespace ParamObjects: they are the classic
// framework's kinds, with the byte block of the stand-alone applications and Pellow's own
// histogram and control-point handle.
#include "classic/params/BoolParam.h"
#include "classic/params/ColorExtParam.h"
#include "classic/params/ColorParam.h"
#include "classic/params/DoubleParam.h"
#include "classic/params/IntParam.h"
#include "classic/params/PointParam.h"
#include "classic/params/RectParam.h"
#include "classic/params/StringParam.h"
#include "plugin/keswick/builds/BinaryParam.h"
#include "plugin/pellow/src/app/HistogramParam.h"
#include "plugin/pellow/src/app/VelmHandleParam.h"

namespace ParamObjects {

using ::BoolParam;
using ::ColorExtParam;
using ::ColorParam;
using ::DoubleParam;
using ::HistogramParam;
using ::IntParam;
using ::MyBinaryParam;
using ::ParamObject;
using ::PointParam;
using ::RectParam;
using ::SizeParam;
using ::StringParam;
using ::VelmHandleParam;

}  // namespace ParamObjects
