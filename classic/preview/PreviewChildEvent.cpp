/*
 * Gives the overlay event classes wxWidgets run-time type information and dynamic creation.
 */
#include "classic/preview/PreviewChildEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreviewChildEvent, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(PreviewChildEventUpdate, PreviewChildEvent);
wxIMPLEMENT_DYNAMIC_CLASS(PreviewChildEventUpdateVal, PreviewChildEvent);
