// The drawing of the section dialogs: a pile through the ground line with its
// dimensions.  Clicking a dimension asks for its entry.
#pragma once

#include <QRectF>
#include <QWidget>

#include <vector>

namespace quvex {

class TPileSketch : public QWidget {
    Q_OBJECT
public:
    enum TDimension { dmPSL, dmOD, dmID, dmTL, dmESL, dmEID, dmZFL, dmCount };

    // `circular`: with diameters and the lower end section; otherwise the
    // perimeter view of a noncircular pile (PSL, TL, ZFL only).
    explicit TPileSketch(bool circular, QWidget* parent = nullptr);

    // Inner dimensions (ID, EID) drawn and clickable only for a steel pipe.
    void SetInnerShown(bool shown);
    bool InnerShown() const { return inner_; }
    // Where a dimension's text is drawn (for clicks); empty when not drawn.
    QRectF DimensionRect(TDimension dimension) const;

    QSize sizeHint() const override { return {200, 300}; }
    QSize minimumSizeHint() const override { return {170, 260}; }

signals:
    void dimensionClicked(int dimension);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct TMark {
        TDimension Dimension;
        QRectF Text;
    };
    std::vector<TMark> Layout() const;
    bool Shown(TDimension dimension) const;

    bool circular_;
    bool inner_ = true;
};

} // namespace quvex
