#pragma once

#include "TargetInfo.h"

#include <array>
#include <cstdint>
#include <string>

class GzpLink;
struct TpzUnitConfig;

namespace tpz_monitor {

// TpzMonitor's own steps of attaching a KTPZ unit, beside the ones it shares
// with TpzConfig (KtpzAttach). Each makes its own requests (unit address 0)
// on the caller's open link and returns what happened. All run on the
// calling thread and block it for their requests.

// Reads of the record for the captions while they go unanswered.
constexpr int kCaptionReads = 5;

// Reads the configuration into config and gives the five customer alarm
// captions ("<name>:"); a read that goes unanswered is made again, back to
// back, up to kCaptionReads in all. False, leaving captions alone, when the
// unit refused it or none was answered.
bool ReadCustomerAlarmCaptions(GzpLink& link, TpzUnitConfig& config, std::array<std::string, 5>& captions);

// The status line's text from TargetInfo alone, before the attach steps
// write their own.
std::string InitialStatusLine(const program_common::TargetInfo& info);

} // namespace tpz_monitor
