/*
 * Lays an installation report out on A4 pages and draws it into a PDF held in memory. The report
 * is first flattened into a list of items in reading order; their heights are measured, each then
 * gets a page and an offset, and only after that is anything painted. Measuring and painting must
 * use the same fonts, column widths and writer, or the text would no longer fit the boxes computed
 * for it.
 */
#include "report/ReportPdf.h"

#include "base/AtomicFile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace quorda::report {
namespace {

constexpr int kDpi = 300;

struct Item {
    enum Kind { Title, Heading, Row, Signatures } kind;
    QString label;
    QString value;
    int page = 0;
    qreal y = 0;
    qreal height = 0;
};

QFont reportFont(qreal points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QByteArray renderReportPdf(const config::InstallationReport& report) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kDpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("QuordaRead"));

    const QFont titleFont = reportFont(17, true);
    const QFont headingFont = reportFont(11.5, true);
    const QFont bodyFont = reportFont(9.5);
    const QFont footFont = reportFont(8);
    // Sizes are in dots at kDpi and exclude the margins, so resolution, page size and margins must
    // be set before this. A4 less 18 mm on either side leaves 174 mm, about 2055 dots.
    const qreal width = writer.width();
    const qreal pageHeight = writer.height();
    const qreal footHeight = QFontMetricsF(footFont, &writer).height() * 2;
    const qreal labelWidth = width * 0.42;
    const qreal valueWidth = width - labelWidth - kDpi / 10.0;
    const qreal gap = kDpi / 25.0;

    QList<Item> items;
    items.append({Item::Title, report.title, {}});
    // With no sections this stays 0, and the title is then what the signatures are kept with.
    qsizetype lastHeading = 0;
    for (const config::ReportSection& section : report.sections) {
        lastHeading = items.size();
        items.append({Item::Heading, section.title, {}});
        for (const auto& [label, value] : section.rows)
            items.append({Item::Row, label, value});
    }
    items.append({Item::Signatures, uiText(TextId::ReportInstallerSignature, report.language),
                  uiText(TextId::ReportCustomerSignature, report.language)});

    // Measured against the writer, not the screen, so that heights come out in the same dots as
    // the page.
    const QFontMetricsF body(bodyFont, &writer);
    for (Item& item : items) {
        switch (item.kind) {
        case Item::Title:
            item.height = QFontMetricsF(titleFont, &writer).height() * 1.8;
            break;
        case Item::Heading:
            item.height = QFontMetricsF(headingFont, &writer).height() * 1.9;
            break;
        case Item::Row: {
            // The 1e6 height only leaves room for wrapping; the width decides the number of lines.
            // The taller column sets the row height, and body.height() keeps a row with two empty
            // texts one line high.
            const qreal left =
                body.boundingRect(QRectF(0, 0, labelWidth, 1e6), Qt::TextWordWrap, item.label)
                    .height();
            const qreal right =
                body.boundingRect(QRectF(0, 0, valueWidth, 1e6), Qt::TextWordWrap, item.value)
                    .height();
            item.height = std::max({left, right, body.height()}) + gap;
            break;
        }
        case Item::Signatures:
            item.height = body.height() * 6;
            break;
        }
    }

    // What stays together on a page: a heading with its first row, and the signatures with
    // the last section (with its last rows when the section is longer than a page), so that
    // neither a heading nor the signature lines stand alone.
    const qreal usable = pageHeight - footHeight;
    QList<bool> keepWithNext(items.size(), false);
    for (qsizetype i = 0; i + 1 < items.size(); ++i)
        keepWithNext[i] = items.at(i).kind == Item::Heading;
    qreal lastSection = 0;
    for (qsizetype i = lastHeading; i < items.size(); ++i)
        lastSection += items.at(i).height;
    constexpr int kRowsWithSignatures = 3;
    // With a title, one heading, ten rows and the signatures there are 13 items. If that section
    // is taller than a page, max(1, 13 - 1 - 3) gives 9, so rows 9 to 11 stay with the signatures
    // at 12.
    const qsizetype firstKept = lastSection <= usable
                                    ? lastHeading
                                    : std::max(lastHeading, items.size() - 1 - kRowsWithSignatures);
    for (qsizetype i = firstKept; i + 1 < items.size(); ++i)
        keepWithNext[i] = true;

