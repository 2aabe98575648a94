// The printed elevation view: the soil layers with their depth ranges and
// the pile, drawn to one depth scale inside a page rectangle.  The elevation
// window's Print and the calculation package both draw through it.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include "DataUnit.hpp"

class QPainter;

namespace quvex {

// The label of a soil type in the layer texts ("Sand", "Clay", "Silt").
QString SoilTypeLabel(int soilType);

// Draws the profile inside `page` (device coordinates of `painter`) with
// `font`; `dpi` is the device's resolution, which sets the line width.
void PaintPrintedProfile(QPainter& painter, const QRectF& page, const TProject& project,
                         const QFont& font, double dpi);

} // namespace quvex
