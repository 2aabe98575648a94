#include "TableForm.hpp"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

#include "GridTableModel.hpp"
#include "MessageService.hpp"
#include "MiscMath.hpp"
#include "TableClipboard.hpp"
#include "TableEditors.hpp"

namespace quvex {
namespace {

std::function<void(TTableForm&)>& Host() {
    static std::function<void(TTableForm&)> host;
    return host;
}

// What the table owns while its window is open.  The form is a widget and
// may be deleted by Qt first (with a parent); the handle then has nothing to
// delete.
class TTableFormHandle : public TTableWindow {
public:
    TTableFormHandle(TGridTable& table, bool modal) : form_(new TTableForm(table, modal)) {
        auto* parent = static_cast<QWidget*>(table.FormParent);
        if (parent != nullptr) {
            form_->setParent(parent);
            form_->setWindowFlags(Qt::Widget);
            form_->move(0, 0);
        } else if (!modal && Host()) {
            Host()(*form_);
        }
    }
    ~TTableFormHandle() override {
        if (form_) {
            form_->Detach();
            delete form_.data();
        }
    }
    void Show(bool modal) override {
        if (!form_) return;
        if (!modal) {
            form_->show();
            form_->raise();
            form_->activateWindow();
            return;
        }
        form_->setWindowModality(Qt::ApplicationModal);
        form_->show();
        form_->activateWindow();
        QEventLoop loop;
        QObject::connect(form_.data(), &TTableForm::closed, &loop, &QEventLoop::quit);
        QObject::connect(form_.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
        // The table lets go of its window once this call has returned.
        if (form_) {
            QPointer<TTableForm> form = form_;
            QTimer::singleShot(0, form.data(), [form] {
                if (form && form->Table() != nullptr) form->Table()->CloseWindow();
            });
        }
    }
    void CellChanged(int column, int row) override {
        if (form_) form_->CellChanged(column, row);
    }
    void TableChanged() override {
        if (form_) form_->TableChanged();
    }

private:
    QPointer<TTableForm> form_;
};

} // namespace

// ---- the grid -----------------------------------------------------------------

TTableGrid::TTableGrid(TTableForm& form) : QTableView(&form), form_(form) {}

int TTableGrid::rowCount() const {
    return model() != nullptr ? model()->rowCount() : 0;
}

int TTableGrid::columnCount() const {
    return model() != nullptr ? model()->columnCount() : 0;
}

TShownText TTableGrid::item(int row, int column) const {
    return TShownText(model()->index(row, column).data().toString());
}

TShownText TTableGrid::horizontalHeaderItem(int column) const {
    return TShownText(model()->headerData(column, Qt::Horizontal).toString());
}

TShownText TTableGrid::verticalHeaderItem(int row) const {
    return TShownText(model()->headerData(row, Qt::Vertical).toString());
}

void TTableGrid::setCurrentCell(int row, int column) {
    selectionModel()->setCurrentIndex(model()->index(row, column),
                                      QItemSelectionModel::ClearAndSelect);
}

void TTableGrid::mousePressEvent(QMouseEvent* event) {
    QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    if (event->modifiers() & Qt::ShiftModifier)
        form_.SelectTo(index.row(), index.column());
    else
        form_.MoveTo(index.row(), index.column());
    // The cursor is the window's business: nothing else happens on a click.
}

void TTableGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void TTableGrid::keyPressEvent(QKeyEvent* event) {
    int row = form_.CurrentRow(), col = form_.CurrentColumn();
    switch (event->key()) {
    case Qt::Key_Up:
        form_.MoveTo(row - 1, col);
        return;
    case Qt::Key_Down:
        form_.MoveTo(row + 1, col);
        return;
    case Qt::Key_Left:
        form_.MoveTo(row, col - 1);
        return;
    case Qt::Key_Right:
        form_.MoveTo(row, col + 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        form_.EnterMove();
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

void TTableGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    form_.Relayout();
}

// ---- the cell editor ----------------------------------------------------------

TCellLineEdit::TCellLineEdit(TTableForm& form, QWidget* parent)
    : QLineEdit(parent), form_(form) {}

void TCellLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) && form_.CopyCells()) return;
    if (event->matches(QKeySequence::Paste) && form_.PasteRows()) return;
    if (event->matches(QKeySequence::SelectAll) && selectedText() == text()) {
        form_.SelectAll(); // a second Ctrl+A takes the whole table
        return;
    }
    if (MoveKey(event)) return;
    QLineEdit::keyPressEvent(event);
}

// Keys that move the cursor (or, with Shift, the selection's far corner).
bool TCellLineEdit::MoveKey(QKeyEvent* event) {
    const int row = form_.CurrentRow(), col = form_.CurrentColumn();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    auto go = [&](int r, int c) {
        if (shift) {
            QPoint end = form_.selectionEnd_.x() < 0 ? QPoint(col, row) : form_.selectionEnd_;
            form_.SelectTo(end.y() + r - row, end.x() + c - col);
        } else {
            form_.MoveTo(r, c);
        }
        return true;
    };
    const int page = std::max(form_.RowsShown(), 1);
    switch (event->key()) {
    case Qt::Key_Up:
        return go(row - 1, col);
    case Qt::Key_Down:
        return go(row + 1, col);
    case Qt::Key_PageUp:
        return shift ? false : go(std::max(row - page, 0), col);
    case Qt::Key_PageDown:
        return shift ? false : go(std::min(row + page, form_.Grid()->rowCount() - 1), col);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        form_.EnterMove();
        return true;
    case Qt::Key_Left:
        if (shift) return go(row, col - 1);
        if (cursorPosition() != 0 || hasSelectedText()) return false;
        for (int c = col - 1; c >= 0; --c)
            if (!form_.IsEditorColumn(c)) return form_.MoveTo(row, c), true;
        return true;
    case Qt::Key_Right:
        if (shift) return go(row, col + 1);
        if (cursorPosition() != text().size() || hasSelectedText()) return false;
        for (int c = col + 1; c < form_.Grid()->columnCount(); ++c)
            if (!form_.IsEditorColumn(c)) return form_.MoveTo(row, c), true;
        return true;
    default:
        return false;
    }
}

void TCellLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    form_.EditorLeft(event);
}

