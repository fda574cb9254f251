#include "QvdfConfig.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Buffer.h"
#include "ConfigFileIo.h"

namespace {

int BreakerRecords(const PanelConfig& panelA) { return panelA.PanelSize > 42 ? kMaxBreakers : 42; }

} // namespace

bool QvdfConfig::SaveToBuffer(Buffer& payload, ConfigFileResult* result) const
{
    const int k = BreakerRecords(Panels[0].Panel);
    for (const PanelBlock& block : Panels) {
        // Breakers in use past the K records would be lost without a word.
        if (block.Panel.BreakerCnt > k)
            return RefuseConfigFile(result, ConfigFileResult::BreakersLost);
        if (block.Panel.SubfeedCnt > kMaxSubfeeds)
            return RefuseConfigFile(result, ConfigFileResult::BadCounts);
    }
    payload.Reset(0, 0);
    payload.PutU16(k == kMaxBreakers ? 5 : 4);
    PutUnitConfig(payload, Unit);
    for (const PanelBlock& block : Panels) {
        PutPanelConfig(payload, block.Panel);
        for (int i = 0; i < k; ++i)
            PutBreakerConfig(payload, block.Breakers[i]);
        for (const SubfeedConfig& s : block.Subfeeds)
            PutSubfeedConfig(payload, s);
    }
    for (const CtConfig& ct : Cts)
        PutCtConfig(payload, ct);
    if (payload.HasError())
        return RefuseConfigFile(result, ConfigFileResult::Overflow);
    return AcceptConfigFile(result);
}

bool QvdfConfig::LoadFromBuffer(Buffer& payload, ConfigFileResult* result)
{
    const unsigned schema = payload.GetU16();
    if (payload.HasError())
        return RefuseConfigFile(result, ConfigFileResult::ShortPayload);
    if (schema != 4 && schema != 5)
        return RefuseConfigFile(result, ConfigFileResult::BadSchema);

    // Read into a copy so that a refused file leaves this object as it was;
    // a schema-4 file keeps breakers 42..83 of this object.
    QvdfConfig loaded(*this);
    if (!GetUnitConfig(payload, loaded.Unit))
        return RefuseConfigFile(result, ConfigFileResult::ShortPayload);
    int k = 0;
    for (int p = 0; p < 2; ++p) {
        PanelBlock& block = loaded.Panels[p];
        if (!GetPanelConfig(payload, block.Panel))
            return RefuseConfigFile(result, ConfigFileResult::ShortPayload);
        // The record count follows panel A's size alone; a file of the wrong
        // length for it ends early or goes on past the last CT record.
        if (p == 0)
            k = BreakerRecords(block.Panel);
        if (block.Panel.BreakerCnt > k || block.Panel.SubfeedCnt > kMaxSubfeeds)
            return RefuseConfigFile(result, ConfigFileResult::BadCounts);
        for (int i = 0; i < k; ++i)
            if (!GetBreakerConfig(payload, block.Breakers[i]))
                return RefuseConfigFile(result, ConfigFileResult::ShortPayload);
        for (SubfeedConfig& s : block.Subfeeds)
            if (!GetSubfeedConfig(payload, s))
                return RefuseConfigFile(result, ConfigFileResult::ShortPayload);
    }
    for (CtConfig& ct : loaded.Cts)
        if (!GetCtConfig(payload, ct))
            return RefuseConfigFile(result, ConfigFileResult::ShortPayload);
    if (!payload.AtEnd())
        return RefuseConfigFile(result, ConfigFileResult::TrailingPayload);
    *this = loaded;
    return AcceptConfigFile(result);
}

bool QvdfConfig::Save(int fd, ConfigFileResult* result) const { return SaveConfigFile(*this, fd, result); }

bool QvdfConfig::Load(int fd, ConfigFileResult* result) { return LoadConfigFile(*this, fd, result); }

ConfigFileOutcome QvdfConfig::SaveFile(const std::string& path) const
{
    return WriteConfigFileAtomically(path, [this](int fd, ConfigFileResult& why) { return Save(fd, &why); });
}

ConfigFileOutcome QvdfConfig::LoadFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {ConfigFileResult::OpenFailed, errno};
    // A folder opens for reading here but is no file to load, as a save
    // into it is refused.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return {ConfigFileResult::OpenFailed, EISDIR};
    }
    ConfigFileOutcome outcome;
    Load(fd, &outcome.Result);
    // A failed read left its errno; the content's refusals have none.
    if (outcome.Result == ConfigFileResult::ReadFailed)
        outcome.Error = errno;
    ::close(fd);
    return outcome;
}
