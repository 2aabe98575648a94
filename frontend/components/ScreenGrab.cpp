#include "ScreenGrab.hpp"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QWidget>

#include <cstdio>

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

namespace {

QString Grab(const QRect& area, const QSize& atLeast, const QString& path) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return QStringLiteral("no screen");
    const QImage picture =
        screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    if (!picture.save(path)) return QStringLiteral("cannot write %1").arg(path);
    if (picture.width() < atLeast.width() || picture.height() < atLeast.height())
        return QStringLiteral("%1: %2x%3 is smaller than the window %4x%5")
                  .arg(path)
                  .arg(picture.width())
                  .arg(picture.height())
                  .arg(atLeast.width())
                  .arg(atLeast.height());
    if (IsBlankPicture(picture)) return QStringLiteral("%1: the picture is blank").arg(path);
    return {};
}

} // namespace

bool GrabScreenArea(const QRect& area, const QSize& atLeast, const QString& path) {
    const QString why = Grab(area, atLeast, path);
    if (!why.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return false;
    }
    std::printf("%s: %dx%d\n", qPrintable(path), area.width(), area.height());
    return true;
}

bool GrabWidget(QWidget& widget, const QString& path) {
    const QRect area = widget.isWindow() ? widget.frameGeometry()
                                         : QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    return GrabScreenArea(area, widget.size(), path);
}

} // namespace quvex