// ---- the window ---------------------------------------------------------------

void TTableForm::Install(std::function<void(TTableForm&)> host) {
    Host() = std::move(host);
    TGridTable::SetWindowFactory([](TGridTable& table, bool modal) {
        return std::make_unique<TTableFormHandle>(table, modal);
    });
}

TTableForm::TTableForm(TGridTable& table, bool modal)
    : QWidget(nullptr, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      table_(&table), modal_(modal) {
    setWindowTitle(QStringLiteral("TableForm"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);

    grid_ = new TTableGrid(*this);
    model_ = new TGridTableModel(this);
    grid_->setModel(model_);
    grid_->setItemDelegate(new TCellEditorDelegate(grid_));
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setCornerButtonEnabled(false);
    grid_->setWordWrap(false);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setSectionsClickable(false);
    grid_->verticalHeader()->setHighlightSections(false);
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);

    editor_ = new TCellLineEdit(*this, grid_->viewport());
    editor_->setFrame(false);
    editor_->hide();
    connect(editor_, &QLineEdit::textEdited, this, [this] { refused_ = false; });
    // With a drop-down list or a button in the focus, the keys still copy and paste.
    auto* copy = new QShortcut(QKeySequence::Copy, this, [this] { CopyCells(); });
    auto* paste = new QShortcut(QKeySequence::Paste, this, [this] { PasteRows(); });
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    paste->setContext(Qt::WidgetWithChildrenShortcut);

    topLeft_ = new QLabel(grid_);
    topLeft_->setAlignment(Qt::AlignCenter);

    add_ = new QPushButton(tr("&Add Row"), this);
    insert_ = new QPushButton(tr("&Insert Row"), this);
    delete_ = new QPushButton(tr("&Delete Row"), this);
    for (QPushButton* b : {add_, insert_, delete_})
        b->setFixedSize(kButtonWidth, kButtonHeight);
    connect(add_, &QPushButton::clicked, this, &TTableForm::AddRow);
    connect(insert_, &QPushButton::clicked, this, &TTableForm::InsertRow);
    connect(delete_, &QPushButton::clicked, this, &TTableForm::DeleteRow);

    comments_ = new QLabel(this);
    image_ = new QLabel(this);

    // Showing: the table has at least its smallest row count, and at most
    // ten rows show at first.
    if (table_->RowCount() < table_->MinRows()) table_->SetRowCount(table_->MinRows());
    view_.Columns = table_->VisibleColumnCount();
    view_.Rows = std::min(table_->RowCount(), kMaxRowsShown);
    Rebuild();
    for (int c = 0; c < grid_->columnCount(); ++c)
        if (!IsEditorColumn(c) && grid_->rowCount() > 0) {
            MoveTo(0, c);
            break;
        }
}

TTableForm::~TTableForm() {
    Detach();
}

void TTableForm::Detach() {
    DetachEditors();
    table_ = nullptr;
}

void TTableForm::DetachEditors() {
    if (table_ == nullptr) return;
    for (int i = 0; i < table_->ColumnCount(); ++i)
        if (table_->Column(i).EditorParent() == this) table_->Column(i).DetachEditors();
}

std::unique_ptr<TCellEditor> TTableForm::CreateEditor(TColumn& column) {
    std::unique_ptr<TCellEditor> editor;
    if (auto* choice = dynamic_cast<TEnumColumn*>(&column))
        editor = std::make_unique<TChoiceEditor>(*this, *choice, grid_->viewport());
    else if (auto* sub = dynamic_cast<TTableColumn*>(&column))
        editor = std::make_unique<TSubTableButton>(*this, *sub, grid_->viewport());
    return editor;
}

// ---- geometry -------------------------------------------------------------------

TCanvasMetrics TTableForm::Canvas() const {
    TCanvasMetrics canvas;
    canvas.PixelsPerInch = logicalDpiX();
    QFontMetrics fm(font());
    canvas.TextWidth = [fm](const std::string& text) {
        return fm.horizontalAdvance(QString::fromStdString(text));
    };
    return canvas;
}

int TTableForm::LabelWidth() const {
    QFontMetrics fm(font());
    std::string topLeft = table_ != nullptr ? table_->TopLeft : std::string();
    return std::max(fm.horizontalAdvance(QString::fromStdString(topLeft + "  ")),
                    logicalDpiX() / 3);
}

// A column's width with the header's own padding, so that its caption lines
// show whole.
int TTableForm::ShownWidth(const TColumn& column, const TCanvasMetrics& canvas) const {
    const int padding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid_);
    return column.Width(canvas) + padding;
}

