#include "CPTOptions.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "SoilLayers.hpp"

namespace quvex {

void RegisterSoilDialogs() {
    TMainForm::RegisterDialog(TDialogKind::SoilLayers,
                              [](TMainForm& main) { return new TDlgSoilLayers(main); });
    TMainForm::RegisterDialog(TDialogKind::Cpt,
                              [](TMainForm& main) { return new TDlgInputMotion(main); });
}

} // namespace quvex
