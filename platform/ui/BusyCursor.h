#pragma once

// Shows the busy cursor over every window of the program while it lives:
// put around every wait for a unit on the GUI thread, so a blocked window
// still shows that work goes on. Nests; GUI thread only.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // True while any guard lives.
    static bool Active();
};
