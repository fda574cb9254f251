#pragma once

#include "DialogTemplate.h"

namespace qvdf_config {

// The main dialog's two layouts: 171 (large) and 172 (small), the same
// controls in the same order. The status line lies inside the dialog below
// the bottom buttons in both.
const DialogTemplate& BasicDlgTemplate(int id);

} // namespace qvdf_config
