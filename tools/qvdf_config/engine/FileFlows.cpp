/*
 * Loads, validates and saves configuration files once a path is known, and reports every refusal
 * through the flow UI. Loading goes in this order: extension check, file read, validation, an
 * optional correction of minor findings, then a check that at least one panel is installed. Saving
 * only checks the extension before writing. FileName and HasConfigExtension look at the part of
 * the path after its last '/'.
 */
#include "FileFlows.h"

#include "FormatStr.h"
#include "QvdfConfig.h"
#include "QvdfFlowUi.h"
#include "UnitFlows.h"
#include "WithReason.h"

#include <cctype>

namespace qvdf_config {

namespace {

using Icon = FlowUi::Icon;

std::string FileName(const std::string& path)
{
    // Only '/' is taken as a separator; with no slash the whole path is the name.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

bool HasConfigExtension(const std::string& path)
{
    static const char kExtension[] = ".qvd.cfg";
    const std::string name = FileName(path);
    // n is 8, the length of the extension without the terminating null.
    const size_t n = sizeof kExtension - 1;
    if (name.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != kExtension[i])
            return false;
    return true;
}

bool LoadConfigFromFile(const std::string& path, QvdfConfig& out, FlowUi& ui)
{
    if (!HasConfigExtension(path)) {
        ui.Message("Only QVDF configuration files with the '.qvd.cfg' extension are supported", Icon::Error);
        return false;
    }
    // An open failure gets its own message, kept apart from a file that opened but did not load.
    const ConfigFileOutcome loaded = out.LoadFile(path);
    if (loaded.Result == ConfigFileResult::OpenFailed) {
        ui.Message(WithReason(FormatStr("Could not open configuration file: %s", path), loaded.Reason()), Icon::Error);
        return false;
    }
    if (!loaded.Ok()) {
        ui.Message(WithReason(FormatStr("Failed to load configuration from: %s", path), loaded.Reason()), Icon::Error);
        return false;
    }
    std::string minor, serious;
    // The first pass only reports. minor and serious collect the texts shown below, and the
    // returned bits choose the branch.
    const int flags = out.Validate(false, &minor, &serious);
    const std::string name = FileName(path);
    // Serious findings refuse the file whatever the minor findings are, because they are tested
    // first.
    if (flags & QvdfConfig::kSeriousFinding) {
        ui.Message("The configuration has the following serious errors which must be modified using the MWQ "
                   "Configuration Tool:    \n\n"
                       + serious + FormatStr("\nThe configuration file  '%s'  will not been loaded.    ", name),
                   Icon::Error);
        return false;
    }
    if (flags & QvdfConfig::kMinorFinding) {
        if (!AskToCorrect(ui, minor)) {
            ui.Message(FormatStr("The configuration file  '%s'  has not been loaded.", name), Icon::Information);
            return false;
        }
        // The second pass corrects the minor findings, and only after the user agreed; its report
        // is discarded.
        out.Validate(true, nullptr, nullptr);
    }
    // A configuration that loaded and validated is still refused when neither panel is installed.
    if (!out.Panels[0].Panel.Installed && !out.Panels[1].Panel.Installed) {
        ui.Message("The selected configuration does not have ANY panels installed", Icon::Error);
        return false;
    }
    return true;
}

bool LoadChosenConfigFile(QvdfConfig& out, QvdfFlowUi& ui)
{
    std::string path;
    if (!ui.ChooseConfigFile(false, path))
        return false;
    // The busy cursor comes up only after the dialog has returned a path, and it stays for the
    // whole load and its messages.
    FlowUi::Wait wait(ui);
    return LoadConfigFromFile(path, out, ui);
}

bool SaveConfigToFile(const std::string& path, const QvdfConfig& config, FlowUi& ui)
{
    if (!HasConfigExtension(path)) {
        ui.Message("QVDF files must have the '.qvd.cfg' extension", Icon::Error);
        return false;
    }
    const ConfigFileOutcome saved = config.SaveFile(path);
    // A path that is not a plain file is reported like an open failure.
    if (saved.Result == ConfigFileResult::OpenFailed || saved.Result == ConfigFileResult::NotAFile) {
        ui.Message(WithReason(FormatStr("Could not open output file: %s", path), saved.Reason()), Icon::Error);
        return false;
    }
    if (!saved.Ok()) {
        ui.Message(WithReason(FormatStr("Failed to save configuration to: %s", path), saved.Reason()), Icon::None);
        return false;
    }
    ui.Message(FormatStr("Successfully saved configuration to: %s", path), Icon::None);
    return true;
}

} // namespace qvdf_config
