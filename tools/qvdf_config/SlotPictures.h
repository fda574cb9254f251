#pragma once

#include "MapPicture.h"

#include <array>
#include <wx/bitmap.h>

namespace qvdf_config {

// The panel map's slot pictures, drawn in code for one layout size: the
// blank filler plate and the breakers of one, two and three poles, each
// plain, mirrored left to right for the right column, and tinted yellow
// for the slot under the mouse.
class SlotPictures {
public:
    explicit SlotPictures(const MapLayoutSize& size);

    // Filler is one slot high; a breaker of n poles is n slots high.
    const wxBitmap& Get(SlotPicture picture, bool mirrored, bool tinted) const;

private:
    // [picture][mirrored][tinted]
    std::array<std::array<std::array<wxBitmap, 2>, 2>, 4> pictures_;
};

} // namespace qvdf_config
