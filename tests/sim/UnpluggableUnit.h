#pragma once

#include "ComPortTable.h"
#include "SimUnit.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

// A simulated unit behind a USB adapter that can be unplugged and plugged
// back: the COM port's setting names a stable path (as /dev/serial/by-id/...
// names an adapter), a symlink to the unit's pseudo-terminal. Unplugging
// closes the pseudo-terminal, so the tool's open port loses its device, and
// takes the name away; plugging back opens a new pseudo-terminal, under
// another /dev/pts number, and puts the name back, pointing at it. The unit
// plugged back may be another one, of either family, as when the adapter is
// moved to another unit's cable.
class UnpluggableUnit {
public:
    UnpluggableUnit(SimUnit& unit, int comPort) : unit_(&unit), comPort_(comPort)
    {
        char folder[] = "/tmp/pdu-adapter-XXXXXX";
        if (::mkdtemp(folder))
            folder_ = folder;
        path_ = folder_ + "/usb-adapter-port0";
        // The environment's port would win over the setting.
        ::unsetenv(("PDU_COM" + std::to_string(comPort)).c_str());
        ComPortTable::SetOverride(comPort, path_);
    }
    ~UnpluggableUnit()
    {
        ComPortTable::SetOverride(comPort_, std::string());
        ::unlink(path_.c_str());
        ::rmdir(folder_.c_str());
    }
    UnpluggableUnit(const UnpluggableUnit&) = delete;
    UnpluggableUnit& operator=(const UnpluggableUnit&) = delete;

    // The unit answers on the COM port's path.
    bool PlugIn()
    {
        if (folder_.empty() || !unit_->Start())
            return false;
        ::unlink(path_.c_str());
        return ::symlink(unit_->Path().c_str(), path_.c_str()) == 0;
    }
    // Another unit answers on the path from now on; the one plugged in
    // before must have been unplugged.
    bool PlugIn(SimUnit& other)
    {
        unit_ = &other;
        return PlugIn();
    }
    // The unit plugged in last is gone with its name.
    void Unplug()
    {
        unit_->Stop();
        ::unlink(path_.c_str());
    }
    // The path the COM setting names.
    const std::string& Path() const { return path_; }

private:
    SimUnit* unit_;
    int comPort_;
    std::string folder_;
    std::string path_;
};
