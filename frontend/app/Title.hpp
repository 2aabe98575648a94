// TdlgTitle, "Project Title": the one-line project description, the
// designer's name and the job number.
#pragma once

#include "DataDialog.hpp"
#include "DataUnit.hpp"

class QLineEdit;

namespace quvex {

class TdlgTitle : public TDataDialog {
    Q_OBJECT
public:
    explicit TdlgTitle(TMainForm& main);

    QLineEdit* TitleEdit() const { return title_; }
    QLineEdit* DesignerEdit() const { return designer_; }
    QLineEdit* JobEdit() const { return job_; }

protected:
    void LoadControls() override;
    void StoreControls() override;
    // The title opens selected, ready to be typed over.
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* title_ = nullptr;
    QLineEdit* designer_ = nullptr;
    QLineEdit* job_ = nullptr;
};

} // namespace quvex
