#pragma once

namespace qvd_monitor {

// The user's setting that turns on the service-user view (Auto-Zero, the
// Service event log), named as the registry value it stands for, and the
// view without a usable setting.
constexpr const char kServiceUserSetting[] = "SOFTWARE\\Tavrel Corporation\\QVD\\MWQ User";
constexpr bool kDefaultServiceUser = false;

} // namespace qvd_monitor
