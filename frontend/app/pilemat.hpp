// TfrmMaterial, "Pile Material": the pile type, taper angle, open or closed
// end, elastic modulus and cross-section area.
#pragma once

#include <array>

#include "DataDialog.hpp"

class QLabel;
class QPushButton;
class QRadioButton;

namespace quvex {

class TDataEdit;

class TfrmMaterial : public TDataDialog {
    Q_OBJECT
public:
    explicit TfrmMaterial(TMainForm& main);

    // By pile type 1..7 (index 0 unused).
    QRadioButton* TypeButton(int type) const { return types_[type]; }
    QRadioButton* CircularShapeButton() const { return concreteCircular_; }
    QRadioButton* SquareShapeButton() const { return concreteSquare_; }
    QRadioButton* OpenEndButton() const { return openEnd_; }
    QRadioButton* ClosedEndButton() const { return closedEnd_; }
    TDataEdit* TaperEdit() const { return taper_; }
    TDataEdit* ModulusEdit() const { return modulus_; }
    // By area choice 0 calculate, 1 constant, 2 non-constant.
    QRadioButton* AreaChoice(int option) const { return area_[option]; }
    TDataEdit* ComputedAreaEdit() const { return computedArea_; }
    TDataEdit* ConstantAreaEdit() const { return constantArea_; }
    QPushButton* DataButton() const { return data_; }

    void UpdateControls();

    void SectionChanged() override { UpdateControls(); }

protected:
    void LoadControls() override;
    void StoreControls() override;

private:
    int PileType() const;
    int AreaOption() const;

    std::array<QRadioButton*, 8> types_{};
    QRadioButton* concreteCircular_ = nullptr;
    QRadioButton* concreteSquare_ = nullptr;
    QRadioButton* openEnd_ = nullptr;
    QRadioButton* closedEnd_ = nullptr;
    TDataEdit* taper_ = nullptr;
    QLabel* taperNote_ = nullptr;
    TDataEdit* modulus_ = nullptr;
    std::array<QRadioButton*, 3> area_{};
    TDataEdit* computedArea_ = nullptr;
    TDataEdit* constantArea_ = nullptr;
    QPushButton* data_ = nullptr;
};

} // namespace quvex
