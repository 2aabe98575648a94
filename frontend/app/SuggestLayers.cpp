#include "SuggestLayers.hpp"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "MessageService.hpp"
#include "SuggestedLayers.hpp"
#include "profile_table.hpp"
#include "site_file.hpp"

namespace quvex {
namespace {

using sitedata::kProfileColumns;

QString Unit(std::size_t c, int unitSystem) {
    return QString::fromLatin1(unitSystem == 1 ? kProfileColumns[c].englishUnit : kProfileColumns[c].siUnit);
}

// Columns the user may change: the soil type, the bottom and the fitted values.
bool Editable(std::size_t c) { return c == 0 || c == 2 || c >= 5; }

} // namespace

// ---- the table ------------------------------------------------------------------

TSuggestedLayersModel::TSuggestedLayersModel(std::vector<sitedata::SuggestedLayer>& layers, int unitSystem,
                                             QObject* parent)
    : QAbstractTableModel(parent), layers_(layers), unitSystem_(unitSystem) {}

int TSuggestedLayersModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(layers_.size());
}

int TSuggestedLayersModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(sitedata::kProfileColumnCount);
}

QVariant TSuggestedLayersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto c = static_cast<std::size_t>(index.column());
    const auto values = sitedata::profileValues(sitedata::inUnitSystem(layers_[static_cast<std::size_t>(index.row())], unitSystem_));
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (c == 0) return QString::fromLatin1(sitedata::soilTypeName(static_cast<int>(values[0])));
        if (c == 3) return static_cast<int>(values[3]);
        return role == Qt::EditRole ? QString::number(values[c], 'g', 10) : QString::number(values[c], 'f', 2);
    }
    if (role == Qt::TextAlignmentRole && c > 0) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TSuggestedLayersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return tr("Layer %1").arg(section + 1);
    if (section < 0 || section >= columnCount()) return {};
    const auto c = static_cast<std::size_t>(section);
    // "effective unit weight top (pcf)" as "effective unit weight" over "top (pcf)"
    QString caption = tr(kProfileColumns[c].caption);
    for (const QString& end : {QStringLiteral(" top"), QStringLiteral(" bottom")})
        if (caption.endsWith(end)) caption = caption.left(caption.size() - end.size()) + QChar('\n') + end.mid(1);
    const QString unit = Unit(c, unitSystem_);
    return unit.isEmpty() ? caption : caption + QStringLiteral(" (") + unit + QStringLiteral(")");
}

Qt::ItemFlags TSuggestedLayersModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    return Editable(static_cast<std::size_t>(index.column())) ? base | Qt::ItemIsEditable : base;
}

bool TSuggestedLayersModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const auto c = static_cast<std::size_t>(index.column());
    const auto row = static_cast<std::size_t>(index.row());
    const QString text = value.toString().trimmed();
    double number = 0;
    bool ok = false;
    if (c == 0) {
        for (int t = 1; t <= 3 && !ok; ++t)
            if (text.compare(QLatin1String(sitedata::soilTypeName(t)), Qt::CaseInsensitive) == 0) number = t, ok = true;
    } else {
        number = text.toDouble(&ok);
    }
    try {
        if (!ok) throw std::invalid_argument(c == 0 ? "the soil type is sand, clay or silt" : "not a number");
        editSuggestedLayer(layers_, row, c, number, unitSystem_);
    } catch (const std::invalid_argument& e) {
        emit EditRefused(tr("Layer %1, %2: %3").arg(row + 1).arg(tr(kProfileColumns[c].caption), QString::fromStdString(e.what())));
        return false;
    }
    const int last = std::min(rowCount() - 1, index.row() + 1);
    emit dataChanged(this->index(index.row(), 0), this->index(last, columnCount() - 1));
    return true;
}

void TSuggestedLayersModel::Reset() {
    beginResetModel();
    endResetModel();
}

// ---- the plot -------------------------------------------------------------------

