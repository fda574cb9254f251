#pragma once

class SettingsStore;

// Per-user COM port mapping: a setting "COM<n>=<device path>" (n = 1..32)
// makes COM<n> open that device instead of the default one. The
// environment variable PDU_COM<n> still wins over the setting.
namespace ComPortSettings {

// The settings' keys are this prefix and the COM number, "COM1" .. "COM32".
constexpr const char kKeyPrefix[] = "COM";

// Replaces every override of the port table with those of the store;
// returns how many COM numbers got one.
int Apply(const SettingsStore& store);

} // namespace ComPortSettings
