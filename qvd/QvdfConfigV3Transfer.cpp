// Moving a schema-3 configuration to and from a unit, record by record,
// through a unit access object built with schema 3.
#include "QvdfConfigV3.h"

#include "ConfigTransfer.h"

bool QvdfConfigV3::ReadFromUnit(QvdUser& user, int bank, int retries, TransferProgress* progress, LinkFailure* why)
{
    return config_transfer::ReadFromUnit(*this, user, bank, retries, progress, why);
}

bool QvdfConfigV3::WriteToUnit(QvdUser& user, int retries, TransferProgress* progress, LinkFailure* why) const
{
    return config_transfer::WriteToUnit(*this, user, retries, progress, why);
}
