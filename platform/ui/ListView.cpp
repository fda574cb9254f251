/*
 * Wraps wxListCtrl as a single-selection list that keeps its own copy of every row (cells, image,
 * data) in rows_, next to the toolkit's items. Each change goes into rows_ first and is then shown
 * in the control. ShowColumns and ShowRow rebuild the toolkit's view from that copy, which lets
 * SetReportMode and SetColumns clear the control and fill it again without losing text. A row
 * holds at least one cell, the one list mode shows; the other cells appear only in report mode.
 */
#include "ListView.h"

#include <algorithm>
#include <wx/image.h>

namespace {

// Pixels of a report-mode column that its cell's text does not get.
constexpr int kCellTextMargin = 8;

wxListColumnFormat FormatOf(ListAlign align)
{
    switch (align) {
    case ListAlign::Right:
        return wxLIST_FORMAT_RIGHT;
    case ListAlign::Centre:
        return wxLIST_FORMAT_CENTRE;
    case ListAlign::Left:
        break;
    }
    return wxLIST_FORMAT_LEFT;
}

long ModeStyle(bool report, bool gridLines)
{
    if (!report)
        return wxLC_LIST;
    // Grid lines exist only in report mode; list mode ignores gridLines.
    return wxLC_REPORT | (gridLines ? wxLC_HRULES | wxLC_VRULES : 0);
}

} // namespace

ListView::ListView(wxWindow* parent, int id, bool listMode, bool gridLines)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 ModeStyle(!listMode, gridLines) | wxLC_SINGLE_SEL | wxBORDER_SUNKEN),
      images_(kImageSize, kImageSize, true), gridLines_(gridLines)
{
    SetImageList(&images_, wxIMAGE_LIST_SMALL);
    ShowColumns();
}

bool ListView::HasCell(int row, int column) const
{
    return HasRow(row) && column >= 0 && size_t(column) < rows_[size_t(row)].cells.size();
}

void ListView::SetColumns(const std::vector<ListColumn>& columns)
{
    columns_ = columns;
    // Shrinking the column list drops the text of the extra cells, but every row keeps at least
    // its first cell.
    for (Row& row : rows_)
        row.cells.resize(std::max<size_t>(columns_.size(), 1));
    ShowColumns();
    for (int r = 0; r < RowCount(); ++r)
        ShowRow(r);
}

bool ListView::ResizeColumn(int column, int width)
{
    if (column < 0 || column >= ColumnCount())
        return false;
    columns_[size_t(column)].width = width;
    if (IsReportMode())
        SetColumnWidth(column, width);
    return true;
}

int ListView::WidthToShow(const std::string& text) const
{
    return GetTextExtent(wxString::FromUTF8(text)).GetWidth() + kCellTextMargin;
}

bool ListView::WidenColumnFor(int column, const std::vector<std::string>& texts)
{
    if (column < 0 || column >= ColumnCount())
        return false;
    int width = Column(column).width;
    for (const std::string& text : texts)
        width = std::max(width, WidthToShow(text));
    // Example: a 100-pixel column with texts 60 and 110 pixels wide becomes 118 (110 plus the
    // 8-pixel margin). With texts no wider than 92 pixels it stays as it is, and true comes back
    // without a resize; a column never narrows here.
    return width == Column(column).width || ResizeColumn(column, width);
}

void ListView::ShowColumns()
{
    DeleteAllColumns();
    if (!IsReportMode())
        return;
    // The toolkit's table takes no rows without a column; an untitled one
    // stands in until the program sets its own.
    if (columns_.empty())
        InsertColumn(0, wxString());
    for (size_t i = 0; i < columns_.size(); ++i)
        InsertColumn(long(i), wxString::FromUTF8(columns_[i].title), FormatOf(columns_[i].align), columns_[i].width);
}

void ListView::ShowRow(int row)
{
    const Row& r = rows_[size_t(row)];
    // Column 0 carries the row's image; in list mode this cell is the only one shown.
    SetItem(row, 0, wxString::FromUTF8(r.cells[0]), r.image);
    if (!IsReportMode())
        return;
    for (size_t c = 1; c < r.cells.size(); ++c)
        SetItem(row, int(c), wxString::FromUTF8(r.cells[c]));
}

