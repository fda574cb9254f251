#pragma once

#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/listctrl.h>

enum class ListAlign { Left, Right, Centre };

struct ListColumn {
    std::string title;
    int width; // pixels
    ListAlign align = ListAlign::Left;
};

// The template's list view: rows of text cells with a 16 x 16 status image
// per row, shown as a table (report mode) or as a flow of items (list mode,
// first column only). The toolkit's list mode has no columns, so the rows
// and columns are held here and survive a change of mode; use these calls,
// not wxListCtrl's, for columns and rows.
class ListView : public wxListCtrl {
public:
    static constexpr int kImageSize = 16;

    ListView(wxWindow* parent, int id, bool listMode, bool gridLines);

    void SetColumns(const std::vector<ListColumn>& columns);
    int ColumnCount() const { return int(columns_.size()); }
    const ListColumn& Column(int column) const { return columns_.at(size_t(column)); }
    // False for a column that does not exist.
    bool ResizeColumn(int column, int width);
    // The least column width at which text (UTF-8) shows whole in this
    // list's font, in a cell without an image or as the column's title: the
    // toolkit's table draws a cell's text in its column's width less a
    // margin, and cuts a longer one short with an ellipsis.
    int WidthToShow(const std::string& text) const;
    // Widens a column, never narrows it, so that each text shows whole;
    // false for a column that does not exist.
    bool WidenColumnFor(int column, const std::vector<std::string>& texts);

    void SetReportMode(bool report);
    bool IsReportMode() const { return HasFlag(wxLC_REPORT); }
    void SetGridLines(bool on);
    bool HasGridLines() const { return gridLines_; }

    // The images rows refer to by index; each is scaled to 16 x 16.
    void SetImages(const std::vector<wxBitmap>& images);

    // Inserts a row before row at (0: at the top; at or past the end, or
    // negative: appended) and returns its index; image -1 shows none.
    int InsertRow(int at, const std::string& text, int image = -1);
    // False for a row that does not exist.
    bool DeleteRow(int row);
    void DeleteAllRows();
    int RowCount() const { return int(rows_.size()); }
    // False for a row or column that does not exist.
    bool SetCell(int row, int column, const std::string& text);
    std::string Cell(int row, int column) const;
    bool SetRowImage(int row, int image);
    int RowImage(int row) const;
    bool SetRowData(int row, long data);
    long RowData(int row) const;

    // -1 when nothing is selected; SelectRow(-1) clears the selection.
    int SelectedRow() const;
    bool SelectRow(int row);

    // The mouse's right clicks belong to the list's own handler, on a row
    // and below the last one alike: they no longer reach the window's
    // context menu. The keyboard's menu key still does.
    void KeepRightClicks();

private:
    struct Row {
        std::vector<std::string> cells; // one per column, at least one
        int image = -1;
        long data = 0;
    };

    bool HasRow(int row) const { return row >= 0 && row < RowCount(); }
    bool HasCell(int row, int column) const;
    void ShowColumns();
    void ShowRow(int row);

    std::vector<ListColumn> columns_;
    std::vector<Row> rows_;
    wxImageList images_;
    bool gridLines_;
    bool keepsRightClicks_ = false;
};
