// Registers the data-entry dialogs with the main window's Data and Options
// menus.  Call once before the main window is used.
#pragma once

namespace quvex {

void RegisterDataDialogs();

// Soil layers, layer properties and CPT data.
void RegisterSoilDialogs();
// Computation methods, pile material and sections, title, control options,
// extra t-z depths.
void RegisterPileDialogs();

} // namespace quvex
