// "Active Curves": chooses which curves take part in the legend and the
// drawing.  Works on the names and a flag per curve (" yes : " or " no  : ").
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace quvex {

inline const std::string kActiveFlag = " yes : ";
inline const std::string kInactiveFlag = " no  : ";

// One line of the list: flag, three blanks, name.
std::string ActiveLineText(const std::string& flag, const std::string& name);

class TfrmActiveLines : public QDialog {
    Q_OBJECT
public:
    // `flags` is changed in place as the user works; the caller applies it
    // only when the dialog closes with OK.
    TfrmActiveLines(const std::vector<std::string>& names, std::vector<std::string>& flags,
                    QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QListWidget* lbLines;
    QPushButton* ActivateDesactivateButton;
    QPushButton* ActivateButton;
    QPushButton* DesactivateButton;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Toggle(int row);
    void SetAll(const std::string& flag);
    void Rewrite(int row);
    void Arrange();

    const std::vector<std::string>& names_;
    std::vector<std::string>& flags_;
};

} // namespace quvex
