// Type-4 payload coding on full-size (4000-byte) exchanges: a text reply and
// a record of float readings. Targets: Compress >= 20 MB/s, Decompress
// >= 50 MB/s.
#include "Buffer.h"
#include "PayloadCodec.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The input is built from a fixed seed, so every run compresses identical bytes. About one word in
// twelve ends a sentence, because the sentence draw ranges over 0..11 and only 0 gives a period.
Bytes EnglishText()
{
    static const char* const words[] = {"the",   "breaker", "of",        "panel", "is",   "rated",
                                        "for",   "and",     "current",   "alarm", "when", "voltage",
                                        "falls", "below",   "threshold", "feed",  "unit", "reads",
                                        "each",  "phase",   "in",        "a",     "to",   "configuration"};
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> pick(0, int(sizeof words / sizeof *words) - 1);
    std::uniform_int_distribution<int> sentence(0, 11);
    Bytes text;
    while (text.size() < size_t(PayloadCodec::kWorkSize)) {
        for (const char* c = words[pick(rng)]; *c; ++c)
            text.push_back(uint8_t(*c));
        text.push_back(sentence(rng) == 0 ? '.' : ' ');
    }
    // The last word usually runs past kWorkSize, so the text is trimmed back to exactly that size.
    text.resize(size_t(PayloadCodec::kWorkSize));
    return text;
}

// Seed 2 fixes the sequence. Each reading moves by normal noise with a spread of 0.02 per record,
// so neighbouring records share most of their bytes.
Bytes FloatReadings()
{
    // Records of eight slowly drifting readings (volts, amps, kW...).
    std::mt19937 rng(2);
    std::normal_distribution<float> drift(0.0f, 0.02f);
    float readings[8] = {230.1f, 229.8f, 231.0f, 12.5f, 9.75f, 14.2f, 50.0f, 2.875f};
    Bytes data;
    while (data.size() < size_t(PayloadCodec::kWorkSize)) {
        for (float& r : readings) {
            r += drift(rng);
            uint32_t bits;
            std::memcpy(&bits, &r, sizeof bits);
            // Each float's bits are stored low byte first. A record of eight readings therefore
            // takes 32 bytes.
            for (int k = 0; k < 4; ++k)
                data.push_back(uint8_t(bits >> (8 * k)));
        }
    }
    data.resize(size_t(PayloadCodec::kWorkSize));
    return data;
}

void RunCompress(benchmark::State& state, const Bytes& plain)
{
    PayloadCodec codec;
    Buffer out(PayloadCodec::kWorkSize + 3);
    for (auto _ : state) {
        // A fresh request is built from the plain bytes on each iteration, so every Compress call
        // starts from the same input. Building it is part of the timed work.
        Buffer request(plain.data(), int(plain.size()));
        out.Reset(0, 0);
        benchmark::DoNotOptimize(codec.Compress(request, out));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
    // The ratio comes from the last iteration's output; for example, 1200 compressed bytes for
    // 4000 plain bytes gives 0.3.
    state.counters["ratio"] = double(out.Readable()) / double(plain.size());
}

void RunDecompress(benchmark::State& state, const Bytes& plain)
{
    PayloadCodec codec;
    Buffer request(plain.data(), int(plain.size()));
    Buffer payload(PayloadCodec::kWorkSize + 3);
    // The payload is compressed once, outside the timed loop, so only decoding is measured.
    codec.Compress(request, payload);
    Buffer reply(PayloadCodec::kWorkSize);
    for (auto _ : state) {
        // Rewinding the payload's read position lets the same payload decode again, and resetting
        // reply empties it for the new output.
        payload.RewindRead();
        reply.Reset(0, 0);
        // A payload that fails to decode ends the run with an error instead of reporting a
        // throughput.
        if (!codec.Decompress(payload, reply)) {
            state.SkipWithError("payload does not decode");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
}

void BM_CompressText(benchmark::State& state) { RunCompress(state, EnglishText()); }
void BM_CompressFloats(benchmark::State& state) { RunCompress(state, FloatReadings()); }
void BM_DecompressText(benchmark::State& state) { RunDecompress(state, EnglishText()); }
void BM_DecompressFloats(benchmark::State& state) { RunDecompress(state, FloatReadings()); }

BENCHMARK(BM_CompressText);
BENCHMARK(BM_CompressFloats);
BENCHMARK(BM_DecompressText);
BENCHMARK(BM_DecompressFloats);

} // namespace
