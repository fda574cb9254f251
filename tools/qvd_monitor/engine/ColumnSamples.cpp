/*
 * Builds the widest texts each list column can show by running the real row formatters on extreme
 * inputs. These are a breaker and a subfeed at full rating in every current band, and event-log
 * entries with extreme indexes, times, ids and parameters. Add keeps each column free of repeats.
 * DigitVariants lets the window measure each digit in every place.
 */
#include "ColumnSamples.h"

#include "EventFormat.h"
#include "MonitorFormat.h"
#include "UnitTimeText.h"

#include <algorithm>
#include <cstdint>

namespace qvd_monitor {

namespace {

// Each band of the current format at its widest, the rounding up into the
// next band's width included ("10.0000", "100.000", ... "10000.0").
const float kCurrents[] = {9.99999f, 99.9999f, 999.999f, 9999.99f, 999999.0f};
constexpr float kLoad = 999.9f;
constexpr float kPower = 9999999.0f;
constexpr float kEnergy = 9999999.0f;
constexpr uint16_t kLargestRating = 65535;

BranchReadings LargestBranch()
{
    BranchReadings r;
    r.LoadPercent = kLoad;
    // Watts is negative so the sample carries the minus sign; PowerFactor -1 does the same for its
    // column.
    r.Watts = -kPower;
    r.VoltAmps = kPower;
    r.PowerFactor = -1.0f;
    r.Kwh = kEnergy;
    return r;
}

void Add(std::vector<std::string>& column, const std::string& text)
{
    // A text already in the column is dropped, so each column lists distinct texts in the order
    // they were first made.
    if (std::find(column.begin(), column.end(), text) == column.end())
        column.push_back(text);
}

} // namespace

ColumnSamples BreakerColumnSamples()
{
    ColumnSamples samples(kBreakerColumns);
    BreakerConfig breaker;
    breaker.Poles = 3;
    breaker.Rating = kLargestRating;
    breaker.Ct = {0, 1, 2};
    ReadingsStore::CtTable cts{};
    // One formatted row per current band: all three CTs carry that band's current, e.g. 99.9999 A
    // on the second pass, while the other fields stay at LargestBranch.
    for (float current : kCurrents) {
        for (uint16_t ct : breaker.Ct)
            cts[ct].IRms = current;
        const BreakerRowTexts texts = FormatBreakerRow(breaker, LargestBranch(), cts);
        // Column 0, the name, gets no samples.
        for (int c = 1; c < kBreakerColumns; ++c)
            Add(samples[size_t(c)], texts[size_t(c)]);
    }
    return samples;
}

ColumnSamples SubfeedColumnSamples()
{
    ColumnSamples samples(kSubfeedColumns);
    SubfeedConfig subfeed;
    subfeed.Poles = 3;
    subfeed.Rating = kLargestRating;
    // All six CTs carry the band's current, so every phase, neutral and ground column sees it.
    subfeed.Ct = {0, 1, 2, 3, 4, 5};
    ReadingsStore::CtTable cts{};
    for (float current : kCurrents) {
        for (uint16_t ct : subfeed.Ct)
            cts[ct].IRms = current;
        const SubfeedRowTexts texts = FormatSubfeedRow(subfeed, LargestBranch(), cts);
        for (int c = 1; c < kSubfeedColumns; ++c)
            Add(samples[size_t(c)], texts[size_t(c)]);
    }
    return samples;
}

ColumnSamples EventColumnSamples()
{
    ColumnSamples samples(3);
    QvdUser::Event event;
    event.index = 65535;
    Add(samples[0], EventRow(event)[0]);
    Add(samples[1], monitor_common::FormatEventTime(0));
    // A time with no local form shows its low 32 bits in hexadecimal.
    const int64_t noLocalForm = int64_t(0x7FFFFFFF00000000LL);
    for (uint32_t letter = 0xA; letter <= 0xF; ++letter)
        Add(samples[1], monitor_common::FormatEventTime(noLocalForm | int64_t(letter * 0x11111111u)));
    // The parameters at their widest: all ones, the clock change at both
    // ends of its signed range, and every hexadecimal letter.
    std::vector<std::pair<uint16_t, uint16_t>> params = {{0xFFFF, 0xFFFF}, {0x8000, 0x0000}, {0x7FFF, 0xFFFF}};
    // letter * 0x1111 gives 0xAAAA to 0xEEEE; F is covered by the all-ones pair.
    for (uint16_t letter = 0xA; letter <= 0xE; ++letter)
        params.push_back({uint16_t(letter * 0x1111), uint16_t(letter * 0x1111)});
    std::vector<uint16_t> ids = EventIds();
    // 65535, the largest 16-bit id, is tried after the known ids.
    ids.push_back(65535);
    // Every id is formatted with each of the eight parameter pairs.
    for (uint16_t id : ids)
        for (const auto& p : params) {
            event.id = id;
            event.param1 = p.first;
            event.param2 = p.second;
            Add(samples[2], FormatEvent(event));
        }
    return samples;
}

// For "12.5" the variants are "00.0", "11.1", ... "99.9": all digits take the same value at once,
// giving ten texts, not every combination.
std::vector<std::string> DigitVariants(const std::string& text)
{
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {text};
    std::vector<std::string> variants;
    for (char digit = '0'; digit <= '9'; ++digit) {
        std::string variant = text;
        std::replace_if(
            variant.begin(), variant.end(), [](char c) { return c >= '0' && c <= '9'; }, digit);
        variants.push_back(variant);
    }
    return variants;
}

} // namespace qvd_monitor
