#include "SoilLayers.hpp"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <initializer_list>

#include <algorithm>
#include <cmath>

#include "DataEdit.hpp"
#include "Main.hpp"
#include "MessageService.hpp"
#include "SoilRules.hpp"
#include "TableClipboard.hpp"
#include "soils.hpp"

namespace quvex {

bool SiltAllowed(const TProgramData& data) {
    int selected = 0;
    for (int m = 1; m <= kMethodCount; ++m)
        if (data.MethodSelected[static_cast<std::size_t>(m)]) ++selected;
    return selected == 1 && data.MethodSelected[2];
}

namespace {

// Layer table columns of the five numbers, in grid order.
constexpr std::array<int, 5> kLayerColumns{1, 3, 4, 5, 6};

QString HeaderText(int column, int unitSystem) {
    const bool english = unitSystem == 1;
    switch (column) {
    case 0:
        return QStringLiteral("  Layer \n        ");
    case 1:
        return QStringLiteral(" Soil Type \n           ");
    case 2:
        return english ? QStringLiteral(" Depth at Bottom * \n of each layer (ft) ")
                       : QStringLiteral(" Depth at Bottom * \n of each layer (m) ");
    case 3:
    case 4: {
        const QString first =
            column == 3 ? QStringLiteral(" Max. Side Friction ** ") : QStringLiteral(" Max. End Bearing ** ");
        return first + (english ? QStringLiteral("\n         (psf)      ")
                                : QStringLiteral("\n         (kPa)      "));
    }
    case 5:
        return QStringLiteral(" Reduction/Resistance *** \n Factors on Side Friction ");
    default:
        return QStringLiteral(" Reduction/Resistance *** \n  Factors on End Bearing ");
    }
}

} // namespace

TDlgSoilLayers::TDlgSoilLayers(TMainForm& main) : TDataDialog(main) {
    setWindowTitle(tr("Soil Layers"));
    setObjectName(QStringLiteral("SoilLayers"));

    grid_ = new QTableWidget(0, kColumns, this);
    grid_->verticalHeader()->setVisible(false);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setFocusPolicy(Qt::NoFocus);
    // Wide enough for every header line in the font in use; the columns keep
    // the design's proportions.
    QFont headerFont = grid_->horizontalHeader()->font();
    headerFont.setPointSizeF(headerFont.pointSizeF() * 0.9);
    grid_->horizontalHeader()->setFont(headerFont);
    const QFontMetrics metrics(headerFont);
    double scale = 1.0;
    for (int units : {1, 2})
        for (int c = 0; c < kColumns; ++c)
            for (const QString& line : HeaderText(c, units).split('\n'))
                scale = std::max(scale, (metrics.horizontalAdvance(line) + 12.0) /
                                            kDesignWidths[static_cast<std::size_t>(c)]);
    grid_->setMinimumSize(static_cast<int>(std::ceil(kDesignGridWidth * scale)), kDesignGridHeight);
    grid_->installEventFilter(this);
    UpdateHeaders();

    auto* notes = new QVBoxLayout;
    notes->setSpacing(1);
    for (const char* text :
         {"Notes:", "* Bottom of last layer must be deeper than the pile tip plus two pile diameters.",
          "** If entries are left as zero, the program assumes no limits in Side/End Transfers.",
          "** Use a very small number (e.g. 0.001) for layers where load transfer should be ignored.",
          "*** Reduction factors can be specified for LRFD requirement or for other design "
          "considerations such as driving strength loss."}) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        notes->addWidget(label);
    }

