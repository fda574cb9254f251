#include "FirmwareText.h"

#include "FormatStr.h"

// Returns "Not Connected" when there is no connection, "Build" with the build number for schemas
// older than kVersionTextSchema, and otherwise the version text, each prefixed by label.
std::string FirmwareText(bool connected, uint16_t schema, uint16_t build, const std::string& version,
                         const std::string& label)
{
    if (!connected)
        return "Not Connected";
    if (schema < kVersionTextSchema)
        return label + FormatStr("Build %d", build);
    return label + version;
}
