#pragma once

// The English texts of the noise dialog (module "@Rinmoor2"), built in.
extern const char kDialogTexts[];