    add_ = new QPushButton(tr("Add Layer"), this);
    insert_ = new QPushButton(tr("Insert Layer"), this);
    delete_ = new QPushButton(tr("Delete Layer"), this);
    confirm_ = new QCheckBox(tr("Confirm Deletion"), this);
    confirm_->setChecked(true);
    close_ = new QPushButton(tr("Close"), this);
    connect(add_, &QPushButton::clicked, this, &TDlgSoilLayers::AddClicked);
    connect(insert_, &QPushButton::clicked, this, &TDlgSoilLayers::InsertClicked);
    connect(delete_, &QPushButton::clicked, this, &TDlgSoilLayers::DeleteClicked);
    connect(close_, &QPushButton::clicked, this, [this] {
        if (QWidget* frame = parentWidget())
            frame->close();
        else
            close();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(insert_);
    buttons->addWidget(delete_);
    buttons->addSpacing(12);
    buttons->addWidget(confirm_);
    buttons->addStretch(1);
    buttons->addWidget(close_);

    // With a soil-type list or a button in the focus the keys still copy and paste.
    auto* copy = new QShortcut(QKeySequence::Copy, this, [this] { CopyLayers(true); });
    auto* paste = new QShortcut(QKeySequence::Paste, this, [this] { PasteLayers(); });
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    paste->setContext(Qt::WidgetWithChildrenShortcut);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(notes);
    layout->addLayout(buttons);
}

QSize TDlgSoilLayers::sizeHint() const {
    return {grid_->minimumWidth() + 24, 400};
}

QPushButton* TDlgSoilLayers::EditButton(int row) const {
    return row >= 0 && row < RowCount() ? rows_[static_cast<std::size_t>(row)].Edit : nullptr;
}

QComboBox* TDlgSoilLayers::SoilTypeBox(int row) const {
    return row >= 0 && row < RowCount() ? rows_[static_cast<std::size_t>(row)].Type : nullptr;
}

TDataEdit* TDlgSoilLayers::Entry(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < kFirstNumber || column >= kColumns) return nullptr;
    return rows_[static_cast<std::size_t>(row)].Numbers[static_cast<std::size_t>(column - kFirstNumber)];
}

int TDlgSoilLayers::RowOf(QObject* control) const {
    for (int r = 0; r < RowCount(); ++r) {
        const TRow& row = rows_[static_cast<std::size_t>(r)];
        if (control == row.Edit || control == row.Type) return r;
        for (TDataEdit* e : row.Numbers)
            if (control == e) return r;
    }
    return -1;
}

void TDlgSoilLayers::Edited() {
    if (!Loading()) Project().SetModified(true);
}

// ---- rows -----------------------------------------------------------------------

void TDlgSoilLayers::BuildRow(int r) {
    TRow row;
    row.Edit = new QPushButton;
    connect(row.Edit, &QPushButton::clicked, this, [this, b = row.Edit] { EditLayer(b); });
    grid_->setCellWidget(r, 0, row.Edit);

    row.Type = new QComboBox;
    connect(row.Type, &QComboBox::activated, this,
            [this, box = row.Type](int index) { TypeChosen(box, index); });
    grid_->setCellWidget(r, 1, row.Type);

    for (int k = 0; k < static_cast<int>(row.Numbers.size()); ++k) {
        auto* e = new TDataEdit;
        e->setFrame(false);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, &TDlgSoilLayers::Edited);
        connect(e, &TDataEdit::checked, this, [this, e](bool) {
            if (e != chosen_) return;
            if (const int at = RowOf(e); at >= 0) current_ = at;
        });
        row.Numbers[static_cast<std::size_t>(k)] = e;
        grid_->setCellWidget(r, kFirstNumber + k, e);
    }
    rows_.push_back(row);
}

void TDlgSoilLayers::FillTypeBox(int r) {
    QComboBox* box = rows_[static_cast<std::size_t>(r)].Type;
    const int type = Project().SoilType(r);
    const QSignalBlocker block(box);
    box->clear();
    box->addItems({tr("Sand"), tr("Clay")});
    // A silt layer keeps showing its type even where silt is not offered.
    if (siltOffered_ || type == stSilt) box->addItem(tr("Silt"));
    box->setCurrentIndex(type - 1);
}

// The grid gets one row per layer of D; controls are re-used, surplus ones released.
void TDlgSoilLayers::SyncRows() {
    TProject& project = Project();
    const int n = project.LayerCount();
    if (RowCount() > n) {
        grid_->setRowCount(n); // releases the surplus controls
        rows_.resize(static_cast<std::size_t>(n));
    }
    grid_->setRowCount(n);
    while (RowCount() < n)
        BuildRow(RowCount());
    const int units = project.Data().UnitSystem;
    for (int r = 0; r < n; ++r) {
        TRow& row = rows_[static_cast<std::size_t>(r)];
        row.Edit->setText(tr("Edit Layer ") + QString::number(r + 1));
        FillTypeBox(r);
        for (std::size_t k = 0; k < row.Numbers.size(); ++k) {
            TDataEdit* e = row.Numbers[k];
            const TLoadingGuard guard(*e);
            e->SetUnits(units);
            e->ShowNumber(project.D().Cell(kLayerColumns[k], r).AsFloat());
        }
    }
    UpdateButtons();
    ChainTabOrder();
}

