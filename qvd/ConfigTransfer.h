#pragma once

// The record-by-record transfer shared by the configurations of every
// schema: the unit record, per panel its record, breakers and subfeeds, then
// the CT table. The record types come from the configuration; the QvdUser
// overloads pick the forms of its schema.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "LinkFailure.h"
#include "QvdUser.h"
#include "QvdfLimits.h"
#include "TransferProgress.h"

namespace config_transfer {

constexpr int kMaxRetries = 100;

// Counts the records done and reports them.
class Progress {
public:
    Progress(TransferProgress* sink, int total) : sink_(sink), total_(total) { Report(); }
    void Grow(int by) { total_ += by; }
    void Advance()
    {
        ++done_;
        Report();
    }

private:
    void Report()
    {
        if (sink_)
            sink_->Step(done_, total_);
    }

    TransferProgress* sink_;
    int total_;
    int done_ = 0;
};

// Puts failure into why (may be null); returns false, for the stops: a
// record whose every try failed tells the last try's reason, counts from
// the unit that exceed the record arrays are a reply not understood, and
// arguments or counts of the caller's that cannot be sent a bad argument.
inline bool Stop(LinkFailure* why, LinkFailure failure)
{
    if (why)
        *why = failure;
    return false;
}

// Puts None into why (may be null); returns true, for a whole transfer.
inline bool Done(LinkFailure* why)
{
    if (why)
        *why = LinkFailure::None;
    return true;
}

// Up to retries requests in a row, without pause, until one succeeds.
template <typename Request>
bool Try(int retries, Request request)
{
    for (int i = 0; i < retries; ++i) {
        if (request())
            return true;
    }
    return false;
}

// The breaker and subfeed records a panel block holds.
template <typename Block>
constexpr int RecordsPerPanel()
{
    return int(std::tuple_size<decltype(Block::Breakers)>::value + std::tuple_size<decltype(Block::Subfeeds)>::value);
}

template <typename Block, typename Panel>
bool CountsFit(const Block& block, const Panel& panel)
{
    return std::size_t(panel.BreakerCnt) <= block.Breakers.size()
        && std::size_t(panel.SubfeedCnt) <= block.Subfeeds.size();
}

// Unit record, two panel records and the CT table.
constexpr int kFixedRecords = 1 + 2 + kCtCount;

template <typename Config>
bool ReadFromUnit(Config& config, QvdUser& user, int bank, int retries, TransferProgress* progress, LinkFailure* why)
{
    using Block = std::decay_t<decltype(config.Panels[0])>;
    using Panel = std::decay_t<decltype(config.Panels[0].Panel)>;
    // Held for each panel's breakers and subfeeds until its counts are known.
    constexpr int kPanelAllowance = RecordsPerPanel<Block>();

    if ((bank != 0 && bank != 1) || retries < 1 || retries > kMaxRetries)
        return Stop(why, LinkFailure::BadArgument);
    const uint8_t b = uint8_t(bank);
    Progress done(progress, kFixedRecords + 2 * kPanelAllowance);

    if (!Try(retries, [&] { return user.ReadUnitConfig(b, config.Unit); }))
        return Stop(why, user.LastFailure());
    done.Advance();

    for (uint8_t p = 0; p < 2; ++p) {
        Block& block = config.Panels[p];
        // The counts come from the unit; the record is kept only once they
        // are known to fit the record arrays.
        Panel panel;
        if (!Try(retries, [&] { return user.ReadPanelConfig(b, p, panel); }))
            return Stop(why, user.LastFailure());
        if (!CountsFit(block, panel))
            return Stop(why, LinkFailure::BadReply);
        block.Panel = panel;
        done.Grow(panel.BreakerCnt + panel.SubfeedCnt - kPanelAllowance);
        done.Advance();

        for (unsigned j = 0; j < panel.BreakerCnt; ++j) {
            if (!Try(retries, [&] { return user.ReadBreakerConfig(b, p, uint8_t(j), block.Breakers[j]); }))
                return Stop(why, user.LastFailure());
            done.Advance();
        }
        for (unsigned j = 0; j < panel.SubfeedCnt; ++j) {
            if (!Try(retries, [&] { return user.ReadSubfeedConfig(b, p, uint8_t(j), block.Subfeeds[j]); }))
                return Stop(why, user.LastFailure());
            done.Advance();
        }
    }

    for (int c = 0; c < kCtCount; ++c) {
        if (!Try(retries, [&] { return user.ReadCtConfig(b, uint8_t(c), config.Cts[c]); }))
            return Stop(why, user.LastFailure());
        done.Advance();
    }
    return Done(why);
}

template <typename Config>
bool WriteToUnit(const Config& config, QvdUser& user, int retries, TransferProgress* progress, LinkFailure* why)
{
    if (retries < 1 || retries > kMaxRetries)
        return Stop(why, LinkFailure::BadArgument);
    // Refused before the first request, so the unit never holds part of a
    // configuration that cannot be written whole.
    int total = kFixedRecords;
    for (const auto& block : config.Panels) {
        if (!CountsFit(block, block.Panel))
            return Stop(why, LinkFailure::BadArgument);
        total += block.Panel.BreakerCnt + block.Panel.SubfeedCnt;
    }
    Progress done(progress, total);

    if (!Try(retries, [&] { return user.WriteUnitConfig(config.Unit); }))
        return Stop(why, user.LastFailure());
    done.Advance();

    for (uint8_t p = 0; p < 2; ++p) {
        const auto& block = config.Panels[p];
        if (!Try(retries, [&] { return user.WritePanelConfig(p, block.Panel); }))
            return Stop(why, user.LastFailure());
        done.Advance();
        for (unsigned j = 0; j < block.Panel.BreakerCnt; ++j) {
            if (!Try(retries, [&] { return user.WriteBreakerConfig(p, uint8_t(j), block.Breakers[j]); }))
                return Stop(why, user.LastFailure());
            done.Advance();
        }
        for (unsigned j = 0; j < block.Panel.SubfeedCnt; ++j) {
            if (!Try(retries, [&] { return user.WriteSubfeedConfig(p, uint8_t(j), block.Subfeeds[j]); }))
                return Stop(why, user.LastFailure());
            done.Advance();
        }
    }

    for (int c = 0; c < kCtCount; ++c) {
        if (!Try(retries, [&] { return user.WriteCtConfig(uint8_t(c), config.Cts[c]); }))
            return Stop(why, user.LastFailure());
        done.Advance();
    }
    return Done(why);
}

} // namespace config_transfer
