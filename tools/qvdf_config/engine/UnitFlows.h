#pragma once

#include <string>

struct QvdfConfig;
class FlowUi;
class GzpLink;
class QvdUser;

namespace program_common {
struct TargetInfo;
}

namespace qvdf_config {

// Pauses and try counts of the unit flows.
struct FlowTiming {
    int schemaTries = 11;         // attach: schema requests
    int installSchemaTries = 12;  // install: schema requests
    int identifyTries = 10;       // attach: identification requests
    int retryPauseMs = 100;       // after a failed schema request
    int transferRetries = 10;     // per record
    int restartPolls = 100;       // run-state polls after the restart
    int restartPollPauseMs = 100; // between two polls
};

// Asks whether the minor findings (a "\r\n"-ended list) are to be
// corrected; true for Yes. Extraction and file loading ask the same.
bool AskToCorrect(FlowUi& ui, const std::string& minor);

// Identifies the unit and fills target; false (after its message) for a
// silent unit or one that is no QVDF.
bool AttachUnit(QvdUser& user, program_common::TargetInfo& target, FlowUi& ui, const FlowTiming& timing = {});

// Reads the unit's configuration into out, completes the unit record from
// the port settings and validates it; minor findings are corrected only
// when the user agrees. False leaves out unusable: the caller drops it.
bool ExtractConfig(QvdUser& user, QvdfConfig& out, FlowUi& ui, const FlowTiming& timing = {});

// Attach and extract, then refuse a configuration without an installed
// panel. True when out may be adopted; target.connected follows.
bool ConnectUnit(QvdUser& user, program_common::TargetInfo& target, QvdfConfig& out, FlowUi& ui,
                 const FlowTiming& timing = {});

// Writes, commits and restarts. editApplied: the dialog's open edit, if
// any, was applied; otherwise nothing is sent. True only when the unit came
// back running after its restart.
bool InstallToUnit(QvdUser& user, const QvdfConfig& config, bool editApplied, FlowUi& ui,
                   const FlowTiming& timing = {});

// After the user agrees, resets the unit to its factory configuration,
// commits and restarts; a refused reset command ends it as a failure.
bool ResetUnitConfig(QvdUser& user, FlowUi& ui, const FlowTiming& timing = {});

// The same operations on the program's channel, as its window starts them:
// each builds the request object for the unit on the cable (address 0) and
// keeps the busy state up while it runs.
bool ConnectUnit(GzpLink& link, program_common::TargetInfo& target, QvdfConfig& out, FlowUi& ui,
                 const FlowTiming& timing = {});
bool InstallToUnit(GzpLink& link, const QvdfConfig& config, bool editApplied, FlowUi& ui,
                   const FlowTiming& timing = {});
bool ResetUnitConfig(GzpLink& link, FlowUi& ui, const FlowTiming& timing = {});

} // namespace qvdf_config