// Tab goes along each layer's row, from the first layer down, then to the
// buttons below the grid: the order in which they are shown.
void TDlgSoilLayers::ChainTabOrder() {
    QWidget* previous = nullptr;
    auto next = [&previous](QWidget* w) {
        if (previous != nullptr) QWidget::setTabOrder(previous, w);
        previous = w;
    };
    for (const TRow& row : rows_) {
        next(row.Edit);
        next(row.Type);
        for (TDataEdit* e : row.Numbers) next(e);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{add_, insert_, delete_, confirm_, close_})
        next(w);
}

// Every entry holds a number (a refused one has already been reported).
bool TDlgSoilLayers::EntriesValid() const {
    for (const TRow& row : rows_)
        for (TDataEdit* e : row.Numbers) {
            try {
                const long double v = e->Number();
                if (!std::isfinite(v)) return false;
            } catch (...) {
                return false;
            }
        }
    return true;
}

bool TDlgSoilLayers::StoreRows() {
    TProject& project = Project();
    TGridTable& d = project.D();
    bool changed = d.RowCount() != RowCount();
    if (changed) d.SetRowCount(RowCount());
    for (int r = 0; r < RowCount(); ++r) {
        const TRow& row = rows_[static_cast<std::size_t>(r)];
        for (std::size_t k = 0; k < row.Numbers.size(); ++k) {
            try {
                const long double v = row.Numbers[k]->Number();
                TData& cell = d.Cell(kLayerColumns[k], r);
                if (cell.AsFloat() == v) continue;
                cell.SetFloat(v);
                changed = true;
            } catch (...) {
                // an entry being refused keeps what the layer held
            }
        }
    }
    return changed;
}

void TDlgSoilLayers::UpdateButtons() {
    const int n = RowCount();
    const bool canAdd = n < kMaxLayers;
    const bool canInsert = n < kMaxLayers && n >= 1;
    // The profile keeps at least one layer: a project without soil cannot be saved.
    const bool canDelete = n > 1;
    // A button about to be disabled hands its focus to Close, not to an entry
    // of the grid (whose row would become the current row).
    QWidget* focused = focusWidget();
    if ((focused == add_ && !canAdd) || (focused == insert_ && !canInsert) ||
        (focused == delete_ && !canDelete))
        close_->setFocus(Qt::OtherFocusReason);
    add_->setEnabled(canAdd);
    insert_->setEnabled(canInsert);
    delete_->setEnabled(canDelete);
}

void TDlgSoilLayers::UpdateHeaders() {
    const int units = Project().Data().UnitSystem;
    QStringList headers;
    for (int c = 0; c < kColumns; ++c)
        headers << HeaderText(c, units);
    grid_->setHorizontalHeaderLabels(headers);
}

// Column widths: the design widths scaled by the grid's width to its design width.
void TDlgSoilLayers::FitColumns() {
    const double scale = static_cast<double>(grid_->width()) / kDesignGridWidth;
    for (int c = 0; c < kColumns; ++c)
        grid_->setColumnWidth(
            c, static_cast<int>(std::lround(kDesignWidths[static_cast<std::size_t>(c)] * scale)));
}

bool TDlgSoilLayers::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::Resize) FitColumns();
    if (event->type() == QEvent::KeyPress && RowOf(watched) >= 0) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* entry = qobject_cast<QLineEdit*>(watched);
        if (key->matches(QKeySequence::Paste) && PasteLayers()) return true;
        if (key->matches(QKeySequence::Copy) && CopyLayers(false)) return true;
        const bool modifierOnly = key->key() == Qt::Key_Control || key->key() == Qt::Key_Shift ||
                                  key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta;
        const bool whole = entry != nullptr && entry->selectedText() == entry->text();
        if (!modifierOnly) allSelected_ = key->matches(QKeySequence::SelectAll) && whole;
        if (allSelected_ && !modifierOnly) return true;
    }
    // An entry the user moves into makes its row current, and so does leaving
    // it; one that the focus fell to (its own row removed) does not.
    if (event->type() == QEvent::FocusIn) allSelected_ = false; // a selection of every layer ends
    if (event->type() == QEvent::FocusIn)
        if (const int r = RowOf(watched); r >= 0) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool user = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                              reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
            if (user) current_ = r;
            chosen_ = user ? qobject_cast<TDataEdit*>(watched) : nullptr;
        }
    return TDataDialog::eventFilter(watched, event);
}

// ---- protocol ------------------------------------------------------------------