int TTableForm::RowPitch() const {
    return QFontMetrics(font()).height() + 7;
}

TTableMetrics TTableForm::Metrics() const {
    TTableMetrics m;
    m.Margin = logicalDpiX() / 20;
    m.GridFrame = 2 * grid_->frameWidth();
    m.LabelWidth = LabelWidth();
    TCanvasMetrics canvas = Canvas();
    if (table_ != nullptr) {
        for (int c = 0; c < table_->VisibleColumnCount(); ++c)
            m.Columns.push_back(ShownWidth(table_->VisibleColumn(c), canvas));
        m.RowCount = table_->RowCount();
    }
    m.RowPitch = RowPitch();
    m.HeaderHeight = headerLines_ * RowPitch();
    int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_);
    m.VBar = bar;
    m.HBar = bar;
    m.ButtonsWidth = 3 * kButtonWidth + 2 * m.Margin;
    m.ButtonsRow = add_->isVisibleTo(this) ? m.Margin + kButtonHeight : 0;
    m.CommentRow = comments_->isVisibleTo(this) ? m.Margin + comments_->sizeHint().height() : 0;
    int imageHeight = image_->pixmap().isNull() ? 0 : image_->pixmap().height();
    m.ImageRow = imageHeight > 0 ? m.Margin + imageHeight : 0;
    const QSize outer = OuterSize();
    m.FrameWidth = std::max(0, outer.width() - width());
    m.FrameHeight = std::max(0, outer.height() - height());
    return m;
}

