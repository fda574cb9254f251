#pragma once

#include <cstdint>

class Buffer;

// The coding of type-4 payloads: run-length, then LZW, each kept only when
// it shortens the data, then the escape-byte swap; a flags byte in front
// tells the receiver which steps to undo. One codec belongs to one request
// channel and is used only under that channel's transaction lock, so its work
// areas and tables need no lock of their own.
class PayloadCodec {
public:
    static constexpr int kWorkSize = 4000; // largest plain or coded payload

    PayloadCodec();
    ~PayloadCodec();
    PayloadCodec(const PayloadCodec&) = delete;
    PayloadCodec& operator=(const PayloadCodec&) = delete;

    // Appends the type-4 payload for request's readable bytes to out and
    // consumes them. False, with nothing appended, when the request holds more
    // than kWorkSize bytes; false when out overflows.
    bool Compress(Buffer& request, Buffer& out);
    // Reads a type-4 payload from in and appends the plain data to reply.
    // False when a coded step does not decode or the plain data does not fit.
    bool Decompress(Buffer& in, Buffer& reply);

private:
    struct Tables;
    Tables* tables_; // work areas, LZW dictionary and histogram
};
