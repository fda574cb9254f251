#pragma once

#include "ComPortProbe.h"

#include <vector>

class TemplateWindow;

// The connect dialogs' COM port drop-down and the note below it, filled
// from one probe of the ports.
namespace ComPortChoice {

// Fills the drop-down listId with the ports that can be opened now, as
// "COM<n>" in port order, the first one chosen. The window's note noteId (a
// multi-line static anchored to all four edges, with the controls below it
// anchored to the bottom) names the ports that exist but were refused, or
// says that no port was found at all (ComPortProbe::Note), wrapped to its
// width (a device path wider than the note is broken after a '/', '-' or
// '_', so that all of it shows), and the window's height follows the note's
// lines; with nothing to say the note is hidden and neither it nor the gap
// above it takes room.
void Offer(TemplateWindow& window, int listId, int noteId, const std::vector<ComPortProbeResult>& probes);
// The same from a probe made now.
void Offer(TemplateWindow& window, int listId, int noteId);

// The number of the port chosen in listId; 0, after telling the user "You
// must select a COM port", when none is.
int Chosen(TemplateWindow& window, int listId);

} // namespace ComPortChoice
