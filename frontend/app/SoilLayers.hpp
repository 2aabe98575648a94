// TDlgSoilLayers: the list of soil layers from the ground surface down, one
// row per layer of the project's layer table D, edited in place: the layer's
// "Edit Layer " button (opens the layer property dialog), its soil type, its
// bottom depth, the limits on side friction and end bearing and the two
// reduction factors; with Add, Insert and Delete Layer.  Ctrl+V pastes a
// spreadsheet's rows of layers (type, bottom, limits, factors) from the row
// and column of the control in the focus; Ctrl+A twice in an entry selects
// every layer, and Ctrl+C then copies them as tab-separated rows (from a
// soil-type list or an Edit Layer button Ctrl+C copies every layer).
#pragma once

#include <QPointer>

#include <array>
#include <functional>
#include <vector>

#include "DataDialog.hpp"
#include "DataUnit.hpp"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace quvex {

class TDataEdit;
class TDlgSoils;

class TDlgSoilLayers : public TDataDialog {
    Q_OBJECT
public:
    // Grid columns: button, soil type, then the five numbers.
    static constexpr int kColumns = 7;
    static constexpr int kFirstNumber = 2;
    static constexpr std::array<int, kColumns> kDesignWidths{131, 72, 94, 106, 106, 135, 135};
    static constexpr int kDesignGridWidth = 817;
    static constexpr int kDesignGridHeight = 186;

    explicit TDlgSoilLayers(TMainForm& main);

    QTableWidget* Grid() const { return grid_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* InsertButton() const { return insert_; }
    QPushButton* DeleteButton() const { return delete_; }
    QPushButton* CloseButton() const { return close_; }
    QCheckBox* ConfirmDeletion() const { return confirm_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    QPushButton* EditButton(int row) const;
    QComboBox* SoilTypeBox(int row) const;
    // Entry of grid column 2..6 in the row.
    TDataEdit* Entry(int row, int column) const;
    // The row Insert Layer and Delete Layer act on.
    int CurrentRow() const { return current_; }
    // Whether "Silt" is among the soil types offered.
    bool SiltOffered() const { return siltOffered_; }

    // Runs while the modal layer property dialog is open (tests drive it
    // from here); empty: nothing.
    std::function<void(TDlgSoils&)> OnPropertyDialogShown;

    QSize sizeHint() const override;

    // Ctrl+V: false when the clipboard holds a single value (an entry takes
    // it as typing).  Ctrl+C: false when the layers are not selected.
    bool PasteLayers();
    bool CopyLayers(bool always);

protected:
    void LoadControls() override;
    void StoreControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TRow {
        QPushButton* Edit = nullptr;
        QComboBox* Type = nullptr;
        std::array<TDataEdit*, kColumns - kFirstNumber> Numbers{};
    };

    void BuildRow(int row);
    void FillTypeBox(int row);
    void SyncRows();
    // Stores every row into the layer table; true when a value changed.
    bool StoreRows();
    bool EntriesValid() const;
    void UpdateButtons();
    void ChainTabOrder();
    void UpdateHeaders();
    void FitColumns();
    void TypeChosen(QComboBox* box, int index);
    void EditLayer(QPushButton* button);
    void AddClicked();
    void InsertClicked();
    void DeleteClicked();
    int RowOf(QObject* control) const;
    void Edited();

    QTableWidget* grid_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* close_ = nullptr;
    QCheckBox* confirm_ = nullptr;
    std::vector<TRow> rows_;
    int current_ = 0;
    QPointer<TDataEdit> chosen_; // the entry the user moved into last
    bool siltOffered_ = false;
    bool allSelected_ = false; // Ctrl+A twice: Ctrl+C copies every layer
};

// Silt is offered only while USACE is the one selected method.
bool SiltAllowed(const TProgramData& data);

} // namespace quvex
