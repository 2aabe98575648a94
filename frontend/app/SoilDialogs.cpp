#include "Dialogs.hpp"

namespace quvex {

void RegisterSoilDialogs() {}

} // namespace quvex
