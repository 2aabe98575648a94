#include "PdfPackage.hpp"

#include <QBuffer>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "PdfLayout.hpp"

namespace quvex::package {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

void Cover(TPdfFlow& flow, const TCover& c) {
    flow.Title(QStringLiteral("Calculation Package: Axial Capacity of a Driven Pile"));
    flow.Field(QStringLiteral("Title"), Q(c.Title));
    for (const auto& [label, value] : CoverFields(c)) flow.Field(Q(label), Q(value));
    flow.Space(10);
}

void Graphs(TPdfFlow& flow, const std::vector<TPagePicture>& graphs) {
    if (graphs.empty()) return;
    flow.NewPage();
    flow.Heading(QStringLiteral("5  Result graphs"));
    const double caption = flow.Points(30);
    const double height = (flow.BodyHeight() - flow.Points(40)) / 2 - caption;
    int figure = 1;
    for (const TPagePicture& g : graphs) {
        flow.Picture(QStringLiteral("Figure %1: %2").arg(figure++).arg(Q(g.Caption)), height, g.Paint);
    }
}

// The whole document; returns its page count.
int Render(TPdfFlow& flow, const TPackage& p, const TPdfPictures& pictures) {
    Cover(flow, p.Cover);
    flow.Heading(QStringLiteral("1  Inputs"));
    for (const TTable& t : p.Inputs) flow.Table(t);
    if (pictures.Elevation.Paint) {
        flow.NewPage();
        flow.Heading(QStringLiteral("2  Elevation view"));
        flow.Picture(Q(pictures.Elevation.Caption), flow.BodyHeight(), pictures.Elevation.Paint);
    }
    flow.NewPage();
    flow.Heading(QStringLiteral("3  Capacity by method"));
    for (const TMethodTable& m : p.Methods) flow.Table(m.Table);
    flow.Heading(QStringLiteral("4  Capacity at the pile tip"));
    flow.Table(p.Summary);
    if (!p.SummaryNote.empty()) flow.Text(Q(p.SummaryNote));
    Graphs(flow, pictures.Graphs);
    flow.NewPage();
    flow.Heading(QStringLiteral("6  Load transfer and settlement"));
    flow.Table(p.QwCurve);
    flow.Table(p.LoadSettlement);
    flow.Table(p.TzCurves);
    flow.Heading(QStringLiteral("7  Messages of the engine"));
    if (p.Messages.empty()) flow.Text(QStringLiteral("The engine wrote no messages."));
    for (const std::string& m : p.Messages) flow.Paragraph(Q(m));
    return flow.Finish();
}

void Setup(QPdfWriter& writer, const TPackage& p, TPaper paper) {
    writer.setResolution(300);
    writer.setTitle(Q(p.Cover.Title));
    writer.setCreator(Q(p.Cover.Program));
    writer.setPageLayout(QPageLayout(QPageSize(paper == TPaper::Letter ? QPageSize::Letter : QPageSize::A4),
                                     QPageLayout::Portrait, QMarginsF(18, 15, 15, 12),
                                     QPageLayout::Millimeter));
}

QString FooterText(const TCover& c) {
    return QStringLiteral("Job %1  \u2014  %2  \u2014  %3").arg(Q(c.Job), Q(c.DataFile), Q(c.Program));
}

} // namespace

std::string WritePdf(const TPackage& package, const TPdfPictures& pictures, TPaper paper,
                     QIODevice& device, const std::string& path) {
    // A first pass counts the pages for the footers' "of N".
    int pages = 0;
    {
        QBuffer scratch;
        scratch.open(QIODevice::WriteOnly);
        QPdfWriter writer(&scratch);
        Setup(writer, package, paper);
        QPainter painter;
        if (!painter.begin(&writer)) return path + ": the document could not be started";
        TPdfFlow flow(writer, painter, FooterText(package.Cover), 0);
        pages = Render(flow, package, pictures);
        painter.end();
    }
    QPdfWriter writer(&device);
    Setup(writer, package, paper);
    QPainter painter;
    if (!painter.begin(&writer)) return path + ": the document could not be started";
    TPdfFlow flow(writer, painter, FooterText(package.Cover), pages);
    Render(flow, package, pictures);
    if (!painter.end()) return path + ": the document could not be finished";
    return {};
}

} // namespace quvex::package
