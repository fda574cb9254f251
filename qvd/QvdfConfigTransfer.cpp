// Moving a whole configuration to and from a unit, record by record.
#include "QvdfConfig.h"

#include <chrono>
#include <thread>

#include "ConfigTransfer.h"

namespace {

// Schema word that PollSchemaVersion requires the unit to report.
constexpr int kModelSchema = 5;
constexpr auto kSchemaPollPause = std::chrono::milliseconds(100);

} // namespace

bool QvdfConfig::ReadFromUnit(QvdUser& user, int bank, int retries, TransferProgress* progress, LinkFailure* why)
{
    return config_transfer::ReadFromUnit(*this, user, bank, retries, progress, why);
}

bool QvdfConfig::WriteToUnit(QvdUser& user, int retries, TransferProgress* progress, LinkFailure* why) const
{
    return config_transfer::WriteToUnit(*this, user, retries, progress, why);
}

// Asks the unit for its schema version up to tries times, pausing 100 ms before each retry. It
// returns true only when the reply equals kModelSchema. expected always receives kModelSchema.
// reported receives the unit's reply, or 0 when tries is out of range or no request succeeded.
bool PollSchemaVersion(QvdUser& user, uint16_t& reported, uint16_t& expected, int tries)
{
    reported = 0;
    expected = kModelSchema;
    if (tries < 1 || tries > config_transfer::kMaxRetries)
        return false;
    for (int i = 0; i < tries; ++i) {
        if (i > 0)
            std::this_thread::sleep_for(kSchemaPollPause);
        // The first successful reply ends the polling even when it does not match; only failed
        // requests are retried.
        if (user.GetSchemaVersion(reported))
            return reported == kModelSchema;
    }
    reported = 0;
    return false;
}
