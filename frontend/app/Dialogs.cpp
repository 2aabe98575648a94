#include "Dialogs.hpp"

namespace quvex {

void RegisterDataDialogs() {
    RegisterSoilDialogs();
    RegisterPileDialogs();
}

} // namespace quvex
