#include "PlotPicture.hpp"

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "PlotTable.hpp"

namespace quvex::plot {
namespace {

constexpr int kScreenDpi = 96;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The sixteen colours of a 16-colour picture: the palette's distinct colours and white.
QList<QRgb> SixteenColours() {
    QList<QRgb> table;
    for (int k = 0; k < kPaletteSize; ++k) {
        const QRgb c = 0xFF000000u | PaletteColour(k);
        if (!table.contains(c)) table << c;
    }
    table << qRgb(255, 255, 255);
    return table;
}

QImage WithColours(const QImage& image, TPictureColors colours) {
    switch (colours) {
    case TPictureColors::BlackAndWhite:
        return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    case TPictureColors::Colors16:
        return image.convertToFormat(QImage::Format_Indexed8, SixteenColours(),
                                     Qt::ThresholdDither | Qt::ColorOnly);
    case TPictureColors::Colors256:
        return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    case TPictureColors::HighColor16:
        return image.convertToFormat(QImage::Format_RGB16);
    case TPictureColors::TrueColor24:
        return image.convertToFormat(QImage::Format_RGB888);
    }
    return image;
}

TWriteResult Failure(const std::string& path, const QString& why) {
    return {TWriteStatus::Failed, "File \"" + path + "\": " + why.toStdString()};
}

bool Commit(QSaveFile& file) {
    return file.commit();
}

} // namespace

TPictureFormat PictureFormatOf(const std::string& path) {
    const QString suffix = QFileInfo(Q(path)).suffix().toLower();
    if (suffix == QLatin1String("bmp")) return TPictureFormat::Bitmap;
    if (suffix == QLatin1String("png")) return TPictureFormat::Png;
    if (suffix == QLatin1String("svg")) return TPictureFormat::Svg;
    if (suffix == QLatin1String("pdf")) return TPictureFormat::Pdf;
    if (suffix == QLatin1String("csv")) return TPictureFormat::Csv;
    return TPictureFormat::Unknown;
}

int PictureDpi(long double ppi) {
    if (!(ppi > kScreenDpi)) return kScreenDpi;
    return static_cast<int>(std::min<long double>(std::round(ppi), 100000));
}

TPaintState PictureState(const TGraphPlot& plot, const std::array<TExtents, 3>& ext, int width,
                         int height, std::optional<TLegendAnchor> legend, int dpi) {
    TPaintState s;
    s.Plot = &plot;
    s.Dx = s.Dy = std::max(dpi, 1);
    s.Layout = LayoutFor(plot, TSurfaceKind::Picture, {0, 0, width, height}, s.Dx, s.Dy, ext[0]);
    s.Ext = ext;
    s.Output = true;
    s.PrintPatterns = false;
    s.Legend = legend;
    return s;
}

QImage PaintImage(const TGraphPlot& plot, const std::array<TExtents, 3>& ext, int width, int height,
                  std::optional<TLegendAnchor> legend, int dpi) {
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.setDotsPerMeterX(static_cast<int>(std::max(dpi, 1) / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(std::max(dpi, 1) / 0.0254));
    QPainter painter(&image);
    PaintPlot(painter, PictureState(plot, ext, width, height, legend, dpi));
    return image;
}

TWriteResult WritePicture(const TGraphPlot& plot, const std::array<TExtents, 3>& ext,
                          std::optional<TLegendAnchor> legend, const std::string& path,
                          const TPictureAttributes& a) {
    const TPictureFormat format = PictureFormatOf(path);
    if (format == TPictureFormat::Unknown)
        return Failure(path, QStringLiteral("the extension must be .bmp, .png, .svg, .pdf or .csv"));
    QSaveFile file(Q(path));
    if (format == TPictureFormat::Csv) {
        if (!file.open(QIODevice::WriteOnly)) return Failure(path, file.errorString());
        const std::string table = CurveTable(plot, ',');
        file.write(table.data(), static_cast<qint64>(table.size()));
        if (!Commit(file)) return Failure(path, file.errorString());
        return {};
    }
    const auto size = PictureSize(a.WidthIn, a.HeightIn, a.Ppi);
    if (!size) return {TWriteStatus::NoMemory, {}};
    const auto [w, h] = *size;
    const long double ppi = a.Ppi;
    if (format == TPictureFormat::Bitmap || format == TPictureFormat::Png) {
        QImage image = PaintImage(plot, ext, w, h, legend, PictureDpi(ppi));
        if (image.isNull()) return {TWriteStatus::NoMemory, {}};
        image = WithColours(image, a.Colors);
        if (image.isNull()) return {TWriteStatus::NoMemory, {}};
        const int dpm = static_cast<int>(std::min<long double>(ppi / 0.0254L, 2e9L));
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        if (!file.open(QIODevice::WriteOnly)) return Failure(path, file.errorString());
        if (!image.save(&file, format == TPictureFormat::Bitmap ? "BMP" : "PNG"))
            return Failure(path, QStringLiteral("the picture could not be written"));
        if (!Commit(file)) return Failure(path, file.errorString());
        return {};
    }
    if (!file.open(QIODevice::WriteOnly)) return Failure(path, file.errorString());
    const int resolution = static_cast<int>(std::max<long double>(1, std::round(ppi)));
    const TPaintState state = PictureState(plot, ext, w, h, legend, PictureDpi(ppi));
    if (format == TPictureFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(w, h));
        svg.setViewBox(QRect(0, 0, w, h));
        svg.setResolution(resolution);
        svg.setTitle(Q(plot.Caption));
        QPainter painter;
        if (!painter.begin(&svg)) return Failure(path, QStringLiteral("the drawing could not be started"));
        PaintPlot(painter, state);
        painter.end();
    } else {
        QPdfWriter pdf(&file);
        pdf.setResolution(resolution);
        pdf.setTitle(Q(plot.Caption));
        pdf.setCreator(QStringLiteral("QUVEX"));
        pdf.setPageLayout(QPageLayout(
            QPageSize(QSizeF(static_cast<double>(w) / resolution, static_cast<double>(h) / resolution),
                      QPageSize::Inch, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&pdf)) return Failure(path, QStringLiteral("the document could not be started"));
        PaintPlot(painter, state);
        painter.end();
    }
    if (!Commit(file)) return Failure(path, file.errorString());
    return {};
}

} // namespace quvex::plot
