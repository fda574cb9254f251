/*
 * Ties the guard's lifetime to the toolkit's counted busy-cursor calls.
 */
#include "BusyCursor.h"

#include <wx/utils.h>

BusyCursor::BusyCursor() { wxBeginBusyCursor(); }

BusyCursor::~BusyCursor() { wxEndBusyCursor(); }

bool BusyCursor::Active() { return wxIsBusy(); }
