#include "Dialogs.hpp"

namespace quvex {

void RegisterPileDialogs() {}

} // namespace quvex
