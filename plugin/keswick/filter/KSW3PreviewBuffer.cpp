/*
 * Registers the class with wxWidgets' run-time type information under its name.
 */
#include "plugin/keswick/filter/KSW3PreviewBuffer.h"

wxIMPLEMENT_DYNAMIC_CLASS(KSW3PreviewBuffer, PreviewBufferFiltered);
