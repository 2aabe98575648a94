// Pictures of windows taken from the screen, for review: what the user sees,
// frames included.  A picture that cannot hold what it should (blank, or
// smaller than the window) is a failure; the outcome is said on the console
// (the picture's path on standard output, the reason on standard error).
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace quvex {

// Fewer than three colours.
bool IsBlankPicture(const QImage& picture);

// Grabs `area` of the primary screen into `path`.  False when it cannot be
// written, is smaller than `atLeast` or is blank.
bool GrabScreenArea(const QRect& area, const QSize& atLeast, const QString& path);

// The widget as shown: a window with its frame, a child by its own rectangle.
bool GrabWidget(QWidget& widget, const QString& path);

} // namespace quvex
