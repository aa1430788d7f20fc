#pragma once

// The list of a batch: a CSV text whose header names the lines each row
// fills ("upper.1", "centre.2", ...) and, optionally, a column naming each
// row's image.

#include "render/line_template.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace kalmor {

struct RowLine {
    TemplateLine line;
    QString text;
    int column = 0;  // 1-based, for messages
};

struct BatchRow {
    int row = 0;              // as parseCsv counts: the header is row 1
    QString name;             // the name column's text; empty when none
    std::vector<RowLine> lines;
    QString error;            // non-empty: the row is bad and makes no image
};

struct BatchTable {
    QString error;  // non-empty: the header is unusable and no row is read
    std::vector<BatchRow> rows;  // in the order of the file, bad ones too
};

// Reads the list. The header must name each column once: a line, or
// nameColumn. A row with more fields than the header is bad; a shorter one
// leaves its missing lines as the design has them. Errors name the row and,
// where one is at fault, the column.
BatchTable readBatchTable(QByteArrayView bytes, const QString& nameColumn);

} // namespace kalmor
