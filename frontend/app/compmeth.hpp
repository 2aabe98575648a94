// TfrmWaterDepth, "Computation Methods": the governing method that shapes the
// load-transfer curves, the methods whose capacities are computed, and the
// options that go with them.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QString>

#include "DataDialog.hpp"
#include "DataUnit.hpp"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quvex {

class TDataEdit;

class TfrmWaterDepth : public TDataDialog {
    Q_OBJECT
public:
    explicit TfrmWaterDepth(TMainForm& main);

    // Index 1..10 by method number (index 0 unused).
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
    QGroupBox* UnifiedOptions() const { return unified_; }
    QCheckBox* PlugRatioGivenBox() const { return plugRatioGiven_; }
    TDataEdit* PlugRatioEdit() const { return plugRatio_; }
    TDataEdit* FrictionAngleEdit() const { return frictionAngle_; }
    QRadioButton* AverageOverDButton() const { return averageD_; }
    QRadioButton* AverageOverDeqButton() const { return averageDeq_; }
    QLineEdit* SensitivityEdit() const { return sensitivity_; }

    // Applies the enabling rules and keeps the governing method selected.
    void UpdateControls();

protected:
    void LoadControls() override;
    void StoreControls() override;
    bool ControlsValid() override;

private:
    int Governing() const;
    QGroupBox* BuildUnifiedOptions(QWidget* parent);
    void StoreUnifiedOptions(TProgramData& p);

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
    QGroupBox* unified_ = nullptr;
    QCheckBox* plugRatioGiven_ = nullptr;
    TDataEdit* plugRatio_ = nullptr;
    TDataEdit* frictionAngle_ = nullptr;
    QRadioButton* averageD_ = nullptr;
    QRadioButton* averageDeq_ = nullptr;
    QLineEdit* sensitivity_ = nullptr;
};

// The clay sensitivity factors typed as one value, or one per layer, each
// 0.1 to 1, separated by blanks, commas or semicolons; none when the text
// does not give that.
std::optional<std::vector<double>> ParseSensitivityFactors(const QString& text, int layers);

} // namespace quvex