void ListView::SetReportMode(bool report)
{
    if (report == IsReportMode())
        return;
    int selected = SelectedRow();
    // ClearAll empties the control. The columns, items and selection are rebuilt below from
    // columns_ and rows_, so the row copy is what survives the switch.
    ClearAll();
    // Both the mode bits and the rule bits are cleared so that ModeStyle can set them anew for the
    // new mode.
    long style = GetWindowStyleFlag() & ~(wxLC_MASK_TYPE | wxLC_HRULES | wxLC_VRULES);
    SetWindowStyleFlag(style | ModeStyle(report, gridLines_));
    SetImageList(&images_, wxIMAGE_LIST_SMALL);
    ShowColumns();
    for (int r = 0; r < RowCount(); ++r) {
        // Each row needs an item before ShowRow's SetItem calls can fill it.
        InsertItem(r, wxString());
        ShowRow(r);
    }
    SelectRow(selected);
}

void ListView::SetGridLines(bool on)
{
    gridLines_ = on;
    // Outside report mode the flag is only remembered; the next switch to report mode applies it
    // through ModeStyle.
    if (IsReportMode())
        SetSingleStyle(wxLC_HRULES | wxLC_VRULES, on);
}

void ListView::SetImages(const std::vector<wxBitmap>& images)
{
    images_.RemoveAll();
    for (const wxBitmap& bitmap : images) {
        // A bitmap of another size is scaled to a kImageSize square, so each input bitmap adds
        // exactly one image and keeps its index.
        if (bitmap.GetWidth() == kImageSize && bitmap.GetHeight() == kImageSize)
            images_.Add(bitmap);
        else
            images_.Add(wxBitmap(bitmap.ConvertToImage().Scale(kImageSize, kImageSize, wxIMAGE_QUALITY_HIGH)));
    }
    Refresh();
}

int ListView::InsertRow(int at, const std::string& text, int image)
{
    // An index below zero or past the end appends the row, and the index actually used is
    // returned.
    int index = (at < 0 || at > RowCount()) ? RowCount() : at;
    Row row;
    row.cells.resize(std::max<size_t>(columns_.size(), 1));
    row.cells[0] = text;
    row.image = image;
    rows_.insert(rows_.begin() + index, std::move(row));
    InsertItem(index, wxString::FromUTF8(text), image);
    return index;
}

bool ListView::DeleteRow(int row)
{
    if (!HasRow(row))
        return false;
    rows_.erase(rows_.begin() + row);
    DeleteItem(row);
    return true;
}

void ListView::DeleteAllRows()
{
    rows_.clear();
    DeleteAllItems();
}

bool ListView::SetCell(int row, int column, const std::string& text)
{
    if (!HasCell(row, column))
        return false;
    rows_[size_t(row)].cells[size_t(column)] = text;
    // In list mode a cell other than the first is kept only in rows_; it appears after a switch to
    // report mode.
    if (column == 0 || IsReportMode())
        SetItem(row, column, wxString::FromUTF8(text));
    return true;
}

std::string ListView::Cell(int row, int column) const
{
    return HasCell(row, column) ? rows_[size_t(row)].cells[size_t(column)] : std::string();
}

bool ListView::SetRowImage(int row, int image)
{
    if (!HasRow(row))
        return false;
    rows_[size_t(row)].image = image;
    return SetItemImage(row, image);
}

int ListView::RowImage(int row) const { return HasRow(row) ? rows_[size_t(row)].image : -1; }

bool ListView::SetRowData(int row, long data)
{
    if (!HasRow(row))
        return false;
    rows_[size_t(row)].data = data;
    return true;
}

long ListView::RowData(int row) const { return HasRow(row) ? rows_[size_t(row)].data : 0; }

int ListView::SelectedRow() const { return int(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)); }

bool ListView::SelectRow(int row)
{
    // -1 deselects whichever row is selected, and it succeeds even when none is.
    if (row == -1) {
        int current = SelectedRow();
        if (current >= 0)
            SetItemState(current, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        return true;
    }
    if (!HasRow(row))
        return false;
    // Because the list is single-selection, selecting this row replaces any earlier selection.
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
    return true;
}

void ListView::KeepRightClicks()
{
    if (keepsRightClicks_)
        return;
    keepsRightClicks_ = true;
    // The toolkit follows a right click with a context-menu request at the
    // pointer, from the rows window or from the list itself: it ends here.
    // The keyboard's request has no position and goes on to the window.
    Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent& event) {
        if (event.GetPosition() == wxDefaultPosition)
            event.Skip();
    });
}
