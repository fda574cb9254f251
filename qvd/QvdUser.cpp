/*
 * Implements the commands whose only argument is a panel byte, and a compressed text exchange that
 * bypasses the command table.
 */
#include "QvdUser.h"

#include "GzpLink.h"

QvdUser::QvdUser(GzpLink& link, uint8_t address, int schema) : UnitRequest(link, address), schema_(schema) {}

bool QvdUser::ClearAlarms(uint8_t panel)
{
    // Command 139 carries only the panel byte; the result of Send is returned as is.
    Begin(139).PutU8(panel);
    return Send();
}

bool QvdUser::ResetPanelEnergy(uint8_t panel)
{
    Begin(147).PutU8(panel);
    return Send();
}

bool QvdUser::ExchangeText(const std::string& request, std::string& reply)
{
    // The reply is cleared first, so on false the caller sees an empty string.
    reply.clear();
    request_.Reset(0, 0);
    request_.PutBytes(request.data(), int(request.size()));
    if (!Raw(request_, reply_, GzpLink::kCompressed))
        return false;
    const int n = reply_.Readable();
    // Copies every readable reply byte, counted from offset 0, into the string.
    reply.assign(reinterpret_cast<const char*>(reply_.ReadAt(0)), size_t(n));
    return true;
}
