#pragma once

#include <string>

// The fake usage-statistics collection of the tests (FakeHostServices.cpp).
long long fakeMetricCount(const std::string& name);
void clearFakeMetrics();
// A name the fake collection holds as a metric of another kind.
bool fakeMetricIsOfOtherKind(const std::string& name);
