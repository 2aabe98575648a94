// TfrmShaftpeneta, "Circular Pile Properties": the diameters and lengths of a
// circular pile, the lower end section and the plug condition.
#pragma once

#include <array>

#include "DataDialog.hpp"

class QGroupBox;
class QLabel;
class QRadioButton;

namespace quvex {

class TDataEdit;
class TPileSketch;

class TfrmShaftpeneta : public TDataDialog {
    Q_OBJECT
public:
    explicit TfrmShaftpeneta(TMainForm& main);

    TDataEdit* StickupEdit() const { return entries_[0]; }
    TDataEdit* OuterDiameterEdit() const { return entries_[1]; }
    TDataEdit* InnerDiameterEdit() const { return entries_[2]; }
    TDataEdit* TotalLengthEdit() const { return entries_[3]; }
    TDataEdit* EndSectionLengthEdit() const { return entries_[4]; }
    TDataEdit* EndSectionDiameterEdit() const { return entries_[5]; }
    TDataEdit* ZeroFrictionEdit() const { return entries_[6]; }
    QGroupBox* PlugGroup() const { return plugGroup_; }
    QRadioButton* PlugChoice(int condition) const { return plug_[condition]; }
    TPileSketch* Sketch() const { return sketch_; }

protected:
    void LoadControls() override;
    void StoreControls() override;

private:
    // The valid range of each entry, and the inside diameters below the outside one.
    void SetRanges();
    std::array<TDataEdit*, 7> entries_{};
    QLabel* note_ = nullptr;
    QGroupBox* plugGroup_ = nullptr;
    std::array<QRadioButton*, 3> plug_{};
    TPileSketch* sketch_ = nullptr;
};

} // namespace quvex
