/*
 * Builds a PDF byte by byte. pdfDocument writes the catalog, page tree, info and cut group as
 * objects 1 to 4, then each page as a page object followed by its content stream. PdfWriter
 * records every object's offset so that finish() can append the cross-reference table and the
 * trailer. contents() turns a page's ink and cuts into drawing operators, and stream() compresses
 * them.
 */
#include "files/pdf_document.h"

#include "files/vector_path_text.h"

#include <QDateTime>

namespace kalmor {

namespace {

constexpr double kPointsPerMm = 72 / 25.4;
// Page i is object 5 + 2i and its content stream is the next object, so two pages give objects 5,
// 6, 7 and 8.
constexpr int kCatalog = 1, kPageTree = 2, kInfo = 3, kCutGroup = 4, kFirstPage = 5;

// Numbered objects with their offsets, for the cross-reference table.
class PdfWriter {
public:
    PdfWriter() { pdf_ = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n"; }

    // Records where the object starts in the bytes so far; numbers may come in any order, and
    // slots not yet written stay 0.
    void object(int number, const QByteArray& body)
    {
        if (offsets_.size() <= size_t(number))
            offsets_.resize(size_t(number) + 1, 0);
        offsets_[size_t(number)] = pdf_.size();
        pdf_ += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }

    // The table lists every number from 0 up, with 0 as the free head entry and each offset padded
    // to ten digits; startxref points at the first byte of the table.
    QByteArray finish()
    {
        const qsizetype xref = pdf_.size();
        pdf_ += "xref\n0 " + QByteArray::number(qsizetype(offsets_.size())) + "\n0000000000 65535 f \n";
        for (size_t i = 1; i < offsets_.size(); ++i)
            pdf_ += QByteArray::number(offsets_[i]).rightJustified(10, '0') + " 00000 n \n";
        pdf_ += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets_.size())) + " /Root " +
                reference(kCatalog) + " /Info " + reference(kInfo) + " >>\nstartxref\n" +
                QByteArray::number(xref) + "\n%%EOF\n";
        return pdf_;
    }

    static QByteArray reference(int number) { return QByteArray::number(number) + " 0 R"; }

private:
    QByteArray pdf_;
    std::vector<qsizetype> offsets_;
};

QByteArray number(double value, int decimals = kMmDecimals)
{
    QByteArray text;
    appendNumber(text, value, decimals);
    return text;
}

// Channels are scaled to the range 0 to 1, so 255 becomes 1 and 0 stays 0.
QByteArray colourOperands(Colour c)
{
    return number(redOf(c) / 255.0) + ' ' + number(greenOf(c) / 255.0) + ' ' + number(blueOf(c) / 255.0);
}

// A text string any reader shows: UTF-16 with its byte order mark, in hex.
QByteArray textString(const QString& text)
{
    // Writes each UTF-16 unit as four hex digits, so "A" gives <FEFF0041>.
    QByteArray hex = "<FEFF";
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

QByteArray creationDate()
{
    bool given = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&given);
    // A missing, unparsable or negative value falls back to 0, the epoch's start, in UTC.
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(given && epoch >= 0 ? epoch : 0, Qt::UTC);
    return "(D:" + stamp.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() + "Z)";
}

// The page's drawing in millimetres from the top left, as the page is given.
QByteArray contents(const VectorPage& page)
{
    // The matrix scales millimetres to points and flips y about the page height: on a page 100 mm
    // high, the point (0, 0) lands at about 283.46 points, the top left.
    QByteArray c = "q " + number(kPointsPerMm, 9) + " 0 0 " + number(-kPointsPerMm, 9) + " 0 " +
                   number(page.sizeMm.height() * kPointsPerMm) + " cm\n";
    for (const PageShape& shape : page.ink) {
        c += colourOperands(shape.colour) + " rg\n";
        appendPath(c, shape.path, PathSyntax::Pdf);
        // Each shape keeps its own fill rule: even-odd paths are filled with f*, all others with
        // f.
        c += shape.path.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n";
    }
    if (!page.cuts.empty()) {
        // The cuts are stroked inside marked content tagged /cut, which the page's resources tie
        // to the optional content group.
        c += "/OC /cut BDC\n" + colourOperands(kCutColour) + " RG " + number(kCutLineWidthMm) + " w\n";
        for (const QPainterPath& cut : page.cuts) {
            appendPath(c, cut, PathSyntax::Pdf);
            c += "S\n";
        }
        c += "EMC\n";
    }
    return c + "Q\n";
}

QByteArray stream(const QByteArray& data)
{
    // qCompress puts the length in front of the zlib stream PDF expects.
    const QByteArray packed = qCompress(data, 6).mid(4);
    return "<< /Length " + QByteArray::number(packed.size()) + " /Filter /FlateDecode >>\nstream\n" + packed +
           "\nendstream";
}

} // namespace

QByteArray pdfDocument(const std::vector<VectorPage>& pages, const QString& title)
{
    bool cuts = false;
    for (const VectorPage& page : pages)
        cuts |= !page.cuts.empty();

    PdfWriter pdf;
    QByteArray catalog = "<< /Type /Catalog /Pages " + PdfWriter::reference(kPageTree);
    // Optional content is declared in the catalog only when some page has cuts, and the group is
    // switched on by default.
    if (cuts) {
        const QByteArray group = PdfWriter::reference(kCutGroup);
        catalog += " /OCProperties << /OCGs [" + group + "] /D << /Order [" + group + "] /ON [" + group + "] >> >>";
    }
    pdf.object(kCatalog, catalog + " >>");

    QByteArray kids;
    for (size_t i = 0; i < pages.size(); ++i)
        kids += (i ? " " : "") + PdfWriter::reference(kFirstPage + 2 * int(i));
    pdf.object(kPageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(qsizetype(pages.size())) + " >>");
    pdf.object(kInfo, "<< /Title " + textString(title) + " /Producer (Kalmor) /CreationDate " + creationDate() + " >>");
    // This object is written even when there are no cuts, so every object number stays fixed.
    pdf.object(kCutGroup, "<< /Type /OCG /Name (cut) >>");

    for (size_t i = 0; i < pages.size(); ++i) {
        const VectorPage& page = pages[i];
        const int pageObject = kFirstPage + 2 * int(i);
        QByteArray resources = "<< >>";
        // Only pages that have cuts map the name /cut, which their contents use, to the group.
        if (!page.cuts.empty())
            resources = "<< /Properties << /cut " + PdfWriter::reference(kCutGroup) + " >> >>";
        pdf.object(pageObject, "<< /Type /Page /Parent " + PdfWriter::reference(kPageTree) + " /MediaBox [0 0 " +
                                   number(page.sizeMm.width() * kPointsPerMm) + ' ' +
                                   number(page.sizeMm.height() * kPointsPerMm) + "] /Resources " + resources +
                                   " /Contents " + PdfWriter::reference(pageObject + 1) + " >>");
        pdf.object(pageObject + 1, stream(contents(page)));
    }
    return pdf.finish();
}

} // namespace kalmor
