// "Suggest layers from the sounding..." of the CPT data dialog: the soil
// layers suggested from the imported sounding in a table the user may edit,
// beside a plot of qc, fs and Ic against depth with the layers as bands;
// "Use these layers" makes them the project's soil layers, Cancel changes
// nothing.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QWidget>

#include <vector>

#include "layering.hpp"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableView;

namespace quvex {

// The suggested layers (held in S.I.) shown and edited in a unit system,
// one row a layer, the columns of kProfileColumns.
class TSuggestedLayersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TSuggestedLayersModel(std::vector<sitedata::SuggestedLayer>& layers, int unitSystem, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void Reset();

signals:
    // An entry the layers cannot take, with the reason.
    void EditRefused(const QString& why);

private:
    std::vector<sitedata::SuggestedLayer>& layers_;
    int unitSystem_;
};

// qc, fs and Ic against depth in three panels, the layers as coloured bands
// (sand, silt, clay) and the Ic bounds of the soil types as dashed lines.
class TProfileBandsView : public QWidget {
    Q_OBJECT
public:
    TProfileBandsView(const std::vector<sitedata::Interpreted>& readings,
                      const std::vector<sitedata::SuggestedLayer>& layers, int unitSystem, QWidget* parent);
    QSize sizeHint() const override { return {420, 520}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const std::vector<sitedata::Interpreted>& readings_;
    const std::vector<sitedata::SuggestedLayer>& layers_;
    int unitSystem_;
};

class TDlgSuggestLayers : public QDialog {
    Q_OBJECT
public:
    TDlgSuggestLayers(const sitedata::Sounding& sounding, int unitSystem, QWidget* parent);

    QTableView* Table() const { return table_; }
    TProfileBandsView* Plot() const { return plot_; }
    QDoubleSpinBox* NktBox() const { return nkt_; }
    QDoubleSpinBox* WaterDepthBox() const { return water_; }
    QDoubleSpinBox* MinThicknessBox() const { return least_; }
    QPushButton* SuggestButton() const { return suggest_; }
    QPushButton* UseButton() const { return use_; }
    QPushButton* CancelButton() const { return cancel_; }
    QLabel* Note() const { return note_; }

    // The layers as shown, in S.I. units.
    const std::vector<sitedata::SuggestedLayer>& Layers() const { return layers_; }
    // Interprets the sounding with the boxes' values and suggests the layers
    // again, dropping the edits; false (the user told why) when it cannot.
    bool Suggest();

private:
    sitedata::Sounding sounding_;
    int unitSystem_;
    std::vector<sitedata::Interpreted> readings_;
    std::vector<sitedata::SuggestedLayer> layers_;
    QDoubleSpinBox* nkt_ = nullptr;
    QDoubleSpinBox* water_ = nullptr;
    QDoubleSpinBox* least_ = nullptr;
    QPushButton* suggest_ = nullptr;
    QLabel* note_ = nullptr;
    QTableView* table_ = nullptr;
    TSuggestedLayersModel* model_ = nullptr;
    TProfileBandsView* plot_ = nullptr;
    QPushButton* use_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace quvex
