#pragma once

namespace window_common {

// A monitor window's private message, posted once after its worker was
// started, on which it runs its start-up.
constexpr int kConnectMessage = 0x8001;

} // namespace window_common
