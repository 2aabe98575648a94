// TDlgOptions, "Control Options": the computation increment, the print
// interval and the text editor.
#pragma once

#include <functional>

#include "DataDialog.hpp"

class QLineEdit;
class QPushButton;

namespace quvex {

class TDataEdit;

class TDlgOptions : public TDataDialog {
    Q_OBJECT
public:
    explicit TDlgOptions(TMainForm& main);

    TDataEdit* IncrementEdit() const { return increment_; }
    TDataEdit* PrintIntervalEdit() const { return interval_; }
    QLineEdit* EditorEdit() const { return editor_; }
    QPushButton* BrowseButton() const { return browse_; }

    // The program chosen in the browse dialog, starting at `current`; empty
    // when cancelled.  Tests put their own answer here.
    std::function<QString(const QString& current)> AskProgram;

protected:
    void LoadControls() override;
    void StoreControls() override;

private:
    TDataEdit* increment_ = nullptr;
    TDataEdit* interval_ = nullptr;
    QLineEdit* editor_ = nullptr;
    QPushButton* browse_ = nullptr;
};

} // namespace quvex
