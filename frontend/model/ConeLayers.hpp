// What the CPT data dialog says of a project's cone data, without windows:
// where the points come from with their number and depth range, and the
// layers that give a cone resistance qc of their own, which the cone methods
// take there instead of the points.
#pragma once

#include <string>
#include <vector>

namespace quvex {

class TProject;

// "Sounding CPT07 of harbour.gef: 219 points from 0.50 to 22.00 m", or the
// points of a CPT text file or of the project's CPT file beside it; "None"
// when the project holds no cone data.
std::string ConeDataText(const TProject& project);

// The qc of one sand or clay layer at its top and bottom, as the project
// holds it (ksf or kPa).
struct TLayerQc {
    int Layer = 0; // 0-based row of the layer table
    int Type = 0;  // soil type, to recognise the layer again
    double Top = 0;
    double Bottom = 0;
};

// The layers with a qc of their own (greater than 0 at the top or bottom).
std::vector<TLayerQc> LayersWithOwnQc(const TProject& project);

// "Layers 2 (clay) and 4 (sand) give a cone resistance qc of their own; the
// cone methods use it there instead of the sounding."; empty for none.
std::string OwnQcNotice(const std::vector<TLayerQc>& layers, bool sounding);

// Sets the qc of each listed layer: to 0 (`zero`), so that the cone methods
// take the points, or back to the values listed where it is still 0.  A
// layer no longer there or of another soil type is left alone; the project
// is marked modified.
void SetLayerQc(TProject& project, const std::vector<TLayerQc>& layers, bool zero);

} // namespace quvex
