// TStartPanel: what the work area shows before a project is open: how to
// begin (New project, Open...), the bundled examples, the recent files and
// where the manual is.  It only offers; the main window acts on the choice.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QListWidget;
class QPushButton;
class QLabel;

namespace quvex {

class TStartPanel : public QWidget {
    Q_OBJECT
public:
    // `examples` and `recent` are paths; `manual` the manual's path.
    TStartPanel(const QStringList& examples, const QStringList& recent, const QString& manual,
                QWidget* parent = nullptr);

    std::function<void()> OnNew;
    std::function<void()> OnOpen;
    std::function<void(const QString& path)> OnOpenFile;    // a recent file, opened in place
    std::function<void(const QString& path)> OnOpenExample; // a bundled example, as a copy

    QPushButton* NewButton() const { return new_; }
    QPushButton* OpenButton() const { return open_; }
    QListWidget* Examples() const { return examples_; }
    QListWidget* Recent() const { return recent_; }
    QLabel* ManualLine() const { return manual_; }

private:
    // Examples are listed by name and opened as copies.
    QListWidget* MakeList(const QStringList& paths, bool examples);
    QPushButton* new_;
    QPushButton* open_;
    QListWidget* examples_;
    QListWidget* recent_;
    QLabel* manual_;
};

} // namespace quvex
