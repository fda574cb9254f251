#pragma once

class Buffer;

// The unit's serial-port settings, the same record in both device families
// (fetched with command 166, sent with 165). Every field is held as a 32-bit
// integer; the 22-byte wire form keeps 16 bits of all but the baud rates.
struct PortSettings {
    struct Port {
        int protocol = 0;
        int baud = 0;
        int parity = 0;
        int spare = 0; // carried unchanged; the tools do not use it
    };

    static constexpr int kWireSize = 22;

    int address = 0;
    Port ports[2];

    bool Put(Buffer& buffer) const;
    bool Get(Buffer& buffer);
};

bool PutPortSettings(Buffer& buffer, const PortSettings& record);
bool GetPortSettings(Buffer& buffer, PortSettings& record);
