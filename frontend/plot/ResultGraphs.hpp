// The ten result graphs of a run, listed once: the command-line name, the
// Graphics menu caption, the window title and the axis captions with their
// units codes.  The main window's menu, the project's plot descriptions, the
// result loader and `quvex plot` all read this table.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quvex {

// The ten result graphs in the Graphics menu's order.
enum TGraph : int {
    grUnitSkin,
    grSkin,
    grTip,
    grTotal,
    grLoad,
    grCombined,
    grAxial,
    grTzCurves,
    grExtraTz,
    grQw,
    grCount
};

struct TGraphInfo {
    TGraph Graph;
    const char* Name;        // on the command line: "total-capacity"
    const char* MenuCaption; // with its access key: "Total &Capacity vs Depth"
    const char* Caption;     // window title, print job and picture title
    const char* XCaption;
    const char* XUnits; // units code (F1, L2, ...)
    const char* YCaption;
    const char* YUnits;
    bool XOnTop;     // depth graphs: x on top, depth growing downwards
    bool SoilColumn; // the soil layer column beside the depth axis, shown at first
};

// Every graph, in TGraph order.
const std::array<TGraphInfo, grCount>& ResultGraphs();
const TGraphInfo& GraphInfo(TGraph graph);
// By command-line name; none for an unknown name.
std::optional<TGraph> GraphByName(std::string_view name);

} // namespace quvex
