#include "TableForm.hpp"

#include <QApplication>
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
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

#include "MessageService.hpp"
#include "MiscMath.hpp"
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

TTableGrid::TTableGrid(TTableForm& form) : QTableWidget(&form), form_(form) {}

void TTableGrid::mousePressEvent(QMouseEvent* event) {
    QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) form_.MoveTo(index.row(), index.column());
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
        QTableWidget::keyPressEvent(event);
    }
}

void TTableGrid::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    form_.Relayout();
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
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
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

    editor_ = new QLineEdit(grid_->viewport());
    editor_->setFrame(false);
    editor_->hide();
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textEdited, this, [this] { refused_ = false; });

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
    return table_ != nullptr && column >= 0 && column < table_->VisibleColumnCount() &&
           table_->VisibleColumn(column).UsesEditors();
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

    {
        QSignalBlocker block(grid_);
        grid_->setColumnCount(columns);
        grid_->setRowCount(rows);
    }
    const int group = table_->RowGroup();
    QStringList rowLabels;
    for (int r = 0; r < rows; ++r)
        rowLabels << QString::number(r / group + 1);
    grid_->setVerticalHeaderLabels(rowLabels);
    TCanvasMetrics canvas = Canvas();
    QStringList headers;
    for (int c = 0; c < columns; ++c) {
        const TColumn& column = table_->VisibleColumn(c);
        QStringList lines;
        for (int j = 0; j < headerLines_; ++j)
            lines << QString::fromStdString(column.CaptionLine(j));
        headers << lines.join(QChar('\n'));
        grid_->setColumnWidth(c, ShownWidth(column, canvas));
    }
    grid_->setHorizontalHeaderLabels(headers);
    RefreshCells();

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

    int row = CurrentRow(), col = CurrentColumn();
    if (rows == 0 || columns == 0) {
        grid_->setCurrentIndex(QModelIndex());
    } else if (row >= rows || col >= columns) {
        grid_->setCurrentCell(std::min(row, rows - 1), std::min(col, columns - 1));
    }
    Layout();
}

void TTableForm::RefreshCells() {
    if (table_ == nullptr) return;
    for (int c = 0; c < grid_->columnCount(); ++c) {
        const TColumn& column = table_->VisibleColumn(c);
        for (int r = 0; r < grid_->rowCount(); ++r) {
            QString text = column.UsesEditors() ? QString()
                                                : QString::fromStdString(column.CellText(r));
            QTableWidgetItem* item = grid_->item(r, c);
            if (item == nullptr) {
                item = new QTableWidgetItem(text);
                item->setFlags(Qt::ItemIsEnabled);
                grid_->setItem(r, c, item);
            } else if (item->text() != text) {
                item->setText(text);
            }
        }
    }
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
            QRect cell = grid_->visualRect(grid_->model()->index(column.Editor(k)->Row(), c));
            if (cell.isEmpty() || cell.right() < 0 || cell.left() >= viewport.width()) {
                widget->hide();
                continue;
            }
            widget->setGeometry(cell.adjusted(0, 0, -1, -1));
            widget->show();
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
    const std::string text = editor_->text().toStdString();
    // Only a changed entry is stored: passing through a cell must neither mark
    // the table changed nor cut its value to the digits shown.
    if (text == column.CellText(row)) {
        refused_ = false;
        return true;
    }
    committing_ = true;
    try {
        table_->SetChanged(true);
        column.SetCellText(row, text);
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
    grid_->scrollTo(grid_->model()->index(row, column));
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
    if (QTableWidgetItem* item = grid_->item(row, col))
        item->setText(QString::fromStdString(changed.CellText(row)));
    if (row == CurrentRow() && col == CurrentColumn() && !committing_)
        editor_->setText(QString::fromStdString(changed.CellText(row)));
}

void TTableForm::TableChanged() {
    Rebuild();
}

// ---- window events ------------------------------------------------------------------

bool TTableForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        int row = CurrentRow(), col = CurrentColumn();
        switch (key->key()) {
        case Qt::Key_Up:
            MoveTo(row - 1, col);
            return true;
        case Qt::Key_Down:
            MoveTo(row + 1, col);
            return true;
        case Qt::Key_PageUp:
            MoveTo(std::max(row - std::max(view_.Rows, 1), 0), col);
            return true;
        case Qt::Key_PageDown:
            MoveTo(std::min(row + std::max(view_.Rows, 1), grid_->rowCount() - 1), col);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EnterMove();
            return true;
        case Qt::Key_Left:
            if (editor_->cursorPosition() == 0 && !editor_->hasSelectedText()) {
                for (int c = col - 1; c >= 0; --c)
                    if (!IsEditorColumn(c)) return MoveTo(row, c), true;
                return true;
            }
            break;
        case Qt::Key_Right:
            if (editor_->cursorPosition() == editor_->text().size() &&
                !editor_->hasSelectedText()) {
                for (int c = col + 1; c < grid_->columnCount(); ++c)
                    if (!IsEditorColumn(c)) return MoveTo(row, c), true;
                return true;
            }
            break;
        default:
            break;
        }
    }
    if (watched == editor_ && event->type() == QEvent::FocusOut) {
        auto* focus = static_cast<QFocusEvent*>(event);
        // Leaving the grid commits; a refused entry takes the focus back.
        // Editors over cells commit through EditorEntered themselves.
        QWidget* next = QApplication::focusWidget();
        bool toCellEditor = next != nullptr && next->parentWidget() == grid_->viewport();
        if (focus->reason() != Qt::ActiveWindowFocusReason &&
            focus->reason() != Qt::PopupFocusReason && !toCellEditor && !modal_)
            ValidateCell();
    }
    return QWidget::eventFilter(watched, event);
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

} // namespace quvex
