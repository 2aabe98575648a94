// TDlgTZPrint, "Option of Printing t-z Curves": whether t-z curves are also
// printed at depths of the user's, and the table of those depths.
#pragma once

#include "DataDialog.hpp"

class QCheckBox;
class QPushButton;

namespace quvex {

class TDlgTZPrint : public TDataDialog {
    Q_OBJECT
public:
    explicit TDlgTZPrint(TMainForm& main);

    QCheckBox* PrintBox() const { return print_; }
    QPushButton* EditDepthsButton() const { return edit_; }

protected:
    void LoadControls() override;
    void StoreControls() override;

private:
    QCheckBox* print_ = nullptr;
    QPushButton* edit_ = nullptr;
};

} // namespace quvex
