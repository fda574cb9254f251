// The monitor window's display: the lists, the main readings with their
// colours, the status images and the alarm view.
#include "MonitorDlg.h"

#include "ColumnFit.h"
#include "FormatStr.h"
#include "LinkTitle.h"
#include "ListView.h"
#include "MonitorIds.h"
#include "MonitorPictures.h"
#include "UnitCell.h"
#include "UnitText.h"

#include <algorithm>

namespace qvd_monitor {

using namespace MonitorIds;

namespace {

// Each row is inserted with this image; the real state follows at once through UpdateBreakerRow or
// UpdateSubfeedRow.
constexpr int kIdleImage = int(StatusImage::Idle);
// Room beside the name for the status image, in the two list modes.
constexpr int kIconModeExtra = 48;
constexpr int kTableModeExtra = 32;

// Alarm fields get kRed behind white text; Warning fields get kYellow behind the default text.
const wxColour kRed(255, 64, 64);
const wxColour kYellow(255, 255, 64);

// UpdateBreakerRow takes the row texts by column number, so this order is the order of those
// texts; columns 0 and 1 are set only in SelectPanel.
const std::vector<ListColumn>& BreakerColumns()
{
    const ListAlign r = ListAlign::Right;
    // Built on the first call and kept for the life of the program.
    static const std::vector<ListColumn> columns{
        {"Breaker", 120, r}, {"Type/Rating", 90, r}, {"Load", 60, r}, {"I1", 60, r}, {"I2", 60, r},
        {"I3", 60, r},       {"Power", 70, r},       {"VA", 70, r},   {"PF", 60, r}, {"kWH", 70, r}};
    return columns;
}

const std::vector<ListColumn>& SubfeedColumns()
{
    const ListAlign r = ListAlign::Right;
    static const std::vector<ListColumn> columns{
        {"Subfeed", 120, r}, {"Rating", 60, r}, {"Load", 60, r},  {"Ix", 60, r}, {"Iy", 60, r}, {"Iz", 60, r},
        {"In", 60, r},       {"Ig", 60, r},     {"Power", 70, r}, {"VA", 70, r}, {"PF", 60, r}, {"kWH", 70, r}};
    return columns;
}

// The readings of just the CTs a record names; the rest stay zero.
template <size_t N>
ReadingsStore::CtTable CtsOf(const ReadingsStore& store, const std::array<uint16_t, N>& cts)
{
    // A CT number past the table's size is skipped, not read, and stays zero.
    ReadingsStore::CtTable table{};
    for (uint16_t ct : cts)
        if (ct < table.size())
            table[ct] = store.Ct(ct);
    return table;
}

// Only what changed is handed to the list: each change repaints the row.
void SetCellIfChanged(ListView& list, int row, int column, const std::string& text)
{
    if (list.Cell(row, column) != text)
        list.SetCell(row, column, text);
}

void SetImageIfChanged(ListView& list, int row, int image)
{
    if (list.RowImage(row) != image)
        list.SetRowImage(row, image);
}

} // namespace

// Runs from the constructor, before any panel is selected or any row exists.
void MonitorDlg::SetUpLists()
{
    Breakers().SetImages(BreakerImages());
    Subfeeds().SetImages(SubfeedImages());
    Breakers().SetColumns(BreakerColumns());
    Subfeeds().SetColumns(SubfeedColumns());
    // The widths above were chosen for another font: no column cuts a text
    // of its own.
    FitColumnsToSamples(Breakers(), BreakerColumnSamples());
    FitColumnsToSamples(Subfeeds(), SubfeedColumnSamples());
}

ListView& MonitorDlg::Breakers() const { return *ItemAs<ListView>(kBreakerList); }

ListView& MonitorDlg::Subfeeds() const { return *ItemAs<ListView>(kSubfeedList); }

int MonitorDlg::BreakerCount() const
{
    // The smaller of the count the configuration states and the records it holds; for example,
    // BreakerCnt 42 with 40 records gives 40, so no row indexes past the vector.
    const PanelBlock& block = engine_.Config().Panels[size_t(panel_)];
    return std::min<int>(block.Panel.BreakerCnt, int(block.Breakers.size()));
}

int MonitorDlg::SubfeedCount() const
{
    const PanelBlock& block = engine_.Config().Panels[size_t(panel_)];
    return std::min<int>(block.Panel.SubfeedCnt, int(block.Subfeeds.size()));
}

void MonitorDlg::SelectPanel(int panel)
{
    // Only panels 0 and 1 exist; TogglePanel flips between them with 1 - panel_.
    if (panel < 0 || panel > 1)
        return;
    panel_ = panel;
    // From here the worker marks this panel's readings; what it stored
    // before is read below.
    engine_.Shown().Show(panel);
    const PanelBlock& block = engine_.Config().Panels[size_t(panel)];
    SetItemText(kPanelName, " " + block.Panel.PanelName);
    UpdateMainReadings();

    ListView& breakers = Breakers();
    // Freeze and Thaw hold back repainting while every row is rebuilt.
    breakers.Freeze();
    breakers.DeleteAllRows();
    // The name width starts at the header's width, so the column is never narrower than its
    // header, and grows to the widest name.
    breakerNameWidth_ = breakers.GetTextExtent("Breaker").GetWidth();
    // BreakerCount reads panel_, which is already the new panel here.
    for (int i = 0; i < BreakerCount(); ++i) {
        const BreakerConfig& b = block.Breakers[size_t(i)];
        breakers.InsertRow(i, UnitCell(b.Name), kIdleImage);
        breakers.SetCell(i, 1, FormatStr(" %d-Pole %d A", b.Poles, b.Rating));
        breakerNameWidth_ = std::max(breakerNameWidth_, breakers.GetTextExtent(UnitText::ToWx(b.Name)).GetWidth());
        // UpdateBreakerRow ignores rows that do not exist yet, so it has to follow InsertRow.
        UpdateBreakerRow(i);
    }
    breakers.Thaw();

    ListView& subfeeds = Subfeeds();
    subfeeds.Freeze();
    subfeeds.DeleteAllRows();
    subfeedNameWidth_ = subfeeds.GetTextExtent("Subfeed").GetWidth();
    for (int j = 0; j < SubfeedCount(); ++j) {
        const SubfeedConfig& s = block.Subfeeds[size_t(j)];
        subfeeds.InsertRow(j, UnitCell(s.Name), kIdleImage);
        subfeeds.SetCell(j, 1, FormatStr("%d A", s.Rating));
        subfeedNameWidth_ = std::max(subfeedNameWidth_, subfeeds.GetTextExtent(UnitText::ToWx(s.Name)).GetWidth());
        UpdateSubfeedRow(j);
    }
    subfeeds.Thaw();
    // Both widths are known only after both loops, so the name columns are sized last.
    SizeNameColumns();
}

void MonitorDlg::SizeNameColumns()
{
    // For example, a widest name of 80 pixels gives a column of 128 in icon mode and 112 in table
    // mode.
    Breakers().ResizeColumn(0, breakerNameWidth_ + (iconView_ ? kIconModeExtra : kTableModeExtra));
    Subfeeds().ResizeColumn(0, subfeedNameWidth_ + (iconView_ ? kIconModeExtra : kTableModeExtra));
}

void MonitorDlg::ToggleView()
{
    iconView_ = !iconView_;
    // The button names the mode a click would switch to, not the mode shown.
    SetItemText(kToggleView, iconView_ ? "Table" : "Icons");
    Breakers().SetReportMode(!iconView_);
    Subfeeds().SetReportMode(!iconView_);
    SizeNameColumns();
    for (int i = 0; i < Breakers().RowCount(); ++i)
        UpdateBreakerIcon(i);
}

void MonitorDlg::ShowBreakers()
{
    // Both lists share one rectangle in the template, so exactly one is shown; the button names
    // the other list.
    Subfeeds().Hide();
    Breakers().Show();
    SetItemText(kToggleList, "Subfeeds");
    SetItemText(kListGroup, "Breaker Status");
    breakersShown_ = true;
}

void MonitorDlg::ShowSubfeeds()
{
    Breakers().Hide();
    Subfeeds().Show();
    SetItemText(kToggleList, "Breakers");
    SetItemText(kListGroup, "Subfeed Status");
    breakersShown_ = false;
}

void MonitorDlg::OnToggleList()
{
    if (breakersShown_)
        ShowSubfeeds();
    else
        ShowBreakers();
}

// Only the stored view and the menu checks change here; colours and images follow the new view
// when they are next updated.
void MonitorDlg::SetAlarmView(AlarmView view)
{
    view_ = view;
    CheckMenuItem(kMenuAlarmsRaw, view == AlarmView::Raw);
    CheckMenuItem(kMenuAlarmsFiltered, view == AlarmView::Filtered);
    CheckMenuItem(kMenuAlarmsLatched, view == AlarmView::Latched);
}

void MonitorDlg::UpdateMainReadings()
{
    // One copy supplies both the panel's readings and the CT table handed to the formatter.
    const ReadingsStore::Snapshot snapshot = engine_.Readings().Copy();
    const PanelReadings& readings = snapshot.Panels[size_t(panel_)].Panel;
    const SubfeedConfig& mainFeed = engine_.Config().Panels[size_t(panel_)].Panel.Mains.MainFeed;
    const MainReadingsTexts t = FormatMainReadings(mainFeed, readings, snapshot.Cts);
    for (int k = 0; k < 3; ++k) {
        const PhaseTexts& p = t.Phases[size_t(k)];
        // The order here must match the column order of kColumnNames and kGrid; pointers avoid
        // copying each text.
        const std::string* texts[kColumns] = {&p.IRms, &p.IPct, &p.IThd,  &p.ICf, &p.Vll, &p.Vln,
                                              &p.VThd, &p.VCf,  &p.Power, &p.Va,  &p.Pf};
        for (int column = 0; column < kColumns; ++column)
            SetTextIfChanged(kGrid[column][k], *texts[column]);
    }
    SetTextIfChanged(kGround, t.Ground);
    SetTextIfChanged(kNeutral, t.Neutral);
    SetTextIfChanged(kPanelKwh, t.PanelKwh);
    SetTextIfChanged(kTotalPower, t.TotalPower);
    SetTextIfChanged(kTotalVa, t.TotalVa);
    SetTextIfChanged(kTotalPf, t.TotalPf);
    ColourFields(readings);
}

void MonitorDlg::ColourField(int id, FieldColour colour)
{
    // colours_ remembers what was last applied per id; the first call for an id always applies,
    // and a repeat of the same colour does nothing.
    auto shown = colours_.find(id);
    if (shown != colours_.end() && shown->second == colour)
        return;
    colours_[id] = colour;
    switch (colour) {
    case FieldColour::Default:
        // wxNullColour for both gives the control back its normal colours.
        SetItemColours(id, wxNullColour, wxNullColour);
        break;
    case FieldColour::Plain:
        SetItemColours(id, wxNullColour, *wxWHITE);
        break;
    case FieldColour::Alarm:
        SetItemColours(id, *wxWHITE, kRed);
        break;
    case FieldColour::Warning:
        SetItemColours(id, wxNullColour, kYellow);
        break;
    case FieldColour::Stale:
        SetItemColours(id, window_common::kStaleGrey, wxNullColour);
        break;
    }
}

void MonitorDlg::SetTextIfChanged(int id, const std::string& text)
{
    if (GetItemText(id) != text)
        SetItemText(id, text);
}

void MonitorDlg::ColourFields(const PanelReadings& readings)
{
    // Before the worker runs nothing is known, so nothing is coloured; stale
    // readings show no alarm as if it were current.
    const bool stale = ShowsStale();
    // For example, an alarm colour becomes Default while the startup has not released the worker,
    // Stale while the link is stale, and stays the alarm colour otherwise.
    const auto pick = [this, stale](FieldColour colour) {
        return !running_ ? FieldColour::Default : stale ? FieldColour::Stale : colour;
    };
    ColourField(kPanelName, pick(PanelNameColour(readings)));
    for (int k = 0; k < 3; ++k) {
        ColourField(kGrid[kIRms][k], pick(PhaseCurrentColour(readings, view_)));
        ColourField(kGrid[kVll][k], pick(LineVoltageColour(readings, view_)));
    }
    ColourField(kGround, pick(GroundColour(readings, view_)));
    ColourField(kNeutral, pick(NeutralColour(readings, view_)));
    // Fields with no alarm meaning only turn grey while the readings are stale.
    const FieldColour other = stale ? FieldColour::Stale : FieldColour::Default;
    for (int column = 0; column < kColumns; ++column)
        if (column != kIRms && column != kVll)
            for (int k = 0; k < 3; ++k)
                ColourField(kGrid[column][k], other);
    // The clock greys with the readings, since it comes over the same link.
    for (int id : {kPanelKwh, kTotalPower, kTotalVa, kTotalPf, kClock})
        ColourField(id, other);
}

void MonitorDlg::ShowLinkStatus(const monitor_common::LinkStatus& status)
{
    // The worker tells only after its release, when the start-up road has
    // set the title.
    linkStatus_ = status;
    linkTitle_.Show(*this, status);
    // The list text greys as a whole; the per-row images lose their state through ShowsStale.
    const wxColour text = status.Stale() ? window_common::kStaleGrey : wxNullColour;
    SetItemColours(kBreakerList, text, wxNullColour);
    SetItemColours(kSubfeedList, text, wxNullColour);
    UpdateMainReadings();
    for (int i = 0; i < Breakers().RowCount(); ++i)
        UpdateBreakerIcon(i);
    for (int j = 0; j < Subfeeds().RowCount(); ++j)
        UpdateSubfeedIcon(j);
}

void MonitorDlg::UpdateBreakerRow(int index)
{
    // Rows are skipped if beyond the configured count or not yet inserted, as when a mark arrives
    // during a panel change.
    if (index < 0 || index >= BreakerCount() || index >= Breakers().RowCount())
        return;
    const ReadingsStore& store = engine_.Readings();
    const BreakerConfig& b = engine_.Config().Panels[size_t(panel_)].Breakers[size_t(index)];
    // CtsOf passes only the CTs this breaker names; the formatter sees zero for every other CT.
    const BreakerRowTexts t = FormatBreakerRow(b, store.Breaker(panel_, index), CtsOf(store, b.Ct));
    // Columns 0 and 1, name and type or rating, come from the configuration in SelectPanel and are
    // not rewritten here.
    for (int column = 2; column < kBreakerColumns; ++column)
        SetCellIfChanged(Breakers(), index, column, t[size_t(column)]);
    UpdateBreakerIcon(index);
}

void MonitorDlg::UpdateSubfeedRow(int index)
{
    if (index < 0 || index >= SubfeedCount() || index >= Subfeeds().RowCount())
        return;
    const ReadingsStore& store = engine_.Readings();
    const SubfeedConfig& s = engine_.Config().Panels[size_t(panel_)].Subfeeds[size_t(index)];
    const SubfeedRowTexts t = FormatSubfeedRow(s, store.Subfeed(panel_, index), CtsOf(store, s.Ct));
    for (int column = 2; column < kSubfeedColumns; ++column)
        SetCellIfChanged(Subfeeds(), index, column, t[size_t(column)]);
    UpdateSubfeedIcon(index);
}

void MonitorDlg::ShowMarkedReadings()
{
    // Take hands over the marks; if they belong to a panel no longer shown they are dropped, since
    // SelectPanel already redrew that panel from the store.
    const ShownPanel::Marks marks = engine_.Shown().Take();
    if (marks.panel != panel_)
        return;
    if (marks.main)
        UpdateMainReadings();
    // Each set mark redraws its row; an index past the rows is ignored by the row update.
    for (size_t i = 0; i < marks.breakers.size(); ++i)
        if (marks.breakers[i])
            UpdateBreakerRow(int(i));
    for (size_t j = 0; j < marks.subfeeds.size(); ++j)
        if (marks.subfeeds[j])
            UpdateSubfeedRow(int(j));
}

void MonitorDlg::UpdateBreakerIcon(int index)
{
    if (index < 0 || index >= BreakerCount())
        return;
    // The image depends on the row's readings, the alarm view and whether the readings are stale.
    SetImageIfChanged(Breakers(), index,
                      int(BreakerImage(engine_.Readings().Breaker(panel_, index), view_, ShowsStale())));
}

void MonitorDlg::UpdateSubfeedIcon(int index)
{
    if (index < 0 || index >= SubfeedCount())
        return;
    SetImageIfChanged(Subfeeds(), index,
                      int(SubfeedImage(engine_.Readings().Subfeed(panel_, index), view_, ShowsStale())));
}

void MonitorDlg::OnTimer(int id)
{
    // PacedShow returns true for its own timer; any id other than it and kIconTimer is ignored.
    if (readingsShow_.OnTimer(id) || id != kIconTimer)
        return;
    for (int i = 0; i < Breakers().RowCount(); ++i)
        UpdateBreakerIcon(i);
}

} // namespace qvd_monitor
