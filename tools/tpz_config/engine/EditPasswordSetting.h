#pragma once

namespace tpz_config {

// The user's setting that replaces the edit password, and the password
// when there is no usable setting.
constexpr const char kEditPasswordSetting[] = "TpzConfig.EditPassword";
constexpr const char kDefaultEditPassword[] = "QZVK";

} // namespace tpz_config
