// TDlgSoils: the modal dialog of one layer's soil properties at its top and
// its bottom.  Of its three pages (sand, clay, silt) only the layer's own is
// shown; what it stores goes into the layer's property table.
#pragma once

#include <QDialog>

#include <array>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quvex {

class TDataEdit;
class TProject;

class TDlgSoils : public QDialog {
    Q_OBJECT
public:
    // `layer` is 0-based.
    TDlgSoils(TProject& project, int layer, QWidget* parent = nullptr);

    int Layer() const { return layer_; }
    int SoilType() const { return type_; }
    QTabWidget* Pages() const { return pages_; }
    QPushButton* CloseButton() const { return close_; }
    // The entry of a property-table column on the page of `type` (1 sand,
    // 2 clay, 3 silt) at the top (point 0) or bottom (point 1); nullptr when
    // the page has no entry for that column.
    TDataEdit* Entry(int type, int column, int point) const;
    QLabel* Label(int type, int column) const;
    // Sand and silt: the two ways of giving the friction angle.
    QRadioButton* AngleChoice(int type) const;
    QRadioButton* BlowCountChoice(int type) const;
    // The sand page's notes of section 3, top to bottom.
    std::array<QLabel*, 4> SandSectionLabels() const { return section3_; }

    // Checks the entry with the focus, then stores the page.  False (nothing
    // stored) when the entry was refused.
    bool Commit();

    void done(int result) override;

private:
    struct TField {
        int Type;
        int Column;
        QLabel* Label;
        std::array<TDataEdit*, 2> Points;
    };
    QWidget* BuildPage(int type);
    void AddField(int type, int column, const char* caption, const char* units,
                  QGridLayout* grid, int row);
    void Load();
    void Store();
    void UpdateChoice(int type);
    const TField* Field(int type, int column) const;

    TProject& project_;
    int layer_;
    int type_;
    bool choiceMade_ = false; // the user clicked angle or blow counts
    QTabWidget* pages_ = nullptr;
    QPushButton* close_ = nullptr;
    std::vector<TField> fields_;
    std::array<QRadioButton*, 4> angle_{};  // by type
    std::array<QRadioButton*, 4> blows_{};  // by type
    std::array<QLabel*, 4> section3_{};
};

} // namespace quvex
