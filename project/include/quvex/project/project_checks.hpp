// What a project must hold to be written and to be run, beyond the ranges of
// single values (quvex/value_checks.hpp): the errors name the field as the
// Python module spells it ("layers[1].bottom", "pile.inside_diameter").
#pragma once

#include <cstddef>

#include <quvex/project/error.hpp>
#include <quvex/project/project.hpp>

namespace quvex::project {

// Layers present and in order below the surface, finite values, the inside
// diameter below the outside one, lists within the file's limits. A new
// project's pile without diameters and its one layer without a bottom pass.
Status checkProject(const Project& project);

// Cone depths go down the sounding; a depth may repeat (two readings at one
// depth), as the CPT file's reader allows.
Status cptDepthOrder(double above, double depth, std::size_t index);

// What an analysis needs beyond what it takes to be written: every value
// still to be given, named in one error.
Status checkComplete(const Project& project);

} // namespace quvex::project
