#pragma once

#include "TemplateDialog.h"

#include <cstdint>

namespace qvdf_config {

// "Add Subfeed" (template 168): radio i ("Subfeed #i+1") stands for the
// i-th CT group the panel's main board allows and is enabled when bit i of
// the mask is set; the size radios give 100, 225, 250 or 400 A.
class AddSubfeedDlg : public TemplateDialog {
public:
    static constexpr int kFirstSubfeed = 1006; // .. 1021
    static constexpr int kFirstSize = 1059;    // .. 1062
    static constexpr int kSubfeeds = 16;
    static constexpr int kSizes = 4;

    AddSubfeedDlg(wxWindow* parent, uint32_t mask);

    int GetSubfeed() const { return subfeed_; }
    int GetSize() const { return size_; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange& dx) override;

private:
    uint32_t mask_;
    int subfeed_ = 0;
    int size_ = 0;
};

} // namespace qvdf_config