    // Layout first, so that every page's foot can say how many pages there are.
    int page = 0;
    qreal y = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        // Adds up the chain of kept items that starts here. A heading 100 high with a first row of
        // 80 asks for 180, so both move to the next page when only 150 is left.
        qreal block = item.height;
        for (qsizetype j = i; keepWithNext.at(j) && j + 1 < items.size(); ++j)
            block += items.at(j + 1).height;
        // A block taller than a page cannot be kept whole; then the item alone must fit.
        const qreal needed = block <= usable ? block : item.height;
        // At the top of a page no break is made, since a new page would offer no more room and
        // would leave this one blank.
        if (y > 0 && y + needed > usable) {
            ++page;
            y = 0;
        }
        item.page = page;
        item.y = y;
        y += item.height;
    }
    const int pages = page + 1;

    QPainter painter(&writer);
    auto drawFoot = [&](int index) {
        painter.setFont(footFont);
        painter.setPen(Qt::darkGray);
        const QRectF foot(0, pageHeight - footHeight / 2, width, footHeight / 2);
        // Every page names the customer, as a loose page must still say whose it is.
        const QString left = report.customer.isEmpty()
                                 ? report.title
                                 : report.title + QStringLiteral(" — ") + report.customer;
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, left);
        painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter,
                         uiText(TextId::ReportPage, report.language).arg(index + 1).arg(pages));
        // The title and the signature lines set no pen of their own, so the foot has to hand it
        // back black.
        painter.setPen(Qt::black);
    };
    int current = 0;
    // The writer starts on its first page without newPage, and the loop below draws a foot only
    // when the page changes.
    drawFoot(0);
    for (const Item& item : items) {
        // Items are in page order and the layout moves on by at most one page per item, so a
        // single newPage is enough.
        if (item.page != current) {
            writer.newPage();
            current = item.page;
            drawFoot(current);
        }
        switch (item.kind) {
        case Item::Title:
            painter.setFont(titleFont);
            painter.drawText(QRectF(0, item.y, width, item.height), Qt::AlignLeft | Qt::AlignTop,
                             item.label);
            break;
        case Item::Heading: {
            painter.setFont(headingFont);
            const QRectF box(0, item.y + item.height * 0.25, width, item.height * 0.75);
            painter.setPen(QColor(0x1d, 0x3f, 0x7a));
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, item.label);
            painter.drawLine(QPointF(0, item.y + item.height - gap),
                             QPointF(width, item.y + item.height - gap));
            painter.setPen(Qt::black);
            break;
        }
        case Item::Row:
            painter.setFont(bodyFont);
            painter.setPen(Qt::darkGray);
            painter.drawText(QRectF(0, item.y, labelWidth, item.height),
                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, item.label);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(labelWidth + kDpi / 10.0, item.y, valueWidth, item.height),
                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, item.value);
            break;
        case Item::Signatures: {
            painter.setFont(bodyFont);
            // The item is six body lines high and the line sits 1.5 above its bottom, which leaves
            // 4.5 lines of space to sign in and puts the captions underneath.
            const qreal lineY = item.y + item.height - body.height() * 1.5;
            const qreal half = width / 2 - kDpi / 4.0;
            painter.drawLine(QPointF(0, lineY), QPointF(half, lineY));
            painter.drawLine(QPointF(width - half, lineY), QPointF(width, lineY));
            painter.drawText(QRectF(0, lineY + gap, half, body.height() * 1.4),
                             Qt::AlignLeft | Qt::AlignTop, item.label);
            painter.drawText(QRectF(width - half, lineY + gap, half, body.height() * 1.4),
                             Qt::AlignLeft | Qt::AlignTop, item.value);
            break;
        }
        }
    }
    // Ending the painter writes the closing part of the PDF; bytes returned before that would be
    // an incomplete document.
    painter.end();
    buffer.close();
    return bytes;
}

quorda::FileResult writeReportPdf(const QString& path, const config::InstallationReport& report) {
    return quorda::writeFileReplacing(path, renderReportPdf(report));
}

} // namespace quorda::report
