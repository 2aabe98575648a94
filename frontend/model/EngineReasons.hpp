// The engine's reasons for refusing a data file, told in engineering words:
// "record 5: StickupLength 2 is longer than TotalLength 1" becomes "The
// stickup length, 2 ft, is longer than the total length, 1 ft."
#pragma once

#include <string>

namespace quvex {

// Each line of `reason` that names the engine's record fields is rewritten
// with the fields' names and units (`unitSystem` 1 English, 2 S.I.); other
// lines stay as they are.
std::string EngineReasonInWords(const std::string& reason, int unitSystem);

} // namespace quvex
