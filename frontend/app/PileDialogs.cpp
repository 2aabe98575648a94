#include "Dialogs.hpp"

#include "Main.hpp"
#include "Options.hpp"
#include "TZPrint.hpp"
#include "Title.hpp"
#include "compmeth.hpp"
#include "cpilepro.hpp"
#include "nPilePro.hpp"
#include "pilemat.hpp"

namespace quvex {

void RegisterPileDialogs() {
    TMainForm::RegisterDialog(TDialogKind::Title,
                              [](TMainForm& main) { return new TdlgTitle(main); });
    TMainForm::RegisterDialog(TDialogKind::Methods,
                              [](TMainForm& main) { return new TfrmWaterDepth(main); });
    TMainForm::RegisterDialog(TDialogKind::Material,
                              [](TMainForm& main) { return new TfrmMaterial(main); });
    TMainForm::RegisterDialog(TDialogKind::CircularSection,
                              [](TMainForm& main) { return new TfrmShaftpeneta(main); });
    TMainForm::RegisterDialog(TDialogKind::NoncircularSection,
                              [](TMainForm& main) { return new TfrmNCsection(main); });
    TMainForm::RegisterDialog(TDialogKind::ControlOptions,
                              [](TMainForm& main) { return new TDlgOptions(main); });
    TMainForm::RegisterDialog(TDialogKind::ExtraTz,
                              [](TMainForm& main) { return new TDlgTZPrint(main); });
}

} // namespace quvex
