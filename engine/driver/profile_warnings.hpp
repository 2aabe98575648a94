// Warnings about the soil data that a run goes on with: a clay or silt layer
// left without undrained strength, and CPT points that end above the depth
// the cone methods reach. They change no value; they say what was assumed.
#pragma once

#include "unit_labels.hpp"

#include "../io/fixed_format.hpp"
#include "../io/input_data.hpp"
#include "../methods/profile.hpp"

namespace quvex {

// The depth the soil must reach: the embedded length plus two diameters.
double requiredSoilDepth(const io::InputData& data);

// Writes the warnings that apply, each once, for a profile whose stresses are
// computed. `required` is the depth the soil must reach: the pile tip plus
// two diameters.
void writeProfileWarnings(io::TextOut& out, const methods::Profile& profile,
                          const io::InputData& data, double required, const UnitLabels& labels);

} // namespace quvex
