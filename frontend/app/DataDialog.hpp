// The protocol every data-entry dialog follows: a child window of the main
// window that exists at most once, loads its controls from the project when
// it becomes active and stores them when it stops being active or closes.
// A numeric entry that holds an invalid value keeps the dialog active and
// nothing is stored.
#pragma once

#include <QWidget>

class QAction;
class QKeyEvent;

namespace quvex {

class TMainForm;
class TProject;

class TDataDialog : public QWidget {
    Q_OBJECT
public:
    explicit TDataDialog(TMainForm& main);

    TMainForm& Main() const { return main_; }
    TProject& Project() const;

    // Loads every control from the project; entry boxes store what they are
    // given as it comes meanwhile.
    void Load();
    // Checks the entry box with the focus and the dialog's own rules, then
    // stores every control into the project.  False (nothing stored) when an
    // entry was refused.
    bool Commit();
    bool Loading() const { return loading_; }

protected:
public:
    // The pile's section changed while another window is being edited;
    // windows that show values computed from it refresh them.
    virtual void SectionChanged() {}

protected:
    virtual void LoadControls() = 0;
    virtual void StoreControls() = 0;
    // Entries that cannot be checked one box at a time; a dialog that refuses
    // one says why and puts the focus on it.
    virtual bool ControlsValid() { return true; }
    // Marks the project modified whenever the user edits one of the
    // dialog's controls (text typed, an item picked, a box checked).
    void WatchEdits();
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window as its close box does (storing first).
    void keyPressEvent(QKeyEvent* event) override;
    // Alt+letter of a main menu title opens that menu, never a box of the
    // dialog with the same access key.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* MenuOfKey(const QKeyEvent& key) const;
    TMainForm& main_;
    bool loading_ = false;
};

} // namespace quvex
