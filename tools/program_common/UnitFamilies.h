#pragma once

namespace program_common {

// The names the two unit families go by in their firmware texts, and in
// what the programs say of a unit of either.
constexpr char kQvdfFamily[] = "QVDF";
constexpr char kKtpzFamily[] = "KTPZ";

} // namespace program_common
