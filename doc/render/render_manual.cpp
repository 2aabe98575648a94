// Renders a manual written in Markdown to PDF and, when asked, to HTML.
//
//   render_manual MANUAL.md --title TITLE --pdf OUT.pdf [--html OUT.html]
//                 [--pictures FOLDER]
//
// Pictures are looked for beside the manual, then in FOLDER (where pictures
// drawn at build time are); one that is found nowhere fails the render.
// Lines "## ..." (outside code blocks) make the contents list put after the
// manual's first paragraph.  Each file is written completely or not at all.
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QImage>
#include <QPainter>
#include <QUrl>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

void Fail(const QString& text) {
    std::fprintf(stderr, "render_manual: %s\n", qPrintable(text));
}

// The Markdown with a contents list of its "## " headings inserted before
// the first of them.  Plain items: the PDF has no links to follow.
QString WithContents(const QString& markdown) {
    const QStringList lines = markdown.split(QChar('\n'));
    QStringList contents;
    int firstHeading = -1;
    bool inCode = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QStringLiteral("```"))) inCode = !inCode;
        if (inCode || !line.startsWith(QStringLiteral("## "))) continue;
        if (firstHeading < 0) firstHeading = i;
        const QString title = line.mid(3).trimmed();
        // "1. Installing" inside an item would start a numbered list.
        QString item = title;
        item.replace(QRegularExpression(QStringLiteral("^(\\d+)\\.")),
                     QStringLiteral("\\1\\."));
        contents << QStringLiteral("- ") + item;
    }
    if (firstHeading < 0) return markdown;
    QStringList out = lines.mid(0, firstHeading);
    out << QStringLiteral("**Contents**") << QString() << contents << QString();
    out << lines.mid(firstHeading);
    return out.join(QChar('\n'));
}

// The picture's file: beside the manual, else in the pictures folder.
QString PicturePath(const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path)) return path;
    }
    return QDir(folders.first()).filePath(name);
}

// A screenshot shown no wider than the text column (in the document's units,
// about 1/96 in), its pixels kept for paper.
constexpr double kWidestPicture = 600;

// SVG pictures are drawn at four times their size and shown at their own
// size, so they stay sharp on paper; PNG pictures are shown at most as wide
// as the text.  Returns false when a picture named by the manual cannot be
// drawn.
bool PreparePictures(QTextDocument& document, const QStringList& folders) {
    struct Picture {
        int Position;
        int Length;
        QTextImageFormat Format;
    };
    QList<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) continue;
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            pictures.append({fragment.position(), fragment.length(), image});
        }
    }
    bool ok = true;
    for (Picture& p : pictures) {
        const QString path = PicturePath(p.Format.name(), folders);
        if (!p.Format.name().endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
            const QImage picture(path);
            if (picture.isNull()) {
                Fail(QStringLiteral("cannot read the picture \"%1\"").arg(path));
                ok = false;
                continue;
            }
            document.addResource(QTextDocument::ImageResource, QUrl(p.Format.name()), picture);
            const double width = std::min<double>(picture.width(), kWidestPicture);
            p.Format.setWidth(width);
            p.Format.setHeight(width * picture.height() / picture.width());
            QTextCursor cursor(&document);
            cursor.setPosition(p.Position);
            cursor.setPosition(p.Position + p.Length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(p.Format);
            continue;
        }
        QSvgRenderer svg(path);
        if (!svg.isValid()) {
            Fail(QStringLiteral("cannot draw the picture \"%1\"").arg(path));
            ok = false;
            continue;
        }
        const QSize size = svg.defaultSize();
        QImage picture(size * 4, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        svg.render(&painter);
        painter.end();
        document.addResource(QTextDocument::ImageResource, QUrl(p.Format.name()), picture);
        p.Format.setWidth(size.width());
        p.Format.setHeight(size.height());
        QTextCursor cursor(&document);
        cursor.setPosition(p.Position);
        cursor.setPosition(p.Position + p.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(p.Format);
    }
    return ok;
}

bool WritePdf(QTextDocument& document, const QString& path, const QString& title) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Fail(QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    {
        QPdfWriter pdf(&file);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("QUVEX"));
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
        // The document's own print routine paginates, keeps a 2 cm margin and
        // numbers the pages at the bottom.
        document.print(&pdf);
    }
    if (!file.commit()) {
        Fail(QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool WriteHtml(QTextDocument& document, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Fail(QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    // A readable column in a browser; the rest is the document's own styling.
    QString html = document.toHtml();
    html.replace(QStringLiteral("</style>"),
                 QStringLiteral("body { max-width: 50em; margin: 1em auto; padding: 0 1em; }\n"
                                "</style>"));
    file.write(html.toUtf8());
    if (!file.commit()) {
        Fail(QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Rendering needs fonts but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders a Markdown manual to PDF and HTML."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("manual"), QStringLiteral("The Markdown file."));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"), QStringLiteral("PDF file to write."),
                                       QStringLiteral("file"));
    const QCommandLineOption htmlOption(QStringLiteral("html"),
                                        QStringLiteral("HTML file to write."),
                                        QStringLiteral("file"));
    const QCommandLineOption titleOption(QStringLiteral("title"),
                                         QStringLiteral("Document title."),
                                         QStringLiteral("text"));
    parser.addOption(pdfOption);
    parser.addOption(htmlOption);
    parser.addOption(titleOption);
    const QCommandLineOption picturesOption(QStringLiteral("pictures"),
                                            QStringLiteral("Folder of pictures drawn at build time."),
                                            QStringLiteral("folder"));
    parser.addOption(picturesOption);
    parser.process(app);
    if (parser.positionalArguments().size() != 1 ||
        (!parser.isSet(pdfOption) && !parser.isSet(htmlOption))) {
        Fail(QStringLiteral("usage: render_manual MANUAL.md [--title TEXT] --pdf OUT.pdf "
                            "[--html OUT.html]"));
        return 2;
    }
    const QString source = parser.positionalArguments().first();
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("cannot read \"%1\": %2").arg(source, in.errorString()));
        return 1;
    }
    const QString markdown = QString::fromUtf8(in.readAll());
    const QString title = parser.isSet(titleOption) ? parser.value(titleOption)
                                                    : QFileInfo(source).completeBaseName();

    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(source).absolutePath() + QChar('/')));
    document.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 11));
    document.setMarkdown(WithContents(markdown), QTextDocument::MarkdownDialectGitHub);
    document.setMetaInformation(QTextDocument::DocumentTitle, title); // after the text

    QStringList folders{QFileInfo(source).absolutePath()};
    if (parser.isSet(picturesOption)) folders << parser.value(picturesOption);
    bool ok = PreparePictures(document, folders);
    if (parser.isSet(pdfOption)) ok = WritePdf(document, parser.value(pdfOption), title) && ok;
    if (parser.isSet(htmlOption)) ok = WriteHtml(document, parser.value(htmlOption)) && ok;
    return ok ? 0 : 1;
}
