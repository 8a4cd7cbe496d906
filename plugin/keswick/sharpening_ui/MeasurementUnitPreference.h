#pragma once

// The user's measurement unit as the preferences hold it ("MeasurementUnit": 0 inches,
// 1 centimetres); when absent 0 in the region "en" and 1 elsewhere.
int MeasurementUnitPreference();
