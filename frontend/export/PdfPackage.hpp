// The calculation package as one PDF: a cover block, the inputs as tables,
// the elevation view, the capacity tables of every method and their summary
// at the pile tip, the result graphs two to a page, the t-z, Q-w and
// load-settlement tables and the engine's messages.  Every page has a footer
// with the job, the data file and the page number; a table continued on the
// next page repeats its header, and no heading stands alone at a page foot.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "PackageContent.hpp"

class QIODevice;
class QPainter;
class QRectF;

namespace quvex::package {

enum class TPaper { A4, Letter };

// A picture drawn into a rectangle of the page, with its caption below.
struct TPagePicture {
    std::string Caption;
    std::function<void(QPainter&, const QRectF&, double dpi)> Paint;
};

struct TPdfPictures {
    TPagePicture Elevation;            // after the inputs, on a page of its own
    std::vector<TPagePicture> Graphs;  // two to a page
};

// Writes the PDF to `device`; `path` names it in errors.  Returns an empty
// string on success, else why it failed.
std::string WritePdf(const TPackage& package, const TPdfPictures& pictures, TPaper paper,
                     QIODevice& device, const std::string& path);

} // namespace quvex::package
