// The elevation view's one painting routine: the soil layers, the depth
// scale and the pile laid out in a client rectangle and drawn.  The
// elevation window (on screen and printed) and the calculation package all
// draw through it.
#pragma once

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>

#include "DataUnit.hpp"
#include "PileSideModel.hpp"

class QFontMetrics;
class QPainter;

namespace quvex {

// The label of a soil type in the layer texts ("Sand", "Clay", "Silt").
QString SoilTypeLabel(int soilType);

// The view of the project laid out in `client` with the texts measured by `fm`.
TElevation LayOutProfile(const TProject& project, const QRect& client, const QFontMetrics& fm);

// Draws a laid-out view with lines `lineWidth` device pixels wide.
void PaintProfile(QPainter& painter, const TElevation& elevation, int lineWidth);

// The printed view inside `page` (device coordinates of `painter`) with
// half-inch margins, `font` for its texts; `dpi` is the device's resolution.
void PaintPrintedProfile(QPainter& painter, const QRectF& page, const TProject& project,
                         const QFont& font, double dpi);

} // namespace quvex