void TDlgSoilLayers::LoadControls() {
    SetSoilTableComments(Project());
    siltOffered_ = SiltAllowed(Project().Data());
    UpdateHeaders();
    SyncRows();
    current_ = 0;
}

void TDlgSoilLayers::StoreControls() {
    if (StoreRows()) Project().SetModified(true);
    current_ = 0;
}

// ---- commands -------------------------------------------------------------------

void TDlgSoilLayers::TypeChosen(QComboBox* box, int index) {
    const int r = RowOf(box);
    if (r < 0 || index < 0) return;
    current_ = r;
    ChangeSoilType(Project(), r, index + 1);
    Project().SetModified(true);
    SetSoilTableComments(Project());
}

void TDlgSoilLayers::EditLayer(QPushButton* button) {
    const int r = RowOf(button);
    if (r < 0 || !EntriesValid()) return;
    current_ = r;
    // Opening the modal dialog deactivates the list: it stores its entries.
    if (!Commit()) return;
    {
        TDlgSoils dialog(Project(), r, this);
        if (OnPropertyDialogShown)
            QMetaObject::invokeMethod(
                &dialog, [this, &dialog] { OnPropertyDialogShown(dialog); }, Qt::QueuedConnection);
        dialog.exec();
    }
    // Closing it re-places the controls of the list.
    Load();
}

void TDlgSoilLayers::AddClicked() {
    if (!EntriesValid() || !CanAddLayer(Project())) return;
    // The button holds the focus (an entry left counts as left now), so no
    // entry takes it when rows go or buttons are disabled.
    add_->setFocus(Qt::OtherFocusReason);
    StoreRows();
    current_ = AddLayer(Project());
    Project().SetModified(true);
    SyncRows();
    grid_->scrollToBottom();
}

void TDlgSoilLayers::InsertClicked() {
    if (!EntriesValid() || !CanAddLayer(Project()) || RowCount() == 0) return;
    // The button holds the focus (an entry left counts as left now), so no
    // entry takes it when rows go or buttons are disabled.
    insert_->setFocus(Qt::OtherFocusReason);
    StoreRows();
    InsertLayer(Project(), current_);
    Project().SetModified(true);
    SyncRows();
}

void TDlgSoilLayers::DeleteClicked() {
    if (!EntriesValid() || RowCount() <= 1) return;
    // The button holds the focus (an entry left counts as left now), so no
    // entry takes it when rows go or buttons are disabled.
    delete_->setFocus(Qt::OtherFocusReason);
    // A current row left beyond the last layer by a deletion stands for the last layer.
    const int r = std::min(current_, RowCount() - 1);
    if (confirm_->isChecked() &&
        Messages().YesNo("Do you want to delete soil layer in row " + std::to_string(r + 1)) !=
            TAnswer::Yes)
        return;
    StoreRows();
    DeleteLayer(Project(), r);
    Project().SetModified(true);
    SyncRows();
}

// ---- copying and pasting layers ------------------------------------------------------

bool TDlgSoilLayers::CopyLayers(bool always) {
    if (!always && !allSelected_) return false;
    if (!EntriesValid()) return true;
    StoreRows();
    const TGridTable& d = Project().D();
    const auto rows = CopyRows(d, 0, d.RowCount() - 1, 0, kColumns - 2);
    QGuiApplication::clipboard()->setText(QString::fromStdString(ClipText(rows)));
    return true;
}

bool TDlgSoilLayers::PasteLayers() {
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.contains(QChar('\t')) && !text.contains(QChar('\n')) && !text.contains(QChar('\r')))
        return false;
    if (!EntriesValid()) return true;
    // From the row and column of the control in the focus; a row as wide as
    // the grid fills whole layers.
    QWidget* focused = focusWidget();
    int row = RowOf(focused);
    if (row < 0) row = std::min(current_, RowCount() - 1);
    int column = 0;
    for (int k = 0; k < kColumns - kFirstNumber; ++k)
        if (focused != nullptr && focused == Entry(row, kFirstNumber + k)) column = k + 1;
    const TClipRows rows = ParseClipRows(text.toStdString());
    if (!rows.empty() && rows.front().size() == static_cast<std::size_t>(kColumns - 1)) column = 0;
    StoreRows();
    TProject& project = Project();
    const TPasteOutcome out =
        PasteRows(project.D(), std::max(row, 0), column, rows,
                  [&project](int layer, int type) { ChangeSoilType(project, layer, type); });
    if (out.Ok) {
        project.SetModified(true);
        SetSoilTableComments(project);
        SyncRows();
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
