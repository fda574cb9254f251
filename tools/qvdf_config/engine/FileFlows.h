#pragma once

#include <string>

struct QvdfConfig;
class FlowUi;

namespace qvdf_config {

class QvdfFlowUi;

// The configuration file commands after the file dialog has given a path.

// The last 8 characters of the file's name (without its folder) are
// ".qvd.cfg", in any case.
bool HasConfigExtension(const std::string& path);

// Loads and validates a file as an extraction does; minor findings are
// corrected only when the user agrees. True when out may be adopted; on
// false out is to be dropped and the message has been shown.
bool LoadConfigFromFile(const std::string& path, QvdfConfig& out, FlowUi& ui);

// The open dialog, then LoadConfigFromFile of the chosen file. False (with
// no message) when the dialog was cancelled.
bool LoadChosenConfigFile(QvdfConfig& out, QvdfFlowUi& ui);

// Saves without validation through the safe save: a failure leaves an
// existing file as it was. The outcome is shown either way.
bool SaveConfigToFile(const std::string& path, const QvdfConfig& config, FlowUi& ui);

} // namespace qvdf_config
