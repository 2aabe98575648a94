// TDlgSideView: the soil layers and the pile drawn to scale as a side view,
// with the depth under the mouse in the caption and a landscape print.
#pragma once

#include <QWidget>

#include <array>
#include <optional>

#include "PileSideModel.hpp"

class QPushButton;
class QPagedPaintDevice;

namespace quvex {

class TDlgSideView : public QWidget {
    Q_OBJECT
public:
    explicit TDlgSideView(TProject& project, QWidget* parent = nullptr);

    // Rebuilds the outline and frame from the project and repaints.
    void Refresh();
    // Draws the printed profile on one page of `device` (landscape).
    void PrintOn(QPagedPaintDevice& device);
    bool Failed() const { return !view_.has_value(); }
    std::optional<TWorldRect> View() const { return view_; }
    // The label of a soil type in the layer texts.
    static QString SoilLabel(int soilType);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Print();
    void UpdateWindow();
    QRect Client() const;
    double DeepestBottom() const;

    TProject& project_;
    QPushButton* print_;
    std::array<TWorldPoint, 4> outline_{};
    TWorldRect frame_;
    std::optional<TWorldRect> view_;
};

} // namespace quvex