int TTableForm::TopRow() const {
    int r = grid_->rowAt(0);
    return r < 0 ? 0 : r;
}

int TTableForm::CurrentRow() const {
    return grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
}

int TTableForm::CurrentColumn() const {
    return grid_->currentIndex().isValid() ? grid_->currentIndex().column() : -1;
}

bool TTableForm::IsEditorColumn(int column) const {
    return table_ != nullptr && model_->IsEditorColumn(column);
}

// ---- rebuilding and laying out ------------------------------------------------

void TTableForm::Rebuild() {
    if (table_ == nullptr) return;
    const int columns = table_->VisibleColumnCount();
    const int rows = table_->RowCount();
    view_.Columns = std::clamp(view_.Columns, 0, columns);
    view_.Rows = std::clamp(view_.Rows, 0, rows);
    if (columns > 0 && view_.Columns == 0) view_.Columns = columns;
    if (rows > 0 && view_.Rows == 0) view_.Rows = std::min(rows, kMaxRowsShown);

    setWindowTitle(QString::fromStdString(table_->Caption + " " + table_->InstanceName()));

    headerLines_ = 0;
    for (int c = 0; c < columns; ++c)
        headerLines_ = std::max(headerLines_, table_->VisibleColumn(c).CaptionLineCount());

    // The model is reset; the cursor is put back where it was.
    const int row0 = CurrentRow(), col0 = CurrentColumn();
    model_->Reset(table_, headerLines_);
    if (row0 >= 0 && col0 >= 0 && rows > 0 && columns > 0)
        grid_->setCurrentCell(std::min(row0, rows - 1), std::min(col0, columns - 1));
    TCanvasMetrics canvas = Canvas();
    for (int c = 0; c < columns; ++c)
        grid_->setColumnWidth(c, ShownWidth(table_->VisibleColumn(c), canvas));

    const bool buttons = table_->MinRows() != table_->MaxRows;
    for (QPushButton* b : {add_, insert_, delete_})
        b->setVisible(buttons);
    add_->setEnabled(rows != table_->MaxRows);
    insert_->setEnabled(rows != table_->MaxRows);
    delete_->setEnabled(rows > table_->MinRows());

    // Comments break their lines with "\r" as stored.
    QString comments = QString::fromStdString(table_->Comments);
    comments.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    comments.replace(QChar('\r'), QChar('\n'));
    comments_->setText(comments);
    comments_->setVisible(!table_->Comments.empty());
    QPixmap picture;
    if (!table_->HelpPicture.empty()) picture.load(QString::fromStdString(table_->HelpPicture));
    image_->setPixmap(picture);
    image_->setVisible(!picture.isNull());
    topLeft_->setText(QString::fromStdString(table_->TopLeft));

    Layout();
}

void TTableForm::RefreshCells() {
    if (table_ != nullptr) model_->AllChanged();
}

