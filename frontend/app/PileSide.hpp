// TDlgSideView: the soil layers and the pile drawn to scale as a side view,
// with a depth scale, the depth under the mouse as a read-out and a
// landscape print drawn by the same routine.
#pragma once

#include <QWidget>

#include <functional>

#include "PileSideModel.hpp"

class QFontMetrics;
class QPainter;
class QPushButton;
class QPagedPaintDevice;

namespace quvex {

class TDlgSideView : public QWidget {
    Q_OBJECT
public:
    explicit TDlgSideView(TProject& project, QWidget* parent = nullptr);

    // Lays the view out again from the project and repaints.
    void Refresh();
    // Draws the printed profile on one page of `device` (landscape).
    void PrintOn(QPagedPaintDevice& device);
    // Nothing to draw to scale (no layer below the ground): the hint shows.
    bool Failed() const { return layout_.Empty; }
    const TElevation& Layout() const { return layout_; }
    // The label of a soil type in the layer texts.
    static QString SoilLabel(int soilType);
    // Where the depth under the mouse goes (the main window's status bar);
    // without it, the window's caption.
    std::function<void(const QString&)> Readout;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Print();
    QRect Client() const;
    TElevation LayOut(const QRect& client, const QFontMetrics& fm) const;
    static void Paint(QPainter& painter, const TElevation& e, int lineWidth);

    TProject& project_;
    QPushButton* print_;
    TElevation layout_;
};

} // namespace quvex
