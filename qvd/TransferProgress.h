#pragma once

// Progress of a record-by-record transfer to or from a unit, without any GUI
// type: a dialog adapts it to its progress bar. Step is called once with
// done 0 when the transfer starts and after every record that succeeded;
// total is the current end of the range, which may change during a read
// once a panel's counts are known.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    virtual void Step(int done, int total) = 0;
};
