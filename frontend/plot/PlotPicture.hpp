// Pictures of a plot written to files: Windows bitmap, PNG, SVG and PDF, all
// painted by the plot's one painting routine at the chosen size, and the
// curves as comma-separated values.  Files are written completely or not at all.
#pragma once

#include <optional>
#include <string>

#include "PlotPaint.hpp"

class QImage;

namespace quvex::plot {

enum class TPictureColors { BlackAndWhite, Colors16, Colors256, HighColor16, TrueColor24 };

struct TPictureAttributes {
    long double WidthIn = 6.0;
    long double HeightIn = 4.0;
    long double Ppi = 300;
    TPictureColors Colors = TPictureColors::TrueColor24;
};

enum class TPictureFormat { Bitmap, Png, Svg, Pdf, Csv, Unknown };
// By the file name's extension (case-insensitive).
TPictureFormat PictureFormatOf(const std::string& path);

enum class TWriteStatus { Ok, NoMemory, Failed };
struct TWriteResult {
    TWriteStatus Status = TWriteStatus::Ok;
    std::string Error; // what went wrong, naming the file
};

// Resolution a picture is laid out at: its own pixels per inch, so that its
// text and lines keep their size in inches, but never below the screen's
// 96 (a small low-resolution picture is laid out as the window is).
int PictureDpi(long double ppi);

// Paint state of a saved picture of `size` pixels: the window's layout rules
// at `dpi`, legend and title block drawn in.
TPaintState PictureState(const TGraphPlot& plot, const std::array<TExtents, 3>& ext, int width,
                         int height, std::optional<TLegendAnchor> legend, int dpi = 96);

// The picture as an image of the given size (null when memory runs out).
QImage PaintImage(const TGraphPlot& plot, const std::array<TExtents, 3>& ext, int width, int height,
                  std::optional<TLegendAnchor> legend, int dpi = 96);

// Writes the picture (or the table of the visible curves for .csv) to `path`.
TWriteResult WritePicture(const TGraphPlot& plot, const std::array<TExtents, 3>& ext,
                          std::optional<TLegendAnchor> legend, const std::string& path,
                          const TPictureAttributes& attributes);

} // namespace quvex::plot
