#pragma once

#include "ComPortTable.h"

#include <cstdlib>
#include <string>

// While it lives, every COM number points at a path that does not exist, so
// the host's own serial ports do not take part; a test may point one of
// them at its own pseudo-terminal. All are unset again at the end.
class NoComPorts {
public:
    NoComPorts()
    {
        for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n)
            setenv(Variable(n).c_str(), "/nonexistent/tty", 1);
    }
    ~NoComPorts()
    {
        for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n)
            unsetenv(Variable(n).c_str());
    }
    NoComPorts(const NoComPorts&) = delete;
    NoComPorts& operator=(const NoComPorts&) = delete;

private:
    static std::string Variable(int n) { return "PDU_COM" + std::to_string(n); }
};
