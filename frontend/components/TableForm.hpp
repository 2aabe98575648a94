// TTableForm: the window that shows one grid table as an editable grid.
// Header lines come from the columns' captions, rows are labelled by row
// group, choice cells carry drop-down lists and sub-table cells buttons.  A
// cell the user leaves is committed to the table; a refused entry keeps the
// cursor in its cell.  At most 10 rows show at first; a dragged border snaps
// to whole rows and columns.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QWidget>

#include <functional>

#include "Table.hpp"
#include "TableLayout.hpp"

class QLabel;
class QPushButton;

namespace quvex {

class TTableForm;

// The grid: clicks and keys move the cursor through the window, so that
// every move commits the cell being left.
class TTableGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TTableGrid(TTableForm& form);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    TTableForm& form_;
};

class TTableForm : public QWidget, private TEditorParent {
    Q_OBJECT
public:
    static constexpr int kMaxRowsShown = 10;
    static constexpr int kButtonWidth = 81;
    static constexpr int kButtonHeight = 21;

    TTableForm(TGridTable& table, bool modal);
    ~TTableForm() override;

    // Makes every grid table open its window as a TTableForm.  `host`, when
    // given, places a non-modal, non-embedded window (the main window puts it
    // in its work area); otherwise it is a top-level window.
    static void Install(std::function<void(TTableForm&)> host = {});

    TGridTable* Table() const { return table_; }
    bool Modal() const { return modal_; }
    TTableGrid* Grid() const { return grid_; }
    QLineEdit* CellEditor() const { return editor_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* InsertButton() const { return insert_; }
    QPushButton* DeleteButton() const { return delete_; }
    QLabel* CommentLabel() const { return comments_; }
    QLabel* HelpImage() const { return image_; }
    int HeaderLines() const { return headerLines_; }
    int RowsShown() const { return view_.Rows; }
    int ColumnsShown() const { return view_.Columns; }
    int TopRow() const;
    // The cell under the cursor: table row and visible column, -1 when none.
    int CurrentRow() const;
    int CurrentColumn() const;

    // Commits the current cell; false when the entry was refused (the user
    // has been told).
    bool ValidateCell();
    // Moves the cursor, committing the cell being left.  A cell of a column
    // with editors is refused unless `byEditor` (its editor took the focus).
    bool MoveTo(int row, int column, bool byEditor = false);
    void EnterMove(); // Enter: down, then to the top of the next column

    void AddRow();
    void InsertRow();
    void DeleteRow();

    // From the table.
    void CellChanged(int column, int row);
    void TableChanged();
    // The table is going away: forget it and its editors.
    void Detach();
    // Called by an editor over a cell when it takes the focus; false when the
    // cell being left refuses (the focus has gone back to it).
    bool EditorEntered(TCellEditor& editor, const TColumn& column);
    TTableMetrics Metrics() const;
    void Relayout() { Layout(); }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<TCellEditor> CreateEditor(TColumn& column) override;
    void Rebuild();
    void Layout();
    void PlaceCellEditor();
    void RefreshCells();
    void DetachEditors();
    bool IsEditorColumn(int column) const;
    void Snap();
    TCanvasMetrics Canvas() const;
    QWidget* Frame() const;
    QSize OuterSize() const;
    int LabelWidth() const;
    int ShownWidth(const TColumn& column, const TCanvasMetrics& canvas) const;
    int RowPitch() const;

    TGridTable* table_;
    bool modal_;
    TTableGrid* grid_;
    QLineEdit* editor_;
    QLabel* topLeft_;
    QPushButton* add_;
    QPushButton* insert_;
    QPushButton* delete_;
    QLabel* comments_;
    QLabel* image_;
    int headerLines_ = 0;
    TTableView view_;
    bool layingOut_ = false;
    bool committing_ = false;
    bool refused_ = false; // the editor holds an entry the table refused
    QRect lastGeometry_;
    bool snapPending_ = false;
};

} // namespace quvex
