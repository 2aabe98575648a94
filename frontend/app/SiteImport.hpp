// The sounding picker of "Import AGS4 / GEF...": the soundings of an AGS4 or
// GEF-CPT file in a list (location, test, depth range, readings, what it
// gives), the choice of qc or the corrected qt, and a button that shows the
// chosen sounding's qc, fs and u2 against depth in a three-panel graph.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>

#include <vector>

#include "site_file.hpp"

class QPushButton;
class QRadioButton;
class QTableView;

namespace quvex {

class TGraphPlot;

class TSoundingListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TSoundingListModel(const std::vector<sitedata::Sounding>& soundings, int unitSystem, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<sitedata::Sounding>& soundings_;
    int unitSystem_;
};

class TDlgSiteImport : public QDialog {
    Q_OBJECT
public:
    // `plot` is the graph "Graphs..." fills and shows.
    TDlgSiteImport(const QString& fileName, std::vector<sitedata::Sounding> soundings, int unitSystem,
                   TGraphPlot& plot, QWidget* parent);

    QTableView* List() const { return list_; }
    QRadioButton* QcButton() const { return qc_; }
    QRadioButton* QtButton() const { return qt_; }
    QPushButton* GraphsButton() const { return graphs_; }
    QPushButton* ImportButton() const { return import_; }
    QPushButton* CancelButton() const { return cancel_; }

    // The sounding selected in the list, nullptr when none.
    const sitedata::Sounding* Chosen() const;
    sitedata::Resistance Use() const;

private:
    void SelectionChanged();
    void ShowGraphs();

    std::vector<sitedata::Sounding> soundings_;
    int unitSystem_;
    TGraphPlot& plot_;
    QTableView* list_ = nullptr;
    QRadioButton* qc_ = nullptr;
    QRadioButton* qt_ = nullptr;
    QPushButton* graphs_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace quvex
