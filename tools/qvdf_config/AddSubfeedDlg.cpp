/*
 * Shows the "Add Subfeed" dialog from a template built in code and moves the two radio choices to
 * and from subfeed_ and size_. OnInitDialog enables only the subfeed radios whose bit is set in
 * the mask and preselects the lowest of them. DoDataExchange checks the radios from the members
 * when loading. When saving, it reads back the index of the checked radio in each group.
 */
#include "AddSubfeedDlg.h"

#include "DataExchange.h"
#include "FormatStr.h"

#include <wx/radiobut.h>

namespace qvdf_config {

namespace {

const DialogTemplate& AddSubfeedTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    // The template is built once, on first use, and shared by every dialog.
    static const DialogTemplate tmpl = [] {
        DialogTemplate t{168, "Add Subfeed", 226, 146, 8, {}};
        auto& c = t.controls;
        c.push_back({K::GroupBox, kIdStatic, "Select Subfeed", 7, 7, 146, 112});
        // The 16 subfeed radios form two columns of 8, so i = 9 sits at x 14 + 70 = 84, y 19 + 12
        // = 31; only the first radio of the group carries kGroup.
        for (int i = 0; i < AddSubfeedDlg::kSubfeeds; ++i)
            c.push_back({K::RadioButton, AddSubfeedDlg::kFirstSubfeed + i, FormatStr("Subfeed #%d", i + 1),
                         14 + 70 * (i / 8), 19 + 12 * (i % 8), 64, 10, i == 0 ? unsigned(kGroup) : 0u});
        c.push_back({K::GroupBox, kIdStatic, "Select Size", 159, 7, 60, 64});
        const char* sizes[] = {"100 Amp", "225 Amp", "250 Amp", "400 Amp"};
        // The four size radios are stacked 12 units apart in one column, with kGroup on the first.
        for (int i = 0; i < AddSubfeedDlg::kSizes; ++i)
            c.push_back({K::RadioButton, AddSubfeedDlg::kFirstSize + i, sizes[i], 166, 19 + 12 * i, 48, 10,
                         i == 0 ? unsigned(kGroup) : 0u});
        c.push_back({K::DefPushButton, kIdOk, "Add Subfeed", 104, 125, 56, 14});
        c.push_back({K::PushButton, kIdCancel, "Cancel", 164, 125, 56, 14});
        return t;
    }();
    return tmpl;
}

// The index of the checked radio of a group; -1 when none is.
int Checked(const TemplateWindow& dialog, int first, int count)
{
    for (int i = 0; i < count; ++i)
        if (auto* radio = dialog.ItemAs<wxRadioButton>(first + i); radio && radio->GetValue())
            return i;
    return -1;
}

} // namespace

AddSubfeedDlg::AddSubfeedDlg(wxWindow* parent, uint32_t mask)
    : TemplateDialog(parent, AddSubfeedTemplate()), mask_(mask)
{
}

bool AddSubfeedDlg::OnInitDialog()
{
    // subfeed_ stays -1 when none of the mask's low 16 bits is set, so no subfeed radio starts
    // checked; for example, mask 0b1100 enables radios 2 and 3 and selects 2.
    subfeed_ = -1;
    for (int i = 0; i < kSubfeeds; ++i) {
        // Only bits 0 to 15 are looked at; higher bits of the mask are ignored.
        const bool offered = (mask_ >> i) & 1u;
        EnableItem(kFirstSubfeed + i, offered);
        if (offered && subfeed_ < 0)
            subfeed_ = i;
    }
    UpdateData(false);
    return true;
}

bool AddSubfeedDlg::DoDataExchange(DataExchange& dx)
{
    if (!dx.Saving()) {
        for (int i = 0; i < kSubfeeds; ++i)
            ItemAs<wxRadioButton>(kFirstSubfeed + i)->SetValue(i == subfeed_);
        for (int i = 0; i < kSizes; ++i)
            ItemAs<wxRadioButton>(kFirstSize + i)->SetValue(i == size_);
        return true;
    }
    // The model refuses a group that is not free, so a checked radio is
    // taken as it is.
    subfeed_ = Checked(*this, kFirstSubfeed, kSubfeeds);
    // Returns -1 when no size is checked; size_ starts at 0, so "100 Amp" is checked first.
    size_ = Checked(*this, kFirstSize, kSizes);
    return true;
}

} // namespace qvdf_config