void TTableForm::Layout() {
    if (table_ == nullptr || layingOut_) return;
    layingOut_ = true;
    TTableMetrics m = Metrics();
    const int pitch = m.RowPitch;
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->verticalHeader()->setDefaultSectionSize(pitch);
    grid_->verticalHeader()->setFixedWidth(m.LabelWidth);
    grid_->horizontalHeader()->setVisible(headerLines_ > 0);
    grid_->horizontalHeader()->setFixedHeight(m.HeaderHeight);
    grid_->setVerticalScrollBarPolicy(view_.Rows < m.RowCount ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
    const bool hbar = view_.Columns < static_cast<int>(m.Columns.size());
    grid_->setHorizontalScrollBarPolicy(hbar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

    // The columns shown start at the grid's first visible column.
    int first = grid_->columnAt(0);
    view_.FirstColumn = first < 0 ? 0 : first;
    view_.FirstRow = TopRow();
    const int gridWidth = GridWidth(m, view_);
    const int gridHeight = GridHeight(m, view_);
    grid_->setGeometry(m.Margin, m.Margin, gridWidth, gridHeight);
    topLeft_->setGeometry(grid_->frameWidth(), grid_->frameWidth(), m.LabelWidth, m.HeaderHeight);
    topLeft_->setVisible(headerLines_ > 0);

    int y = m.Margin + gridHeight + m.Margin;
    add_->move(m.Margin, y);
    insert_->move(m.Margin + kButtonWidth + m.Margin, y);
    delete_->move(m.Margin + 2 * (kButtonWidth + m.Margin), y);
    if (add_->isVisibleTo(this)) y += kButtonHeight + m.Margin;
    comments_->adjustSize();
    comments_->move(m.Margin, y);
    if (comments_->isVisibleTo(this)) y += comments_->height() + m.Margin;
    image_->adjustSize();
    image_->move(m.Margin, y);
    if (image_->isVisibleTo(this)) y += image_->height() + m.Margin;
    const int clientWidth =
        std::max(m.Margin + gridWidth, delete_->x() + kButtonWidth) + m.Margin;
    if (QWidget* frame = Frame(); frame != this)
        frame->resize(frame->size() - size() + QSize(clientWidth, y));
    else
        resize(clientWidth, y);
    lastGeometry_ = Frame()->geometry();

    // Editors over the rows shown, from the grid's top row.
    const int top = TopRow();
    const int count = std::max(0, std::min(view_.Rows, m.RowCount - top));
    const QRect viewport = grid_->viewport()->rect();
    for (int c = 0; c < table_->VisibleColumnCount(); ++c) {
        TColumn& column = table_->VisibleColumn(c);
        if (!column.UsesEditors()) continue;
        column.AttachEditors(this, top, count);
        for (int k = 0; k < column.EditorCount(); ++k) {
            auto* widget = dynamic_cast<QWidget*>(column.Editor(k));
            if (widget == nullptr) continue;
            TCellEditorDelegate::Place(
                *widget, grid_->visualRect(model_->index(column.Editor(k)->Row(), c)), viewport);
        }
    }
    PlaceCellEditor();
    layingOut_ = false;
    if (table_->OnResize) table_->OnResize(*table_);
}

void TTableForm::PlaceCellEditor() {
    int row = CurrentRow(), col = CurrentColumn();
    if (row < 0 || col < 0 || IsEditorColumn(col)) {
        editor_->hide();
        return;
    }
    QRect cell = grid_->visualRect(grid_->model()->index(row, col));
    if (cell.isEmpty()) {
        editor_->hide();
        return;
    }
    editor_->setGeometry(cell.adjusted(0, 0, -1, -1));
    editor_->show();
}

// ---- committing and moving ----------------------------------------------------------

bool TTableForm::ValidateCell() {
    if (table_ == nullptr || committing_) return !refused_;
    int row = CurrentRow(), col = CurrentColumn();
    if (row < 0 || col < 0 || IsEditorColumn(col) || row >= table_->RowCount()) return true;
    TColumn& column = table_->VisibleColumn(col);
    committing_ = true;
    try {
        if (model_->Store(model_->index(row, col), editor_->text()))
            editor_->setText(QString::fromStdString(column.CellText(row)));
        refused_ = false;
    } catch (const EAssignError& e) {
        refused_ = true;
        Messages().Information(e.what());
        committing_ = false;
        if (isVisible()) {
            activateWindow();
            editor_->setFocus(Qt::OtherFocusReason);
        }
        return false;
    } catch (...) {
        committing_ = false;
        throw;
    }
    committing_ = false;
    return true;
}

bool TTableForm::MoveTo(int row, int column, bool byEditor) {
    if (table_ == nullptr) return false;
    if (row < 0 || column < 0 || row >= grid_->rowCount() || column >= grid_->columnCount())
        return false;
    if (row == CurrentRow() && column == CurrentColumn()) {
        if (!IsEditorColumn(column)) editor_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (IsEditorColumn(column) && !byEditor) return false; // its list or button is used
    if (!ValidateCell()) return false;
    grid_->setCurrentCell(row, column);
    selectionEnd_ = QPoint(-1, -1);
    grid_->scrollTo(model_->index(row, column));
    RefreshCells();
    if (!IsEditorColumn(column)) {
        editor_->setText(QString::fromStdString(table_->VisibleColumn(column).CellText(row)));
        PlaceCellEditor();
        editor_->selectAll();
        editor_->setFocus(Qt::OtherFocusReason);
    } else {
        editor_->hide();
    }
    return true;
}

void TTableForm::EnterMove() {
    int row = CurrentRow(), col = CurrentColumn();
    if (row < 0 || col < 0) return;
    if (row + 1 < grid_->rowCount()) {
        MoveTo(row + 1, col);
        return;
    }
    // From the last row to the top of the next column that takes typing.
    const int columns = grid_->columnCount();
    for (int k = 1; k <= columns; ++k) {
        int next = (col + k) % columns;
        if (!IsEditorColumn(next)) {
            MoveTo(0, next);
            return;
        }
    }
}

bool TTableForm::EditorEntered(TCellEditor& editor, const TColumn& column) {
    if (table_ == nullptr) return false;
    if (refused_ || !ValidateCell()) {
        editor_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    int col = -1;
    for (int c = 0; c < table_->VisibleColumnCount(); ++c)
        if (&table_->VisibleColumn(c) == &column) col = c;
    if (col >= 0 && editor.Row() >= 0 && editor.Row() < grid_->rowCount()) {
        grid_->setCurrentCell(editor.Row(), col);
        editor_->hide();
    }
    return true;
}

// ---- rows -----------------------------------------------------------------------

void TTableForm::AddRow() {
    if (table_ == nullptr || !ValidateCell()) return;
    if (view_.Rows == table_->RowCount())
        view_.Rows = std::min(view_.Rows + table_->RowGroup(), kMaxRowsShown);
    table_->AddGroup();
    table_->SetChanged(true);
    Rebuild();
    grid_->scrollToBottom();
    Layout();
}

void TTableForm::InsertRow() {
    if (table_ == nullptr || !ValidateCell()) return;
    int row = CurrentRow();
    if (row < 0 || row >= table_->RowCount()) throw std::logic_error("Grid.Row not in valid range");
    table_->SetChanged(true);
    if (view_.Rows == table_->RowCount())
        view_.Rows = std::min(view_.Rows + table_->RowGroup(), kMaxRowsShown);
    table_->InsertGroup(row);
    Rebuild();
}

void TTableForm::DeleteRow() {
    if (table_ == nullptr || !ValidateCell()) return;
    int row = CurrentRow();
    if (row < 0 || row >= table_->RowCount()) throw std::logic_error("Grid.Row not in valid range");
    table_->SetChanged(true);
    table_->DeleteGroup(row);
    Rebuild();
    // The cursor's cell now holds another row's value.
    int col = CurrentColumn();
    if (col >= 0 && !IsEditorColumn(col) && CurrentRow() >= 0)
        editor_->setText(
            QString::fromStdString(table_->VisibleColumn(col).CellText(CurrentRow())));
}

// ---- notifications from the table --------------------------------------------------

void TTableForm::CellChanged(int column, int row) {
    if (table_ == nullptr || column < 0 || column >= table_->ColumnCount()) return;
    TColumn& changed = table_->Column(column);
    if (!changed.Visible) return;
    if (TCellEditor* e = changed.EditorOfRow(row)) e->Refresh();
    int col = -1;
    for (int c = 0; c < table_->VisibleColumnCount(); ++c)
        if (&table_->VisibleColumn(c) == &changed) col = c;
    if (col < 0 || row < 0 || row >= grid_->rowCount() || changed.UsesEditors()) return;
    model_->CellChanged(column, row);
    if (row == CurrentRow() && col == CurrentColumn() && !committing_)
        editor_->setText(QString::fromStdString(changed.CellText(row)));
}

void TTableForm::TableChanged() {
    Rebuild();
}

// ---- window events ------------------------------------------------------------------

void TTableForm::EditorLeft(QFocusEvent* event) {
    // Leaving the grid commits; a refused entry takes the focus back.
    // Editors over cells commit through EditorEntered themselves.
    QWidget* next = QApplication::focusWidget();
    bool toCellEditor = next != nullptr && next->parentWidget() == grid_->viewport();
    if (event->reason() != Qt::ActiveWindowFocusReason &&
        event->reason() != Qt::PopupFocusReason && !toCellEditor && !modal_)
        ValidateCell();
}

void TTableForm::closeEvent(QCloseEvent* event) {
    if (!ValidateCell()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
    if (modal_) return; // the modal call lets go of the window when it returns
    QPointer<TTableForm> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->Table() != nullptr) self->Table()->CloseWindow();
    });
}

void TTableForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !modal_ &&
        isVisible() && table_ != nullptr && !committing_) {
        if (!ValidateCell()) activateWindow();
    }
}

void TTableForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Layout(); // the grid's viewport has its real size only now
}

void TTableForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A window moved, not resized, keeps its size: nothing to snap.  (In a
    // work area the frame's own moves never reach this window.)
    if (Frame() == this) lastGeometry_ = geometry();
}

// The window the user drags: the work area's frame around this window, or
// this window itself.
QWidget* TTableForm::Frame() const {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub != nullptr ? static_cast<QWidget*>(sub) : const_cast<TTableForm*>(this);
}

QSize TTableForm::OuterSize() const {
    QWidget* frame = Frame();
    if (frame != this) return frame->size();
    return isWindow() ? frameGeometry().size() : size();
}

void TTableForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (layingOut_ || table_ == nullptr || !isVisible() || Frame()->geometry() == lastGeometry_)
        return;
    // A border dragged by the user: snap once the size has settled.
    if (!snapPending_) {
        snapPending_ = true;
        QTimer::singleShot(0, this, [this] {
            snapPending_ = false;
            Snap();
        });
    }
}

void TTableForm::Snap() {
    if (table_ == nullptr) return;
    QWidget* outer = Frame();
    const QRect now = outer->geometry();
    const QRect before = lastGeometry_;
    if (now == before) return;
    int edges = 0;
    if (now.left() != before.left()) edges |= edLeft;
    if (now.top() != before.top()) edges |= edTop;
    if (now.right() != before.right() && !(edges & edLeft)) edges |= edRight;
    if (now.bottom() != before.bottom() && !(edges & edTop)) edges |= edBottom;
    TTableMetrics m = Metrics();
    const QSize dragged = OuterSize();
    TSnap snap = SnapTableWindow(m, view_, edges, dragged.width(), dragged.height());
    view_ = snap.View;
    layingOut_ = true;
    grid_->horizontalScrollBar()->setValue(snap.View.FirstColumn);
    grid_->verticalScrollBar()->setValue(snap.View.FirstRow);
    layingOut_ = false;
    Layout();
    // The dragged edge follows the size: keep the opposite edge in place.
    QRect g = outer->geometry();
    if (edges & edLeft) g.moveRight(before.right());
    if (edges & edTop) g.moveBottom(before.bottom());
    if (g.topLeft() != outer->geometry().topLeft())
        outer->move(g.topLeft() - (outer->geometry().topLeft() - outer->pos()));
    lastGeometry_ = outer->geometry();
}

