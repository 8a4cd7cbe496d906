#pragma once

#include "plugin/keswick/app/KSW3Product.h"

// Keswick 3 Raw Presharpening: its build constants ("com.corvia.ksw3rps.app", the section
// "RawPresharpening", ...), its parameter table and filter object; its images are not
// analysed whole.
extern const KSW3BuildConstants kRawPresharpeningBuild;
extern const KSW3Product kRawPresharpeningProduct;

// Makes this program the raw pre-sharpening application: its product, build constants and
// main window. Called once at start, before the application object runs.
void UseRawPresharpeningApplication();
