// TDlgInputMotion: the CPT data dialog.  It names a text file of field cone
// penetration data, says how to read it, and reads it three ways: cone
// resistance (into the project's cone data, MotionInput), or SPT blow counts
// or undrained shear strength converted from it (into a graph of the dialog's
// own, leaving the project's cone data as they were).  Each reading is shown
// in a plot window.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "DataDialog.hpp"
#include "PltData.hpp"
#include "SoilRules.hpp"
#include "sounding.hpp"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quvex {

class TDataEdit;
class TDlgSiteImport;
class TDlgSuggestLayers;

class TDlgInputMotion : public TDataDialog {
    Q_OBJECT
public:
    explicit TDlgInputMotion(TMainForm& main);
    ~TDlgInputMotion() override;

    QLineEdit* FileName() const { return fileName_; }
    QPushButton* BrowseButton() const { return browse_; }
    TDataEdit* DataLines() const { return dataLines_; }
    TDataEdit* HeaderLines() const { return headerLines_; }
    TDataEdit* Columns() const { return columns_; }
    TDataEdit* Ua() const { return ua_; }
    QPushButton* EditFileButton() const { return editFile_; }
    QPushButton* GraphButton(TCptReading reading) const;
    // The graph of the converted readings (SPT, Su).
    TGraphPlot& ConvertedPlot() { return *converted_; }

    // The file chosen by "Browse..." given the current name (empty: cancelled);
    // tests put their own answer here.
    std::function<QString(const QString& current)> AskFileName;

    // Reads the named file the given way and shows the graph; false when
    // nothing was read (the user has been told why).
    bool Read(TCptReading reading);

    // "Import AGS4 / GEF...": the AGS4 or GEF-CPT file to read (empty:
    // cancelled) and the sounding picker run on it (QDialog::Accepted to
    // import); tests put their own answers here.
    QPushButton* ImportButton() const { return importSite_; }
    std::function<QString()> AskSiteFile;
    std::function<int(TDlgSiteImport&)> RunSitePicker;
    // Reads the file, lets the user pick a sounding and qc or qt, and makes
    // its readings the project's cone data; false when nothing was imported.
    bool ImportSiteData();
    // The three-panel graph of the sounding picked (qc, fs, u2 against depth).
    TGraphPlot& SoundingPlot();

    // "Suggest layers from the sounding...", enabled once a sounding was
    // imported: the layers suggested from it, editable, in a dialog run by
    // RunSuggestLayers (tests put their own here); accepted, they replace
    // the project's soil layers, else nothing changes. False when nothing
    // was replaced.
    QPushButton* SuggestButton() const { return suggestLayers_; }
    std::function<int(TDlgSuggestLayers&)> RunSuggestLayers;
    bool SuggestLayers();

    // The project's cone data in words: where they come from (the sounding
    // and its file, a CPT text file or the CPT file beside the project), the
    // number of points and their depth range.  While the cone data are an
    // imported sounding the name box shows its file, the graphs show its
    // points and the reading settings of a text file are not offered.
    QLabel* ConeData() const { return coneData_; }
    // Which layers give a qc of their own, which the cone methods use there
    // instead of the points; empty and hidden when none does.
    QLabel* OwnQcNotice() const { return ownQc_; }
    // "Use the sounding for every layer": sets those layers' qc to 0 as one
    // change that Data > Undo takes back.
    QPushButton* UseSoundingButton() const { return useSounding_; }
    void UseSoundingForEveryLayer();

protected:
    void LoadControls() override;
    void StoreControls() override;

private:
    void NameEdited();
    void CountEdited(TDataEdit* box, int stored);
    bool EntriesValid();
    static int Count(TDataEdit* box, int fallback);
    void AddSiteImport(QBoxLayout& row);
    void AddSuggestLayers(QBoxLayout& row);
    void AddConeData(QBoxLayout& layout);
    // Fills the cone data text and the notice of layers with their own qc.
    void ShowConeData();
    // Whether the name box names the file of the imported sounding.
    bool ShowsSounding() const;
    // The reading settings are offered for a CPT text file only.
    void OfferReadingSettings(bool reload);

    QLineEdit* fileName_ = nullptr;
    QPushButton* browse_ = nullptr;
    TDataEdit* dataLines_ = nullptr;
    TDataEdit* headerLines_ = nullptr;
    TDataEdit* columns_ = nullptr;
    TDataEdit* ua_ = nullptr;
    QPushButton* editFile_ = nullptr;
    QPushButton* graphs_[3] = {};
    std::unique_ptr<TGraphPlot> converted_;
    QPushButton* importSite_ = nullptr;
    std::unique_ptr<TGraphPlot> soundingPlot_;
    QPushButton* suggestLayers_ = nullptr;
    QLabel* coneData_ = nullptr;
    QLabel* ownQc_ = nullptr;
    QPushButton* useSounding_ = nullptr;
    std::optional<sitedata::Sounding> imported_; // the sounding last imported
};

} // namespace quvex
