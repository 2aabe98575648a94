// "Legend": renames the curves of a plot.  Works on a list of names, one per
// curve; the plot window applies them when the dialog closes with OK.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quvex {

class TfrmLineNames : public QDialog {
    Q_OBJECT
public:
    // `names` is read when the dialog is made and written back when it closes.
    explicit TfrmLineNames(std::vector<std::string>& names, QWidget* parent = nullptr);

    QLabel* Label1;
    QListWidget* lbLines;
    QLabel* Label2;
    QLineEdit* edLine;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSelected();
    void CommitEdit();
    void Arrange();

    std::vector<std::string>& names_;
};

} // namespace quvex