TProfileBandsView::TProfileBandsView(const std::vector<sitedata::Interpreted>& readings,
                                     const std::vector<sitedata::SuggestedLayer>& layers, int unitSystem,
                                     QWidget* parent)
    : QWidget(parent), readings_(readings), layers_(layers), unitSystem_(unitSystem) {
    setMinimumSize(360, 360);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TProfileBandsView::paintEvent(QPaintEvent*) {
    if (readings_.empty() || layers_.empty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool english = unitSystem_ == 1;
    const double lengthFactor = english ? sitedata::kFeetPerMetre : 1.0;
    const double stressFactor = english ? sitedata::kPsfPerKpa / 1000.0 : 1.0; // ksf or kPa
    const double bottom = std::max(layers_.back().bottom, readings_.back().depth) * lengthFactor;
    const QString stress = english ? tr("ksf") : tr("kPa");
    struct Panel {
        QString title;
        std::function<double(const sitedata::Interpreted&)> value;
        double low, high;
    };
    double qcMax = 0, fsMax = 0;
    for (const auto& r : readings_) qcMax = std::max(qcMax, r.qc * stressFactor), fsMax = std::max(fsMax, r.fs * stressFactor);
    const Panel panels[3] = {
        {tr("qc, %1").arg(stress), [&](const sitedata::Interpreted& r) { return r.qc * stressFactor; }, 0, qcMax * 1.05 + 1e-9},
        {tr("fs, %1").arg(stress), [&](const sitedata::Interpreted& r) { return r.fs * stressFactor; }, 0, fsMax * 1.05 + 1e-9},
        {tr("Ic"), [](const sitedata::Interpreted& r) { return r.ic; }, 1.0, 4.0}};
    const int left = 48, top = 24, bottomMargin = 22, gap = 10;
    const int width = (this->width() - left - 2 * gap - 8) / 3;
    const int height = this->height() - top - bottomMargin;
    auto y = [&](double depth) { return top + height * depth / std::max(bottom, 1e-9); };
    const QColor colours[4] = {{}, {238, 210, 130}, {150, 185, 150}, {200, 170, 130}}; // sand, clay, silt
    for (int k = 0; k < 3; ++k) {
        const QRectF area(left + k * (width + gap), top, width, height);
        for (const auto& l : layers_) {
            const QRectF band(area.left(), y(l.top * lengthFactor), area.width(),
                              y(l.bottom * lengthFactor) - y(l.top * lengthFactor));
            p.fillRect(band, colours[l.soilType]);
            p.setPen(QPen(Qt::darkGray, 1));
            p.drawLine(QPointF(area.left(), band.bottom()), QPointF(area.right(), band.bottom()));
        }
        const Panel& panel = panels[k];
        auto x = [&](double v) { return area.left() + area.width() * (v - panel.low) / (panel.high - panel.low); };
        if (k == 2)
            for (double bound : {sitedata::kSandBelowIc, sitedata::kClayAboveIc}) {
                p.setPen(QPen(Qt::black, 1, Qt::DashLine));
                p.drawLine(QPointF(x(bound), area.top()), QPointF(x(bound), area.bottom()));
            }
        QPainterPath curve;
        for (std::size_t i = 0; i < readings_.size(); ++i) {
            const QPointF point(x(std::clamp(panel.value(readings_[i]), panel.low, panel.high)),
                                y(readings_[i].depth * lengthFactor));
            if (i == 0) curve.moveTo(point);
            else curve.lineTo(point);
        }
        p.setPen(QPen(QColor(20, 60, 160), 1.4));
        p.drawPath(curve);
        p.setPen(Qt::black);
        p.drawRect(area);
        p.drawText(QRectF(area.left(), 2, area.width(), top - 4), Qt::AlignCenter, panel.title);
    }
    int legend = left;
    for (int type : {1, 3, 2}) {
        p.fillRect(QRectF(legend, height + top + 2, 10, 10), colours[type]);
        p.drawText(QRectF(legend + 14, height + top, 60, 14), Qt::AlignLeft | Qt::AlignVCenter,
                   tr(sitedata::soilTypeName(type)));
        legend += 70;
    }
    const double step = bottom > 40 ? 10 : bottom > 15 ? 5 : bottom > 6 ? 2 : 1;
    for (double d = 0; d <= bottom + 1e-9; d += step)
        p.drawText(QRectF(0, y(d) - 8, left - 4, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(d));
    p.save();
    p.translate(10, top + height / 2.0);
    p.rotate(-90);
    p.drawText(QRectF(-60, -8, 120, 16), Qt::AlignCenter, english ? tr("Depth, ft") : tr("Depth, m"));
    p.restore();
}

// ---- the dialog -----------------------------------------------------------------

TDlgSuggestLayers::TDlgSuggestLayers(const sitedata::Sounding& sounding, int unitSystem, QWidget* parent)
    : QDialog(parent), sounding_(sounding), unitSystem_(unitSystem) {
    setWindowTitle(tr("Soil Layers Suggested from %1").arg(QString::fromStdString(sounding.name())));
    setObjectName(QStringLiteral("SuggestLayers"));
    const bool english = unitSystem == 1;
    const QString length = english ? tr(" ft") : tr(" m");
    auto box = [this](double low, double high, double value, const QString& suffix) {
        auto* b = new QDoubleSpinBox(this);
        b->setRange(low, high);
        b->setDecimals(2);
        b->setValue(value);
        b->setSuffix(suffix);
        return b;
    };
    nkt_ = box(1, 100, 15, QString());
    water_ = box(0, english ? 3280 : 1000, 0, length);
    least_ = box(0, english ? 328 : 100, english ? 1.5 : 0.5, length);
    suggest_ = new QPushButton(tr("Suggest &again"), this);
    auto* options = new QFormLayout;
    options->addRow(tr("Cone factor N&kt (Su = (qt - total stress) / Nkt)"), nkt_);
    options->addRow(tr("&Water level below ground level (or the seabed)"), water_);
    options->addRow(tr("&Least layer thickness"), least_);
    options->addRow(QString(), suggest_);

    note_ = new QLabel(this);
    note_->setWordWrap(true);
    if (!sounding.hasFs())
        note_->setText(tr("This sounding gives no sleeve friction fs: the friction ratio is taken as 1 % "
                          "and the soil classified by the cone resistance alone."));
    note_->setVisible(!note_->text().isEmpty());

    table_ = new QTableView(this);
    model_ = new TSuggestedLayersModel(layers_, unitSystem, table_);
    table_->setModel(model_);
    table_->horizontalHeader()->setDefaultSectionSize(84);
    table_->setMinimumWidth(560);
    plot_ = new TProfileBandsView(readings_, layers_, unitSystem, this);

    use_ = new QPushButton(tr("&Use these layers"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    use_->setDefault(true);
    auto* left = new QVBoxLayout;
    left->addLayout(options);
    left->addWidget(note_);
    left->addWidget(table_, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addWidget(plot_, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(tr("Using them replaces every soil layer of the project."), this), 1);
    buttons->addWidget(use_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(suggest_, &QPushButton::clicked, this, &TDlgSuggestLayers::Suggest);
    connect(model_, &TSuggestedLayersModel::EditRefused, this,
            [](const QString& why) { Messages().Information(why.toStdString()); });
    connect(model_, &QAbstractItemModel::dataChanged, plot_, qOverload<>(&QWidget::update));
    connect(use_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    Suggest();
    resize(1100, 620);
}

bool TDlgSuggestLayers::Suggest() {
    const double factor = unitSystem_ == 1 ? sitedata::kFeetPerMetre : 1.0;
    try {
        auto readings = sitedata::interpret(sounding_, {nkt_->value(), water_->value() / factor});
        auto layers = sitedata::suggestLayers(readings, least_->value() / factor);
        readings_ = std::move(readings);
        layers_ = std::move(layers);
    } catch (const std::invalid_argument& e) {
        use_->setEnabled(!layers_.empty()); // the layers suggested before, if any, stay
        Messages().Information(e.what());
        return false;
    }
    model_->Reset();
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    use_->setEnabled(!layers_.empty());
    plot_->update();
    return true;
}

} // namespace quvex
