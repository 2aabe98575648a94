// TDataCombo: a numeric entry box with named choices.  Each choice Items[i]
// stands for the number whose text is Values[i]; a number may also be typed.
#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>

#include "NumberEntry.hpp"

#include <QLabel>

namespace quvex {

class TDataCombo : public QComboBox, public TNumberEntry {
    Q_OBJECT
public:
    explicit TDataCombo(QWidget* parent = nullptr);

    QLabel* EditLabel() const { return label_; }
    void SetEditLabel(QLabel* label);
    const QStringList& Values() const { return values_; }
    void SetValues(const QStringList& values) { values_ = values; }

    bool ValidateEntry();

    std::string EntryText() const override;
    void SetEntryText(const std::string& text) override;
    void LabelChanged() override;
    std::string NumberText() override;

signals:
    void exited();
    void checked(bool passed);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLabel> label_;
    QStringList values_;
    bool checking_ = false;
};

} // namespace quvex
