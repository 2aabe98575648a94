// TfrmNCsection, "Noncircular Pile Properties": the perimeter, tip area and
// lengths of a noncircular pile.
#pragma once

#include <array>

#include "DataDialog.hpp"

namespace quvex {

class TDataEdit;
class TPileSketch;

class TfrmNCsection : public TDataDialog {
    Q_OBJECT
public:
    explicit TfrmNCsection(TMainForm& main);

    TDataEdit* StickupEdit() const { return entries_[0]; }
    TDataEdit* PerimeterEdit() const { return entries_[1]; }
    TDataEdit* TipAreaEdit() const { return entries_[2]; }
    TDataEdit* TotalLengthEdit() const { return entries_[3]; }
    TDataEdit* ZeroFrictionEdit() const { return entries_[4]; }
    TPileSketch* Sketch() const { return sketch_; }

protected:
    void LoadControls() override;
    void StoreControls() override;

private:
    std::array<TDataEdit*, 5> entries_{};
    TPileSketch* sketch_ = nullptr;
};

} // namespace quvex
