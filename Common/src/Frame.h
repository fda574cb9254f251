#pragma once

#include <cstdint>

// One frame body on the serial link: up to 4002 bytes of header and payload
// plus room for the two check bytes. Frames come from one process-wide pool
// so the receiver thread and the request channel hand them over without
// allocating on every exchange.
struct Frame {
    static constexpr int kMaxBody = 4002; // header + payload, FCS included on receive
    static constexpr int kStorage = kMaxBody + 2;

    Frame* next;     // free-list or queue link; points to itself while in no list
    uint32_t length; // valid bytes in body
    uint8_t body[kStorage];
};

// Creates count frames (12 when 0) the first time; later calls do nothing.
// Safe to call from any thread.
void FramePoolInit(int count);
// Takes a frame from the pool (creating one when the pool is empty); the
// frame is in no list and empty.
Frame* FrameAlloc();
// Returns a frame that is in no list to the pool; anything else is refused.
void FrameFree(Frame* frame);
void FramePoolStats(int& total, int& free);

// Frame check sequence (CRC-16/X.25) appended low byte first; returns the new length.
uint32_t AppendFcs(Frame* frame);
bool CheckFcs(const Frame* frame);
void StripFcs(Frame* frame);