// ---- selection, copying and pasting -------------------------------------------------

void TTableForm::SelectTo(int row, int column) {
    const int rows = grid_->rowCount(), columns = grid_->columnCount();
    if (table_ == nullptr || rows == 0 || columns == 0 || CurrentRow() < 0) return;
    row = std::clamp(row, 0, rows - 1);
    column = std::clamp(column, 0, columns - 1);
    selectionEnd_ = QPoint(column, row);
    QItemSelection range(model_->index(CurrentRow(), CurrentColumn()), model_->index(row, column));
    grid_->selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

void TTableForm::SelectAll() {
    if (table_ == nullptr || grid_->rowCount() == 0 || grid_->columnCount() == 0) return;
    selectionEnd_ = QPoint(grid_->columnCount() - 1, grid_->rowCount() - 1);
    QItemSelection all(model_->index(0, 0), model_->index(selectionEnd_.y(), selectionEnd_.x()));
    grid_->selectionModel()->select(all, QItemSelectionModel::ClearAndSelect);
}

// The selected cells' bounds (x columns, y rows); empty when none.
QRect TTableForm::SelectedRect() const {
    QRect rect;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes())
        rect |= QRect(index.column(), index.row(), 1, 1);
    return rect;
}

bool TTableForm::HasCellSelection() const {
    const QRect rect = SelectedRect();
    return rect.width() * rect.height() > 1;
}

