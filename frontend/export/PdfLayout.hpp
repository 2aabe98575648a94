// Flow layout of the package's pages on a QPainter: headings kept with what
// follows them, tables broken across pages with their header repeated, text
// paragraphs, pictures, and the footer of every page.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

#include <quvex/project/printed_table.hpp>

class QPainter;
class QPdfWriter;

namespace quvex::package {

class TPdfFlow {
public:
    // `writer` receives new pages; `footer` is the left footer text;
    // `pageCount` the number printed as "of N" (0 leaves it out).
    TPdfFlow(QPdfWriter& writer, QPainter& painter, QString footer, int pageCount);

    void Title(const QString& text);
    // Label and value lines of the cover block.
    void Field(const QString& label, const QString& value);
    // A heading; it is drawn with the start of what follows it, on the same
    // page (a table's title, header and first rows; a picture; a paragraph).
    void Heading(const QString& text);
    void Table(const TTable& table);
    // Lines of text in a fixed-pitch font, kept together when they fit a page.
    void Paragraph(const QString& text);
    void Text(const QString& text);
    // A picture of `height` with its caption below.
    void Picture(const QString& caption, double height,
                 const std::function<void(QPainter&, const QRectF&, double)>& paint);
    void Space(double points);
    void NewPage();
    // Ends the last page (draws its footer); the page count.
    int Finish();

    double BodyWidth() const { return body_.width(); }
    double BodyHeight() const { return body_.height(); }
    double Remaining() const { return body_.bottom() - y_; }
    double Points(double pt) const; // device pixels of `pt` points

private:
    void Footer();
    void Ensure(double height);
    // Draws the pending headings where `firstBlock` fits after them.
    void Begin(double firstBlock);
    double HeadingHeight() const;

    QPdfWriter& writer_;
    QPainter& painter_;
    QString footer_;
    int pageCount_;
    int page_ = 1;
    QRectF body_;
    double y_ = 0;
    double dpi_ = 300;
    std::vector<QString> pending_;
    QFont text_, bold_, heading_, title_, mono_, small_;
};

} // namespace quvex::package
