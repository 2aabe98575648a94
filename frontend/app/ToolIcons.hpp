// Pictures of the tool bar's buttons that the desktop's icon theme does not
// offer: the report as a page of text, the soil layers as coloured bands and
// the elevation view as a pile driven through them.
#pragma once

#include <QIcon>

namespace quvex {

enum class TToolPicture { Report, Layers, Profile };

// The picture drawn at 16, 24 and 32 pixels.
QIcon ToolIcon(TToolPicture picture);

} // namespace quvex
