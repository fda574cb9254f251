#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The far end of a pseudo-terminal for transport tests: reads frames and raw
// bytes, sends frames and raw bytes, and can vanish like an unplugged adapter.
class PtyPeer {
public:
    PtyPeer();
    ~PtyPeer();
    bool ok() const { return master_ >= 0; }
    const std::string& Path() const { return path_; }

    // Raw bytes available within ms milliseconds (at most max).
    std::vector<uint8_t> ReadRaw(int ms, size_t max = 65536);
    // Next whole, checked frame body (check bytes stripped) within ms; false on time-out.
    bool ReadFrame(std::vector<uint8_t>& body, int ms);
    void SendRaw(const std::vector<uint8_t>& bytes);
    // Frames body with check sequence, stuffing and flags.
    void SendFrame(const std::vector<uint8_t>& body);
    // A reply to a request body: header swapped, same sequence and type.
    void Reply(const std::vector<uint8_t>& request, const std::vector<uint8_t>& payload, int sequenceDelta = 0);
    // Closes both ends held here: the device is gone.
    void Vanish();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::vector<std::vector<uint8_t>> pending_;
    class Deframer* deframer_ = nullptr;
};
