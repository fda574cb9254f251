#pragma once

// Median time for one byte to cross a pseudo-terminal in both directions,
// each after an idle gap as long as a typical paced exchange: the delivery
// delay the test rig adds to every exchange with a simulated unit. 0 when
// no pty can be opened.
double PtyRoundTripSeconds();
