#pragma once

// The built-in localisation documents of the product and of the shared
// controls, in the texts this build shows.
extern const char kBuiltInProductTexts[];
extern const char kBuiltInControlTexts[];