namespace {

// The clip column (TableClipboard) at or after visible column `visible`, and
// the last one at or before it; -1 when there is none.
int ClipColumnFrom(const TGridTable& table, int visible, bool after) {
    const auto clip = ClipColumns(table);
    int found = -1;
    for (int k = 0; k < static_cast<int>(clip.size()); ++k) {
        int at = -1;
        for (int c = 0; c < table.VisibleColumnCount(); ++c)
            if (&table.VisibleColumn(c) == clip[static_cast<std::size_t>(k)]) at = c;
        if (after && at >= visible) return k;
        if (!after && at <= visible) found = k;
    }
    return found;
}

} // namespace

bool TTableForm::CopyCells() {
    if (table_ == nullptr || !HasCellSelection()) return false;
    const QRect rect = SelectedRect();
    const int first = ClipColumnFrom(*table_, rect.left(), true);
    const int last = ClipColumnFrom(*table_, rect.right(), false);
    if (first < 0 || last < first) return true; // only buttons selected: nothing to copy
    TClipRows rows = CopyRows(*table_, rect.top(), rect.bottom(), first, last);
    QGuiApplication::clipboard()->setText(QString::fromStdString(ClipText(rows)));
    return true;
}

bool TTableForm::PasteRows() {
    if (table_ == nullptr) return false;
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.contains(QChar('\t')) && !text.contains(QChar('\n')) && !text.contains(QChar('\r')))
        return false;
    if (!ValidateCell()) return true;
    const TClipRows rows = ParseClipRows(text.toStdString());
    const QRect rect = SelectedRect();
    int row = HasCellSelection() ? rect.top() : CurrentRow();
    int visible = HasCellSelection() ? rect.left() : CurrentColumn();
    int first = ClipColumnFrom(*table_, std::max(visible, 0), true);
    if (!rows.empty() && rows.front().size() == ClipColumns(*table_).size()) first = 0;
    TPasteOutcome out = quvex::PasteRows(*table_, std::max(row, 0), std::max(first, 0), rows);
    if (out.Ok) {
        view_.Rows = std::max(view_.Rows, std::min(table_->RowCount(), kMaxRowsShown));
        Rebuild();
        const int col = CurrentColumn();
        if (CurrentRow() >= 0 && col >= 0 && !IsEditorColumn(col)) {
            editor_->setText(
                QString::fromStdString(table_->VisibleColumn(col).CellText(CurrentRow())));
            editor_->selectAll();
        }
    }
    if (!out.Message.empty()) {
        if (out.Ok)
            Messages().Warning(out.Message);
        else
            Messages().Error(out.Message);
    }
    return true;
}

} // namespace quvex
