#pragma once

#include "common/libs/stdlib/debugext/FaultlineTest.h"
#include "platform/crash/Faultline.h"

// The process state of crash reporting, shared by the set-up and its framework binding.
namespace lumo::debugext::faultline_state {

extern FaultlineTest* s_faultlineTest;
extern FaultlineTest::String s_crashFolder;
extern bool s_folderCreated;
extern FaultlineRef s_faultline;
extern FaultlineTest::String s_reportServer;

}  // namespace lumo::debugext::faultline_state
