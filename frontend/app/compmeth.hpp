// TfrmWaterDepth, "Computation Methods": the governing method that shapes the
// load-transfer curves, the methods whose capacities are computed, and the
// options that go with them.
#pragma once

#include <array>

#include "DataDialog.hpp"
#include "DataUnit.hpp"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quvex {

class TDataEdit;

class TfrmWaterDepth : public TDataDialog {
    Q_OBJECT
public:
    explicit TfrmWaterDepth(TMainForm& main);

    // Index 1..9 by method number (index 0 unused).
    QRadioButton* GoverningButton(int method) const { return governing_[method]; }
    QCheckBox* MethodBox(int method) const { return selected_[method]; }
    QLabel* LsLabel(int method) const { return ls_[method]; }
    QTabWidget* Pages() const { return pages_; }
    QPushButton* SelectAllButton() const { return selectAll_; }
    QPushButton* ClearButton() const { return clear_; }
    QRadioButton* CriticalDepthChoice(int option) const { return critical_[option]; }
    TDataEdit* CriticalDepthEdit() const { return criticalDepth_; }
    QLabel* DensityNote() const { return densityNote_; }
    QRadioButton* DrainedButton() const { return drained_; }
    QRadioButton* UndrainedButton() const { return undrained_; }
    QRadioButton* UnfactoredButton() const { return unfactored_; }
    QRadioButton* ReducedButton() const { return reduced_; }
    QRadioButton* CompressionButton() const { return compression_; }
    QRadioButton* TensionButton() const { return tension_; }
    TDataEdit* TensionFactorEdit() const { return tensionFactor_; }

    // Applies the enabling rules and keeps the governing method selected.
    void UpdateControls();

protected:
    void LoadControls() override;
    void StoreControls() override;

private:
    int Governing() const;

    QTabWidget* pages_ = nullptr;
    std::array<QRadioButton*, kMethodCount + 1> governing_{};
    std::array<QCheckBox*, kMethodCount + 1> selected_{};
    std::array<QLabel*, kMethodCount + 1> ls_{};
    QPushButton* selectAll_ = nullptr;
    QPushButton* clear_ = nullptr;
    QRadioButton* unfactored_ = nullptr;
    QRadioButton* reduced_ = nullptr;
    std::array<QRadioButton*, 3> critical_{};
    TDataEdit* criticalDepth_ = nullptr;
    QLabel* densityNote_ = nullptr;
    QRadioButton* drained_ = nullptr;
    QRadioButton* undrained_ = nullptr;
    QRadioButton* compression_ = nullptr;
    QRadioButton* tension_ = nullptr;
    TDataEdit* tensionFactor_ = nullptr;
    QLabel* tensionNote_ = nullptr;
};

} // namespace quvex
