#include "ScreenGrab.hpp"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QWidget>

namespace quvex {

bool IsBlankPicture(const QImage& picture) {
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) {
            colours.insert(picture.pixel(x, y));
            if (colours.size() > 2) return false;
        }
    return true;
}

bool GrabScreenArea(const QRect& area, const QSize& atLeast, const QString& path, QString& why) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        why = QStringLiteral("no screen");
        return false;
    }
    const QImage picture =
        screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    if (!picture.save(path)) {
        why = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    if (picture.width() < atLeast.width() || picture.height() < atLeast.height()) {
        why = QStringLiteral("%1: %2x%3 is smaller than the window %4x%5")
                  .arg(path)
                  .arg(picture.width())
                  .arg(picture.height())
                  .arg(atLeast.width())
                  .arg(atLeast.height());
        return false;
    }
    if (IsBlankPicture(picture)) {
        why = QStringLiteral("%1: the picture is blank").arg(path);
        return false;
    }
    return true;
}

bool GrabWidget(QWidget& widget, const QString& path, QString& why) {
    const QRect area = widget.isWindow() ? widget.frameGeometry()
                                         : QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    return GrabScreenArea(area, widget.size(), path, why);
}

} // namespace quvex
