// TTableForm: the window that shows one grid table as an editable grid.
// Header lines come from the columns' captions, rows are labelled by row
// group, choice cells carry drop-down lists and sub-table cells buttons.  A
// cell the user leaves is committed to the table; a refused entry keeps the
// cursor in its cell.  At most 10 rows show at first; a dragged border snaps
// to whole rows and columns.  Ctrl+C copies the selected cells as
// tab-separated text; Ctrl+V pastes a spreadsheet's rows (TableClipboard).
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QWidget>

#include <functional>

#include "Table.hpp"
#include "TableLayout.hpp"

class QLabel;
class QPushButton;

namespace quvex {

class TTableForm;
class TGridTableModel;

// The text a cell or header shows, as a reader of the grid sees it.
class TShownText {
public:
    explicit TShownText(QString text) : text_(std::move(text)) {}
    const TShownText* operator->() const { return this; }
    QString text() const { return text_; }

private:
    QString text_;
};

// The grid: a view of the table's model.  Clicks and keys move the cursor
// through the window, so that every move commits the cell being left; a
// click with Shift selects the cells between the cursor and the click.
class TTableGrid : public QTableView {
    Q_OBJECT
public:
    explicit TTableGrid(TTableForm& form);
    int rowCount() const;
    int columnCount() const;
    TShownText item(int row, int column) const;
    TShownText horizontalHeaderItem(int column) const;
    TShownText verticalHeaderItem(int row) const;
    // Makes (row, column) the current cell and the only one selected.
    void setCurrentCell(int row, int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    TTableForm& form_;
};

// The always-shown editor of the cell under the cursor: arrows, Enter and
// Page keys move the cursor, leaving it commits, Shift+arrows select cells,
// and Ctrl+C / Ctrl+V copy and paste rows when cells are selected or the
// clipboard holds rows.
class TCellLineEdit : public QLineEdit {
    Q_OBJECT
public:
    TCellLineEdit(TTableForm& form, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool MoveKey(QKeyEvent* event);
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

    // Selects the cells from the cursor to (row, column); SelectAll all cells.
    void SelectTo(int row, int column);
    void SelectAll();
    // More than the cursor's cell selected.
    bool HasCellSelection() const;
    // Copies the selected cells (Ctrl+C); false when only the cursor's cell
    // is selected.
    bool CopyCells();
    // Pastes the clipboard's rows at the selection's top-left cell or the
    // cursor (Ctrl+V); false when the clipboard holds a single value (the
    // cell editor takes it as typing).  A row as wide as the table fills
    // whole rows.
    bool PasteRows();
    TGridTableModel* Model() const { return model_; }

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

private:
    friend class TCellLineEdit;
    void EditorLeft(QFocusEvent* event);
    QRect SelectedRect() const;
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
    TGridTableModel* model_;
    QLineEdit* editor_;
    QPoint selectionEnd_{-1, -1}; // (column, row) a Shift move reached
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
