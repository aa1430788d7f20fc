/*
 * Turns the bytes of a batch list into a BatchTable. parseCsv splits the text, the first record
 * becomes the header, and each header field is mapped to a Column that is either the name column
 * or a template line. Data records are then matched field by field against those columns. CSV
 * errors found after the header are merged in by row number as error rows, so table.rows keeps
 * file order. A broken or empty header, or a bad column name, fills table.error and stops before
 * any row is read.
 */
#include "files/batch_rows.h"

#include "files/csv_rows.h"

#include <QCoreApplication>

#include <limits>
#include <optional>

namespace kalmor {

namespace {

// A column of 0 means no single column is at fault, so the message names only the row.
QString placeText(int row, int column)
{
    return column > 0 ? QCoreApplication::translate("kalmor::BatchRows", "row %1, column %2").arg(row).arg(column)
                      : QCoreApplication::translate("kalmor::BatchRows", "row %1").arg(row);
}

struct Column {
    std::optional<TemplateLine> line;  // none: the name column
};

} // namespace

BatchTable readBatchTable(QByteArrayView bytes, const QString& nameColumn)
{
    BatchTable table;
    const CsvParse parse = parseCsv(bytes);
    // Only the first CSV error is checked here: if it lies on row 1, the header itself is
    // unreadable, and that error becomes the table's error.
    const bool headerBroken = !parse.errors.empty() && parse.errors.front().row == 1;
    if (headerBroken) {
        const CsvError& e = parse.errors.front();
        table.error = QStringLiteral("%1: %2").arg(placeText(e.row, e.column), e.message);
        return table;
    }
    if (parse.records.empty()) {
        table.error =
            QCoreApplication::translate("kalmor::BatchRows", "the list is empty: its first row must name the lines");
        return table;
    }

    QStringList header;
    for (const QString& name : parse.records.front().fields)
        header.push_back(name.trimmed());
    std::vector<Column> columns;
    for (qsizetype c = 0; c < header.size(); ++c) {
        const QString& name = header[c];
        const int column = int(c) + 1;
        // indexOf returns the first position of a name, so a mismatch means an earlier column has
        // the same trimmed name; for example, the header "upper.1, upper.1" fails at column 2.
        if (header.indexOf(name) != c) {
            table.error = QCoreApplication::translate("kalmor::BatchRows", "%1: column \"%2\" is named twice")
                              .arg(placeText(1, column), name);
            return table;
        }
        // The header names are trimmed but nameColumn is not, so " name " matches a nameColumn of
        // "name".
        if (name == nameColumn) {
            columns.push_back({});
            continue;
        }
        const std::optional<TemplateLine> line = parseTemplateLine(name);
        if (!line) {
            table.error = QCoreApplication::translate("kalmor::BatchRows",
                                                      "%1: unknown column \"%2\" (lines are upper.N, lower.N, "
                                                      "centre.N; the name column is \"%3\")")
                              .arg(placeText(1, column), name, nameColumn);
            return table;
        }
        columns.push_back({line});
    }

    // The iterator walks parse.errors once and never goes back. takeErrorsBefore(row) turns each
    // error below row into a bad BatchRow with no name or lines. The merge keeps file order only
    // when parse.errors is sorted by row.
    auto error = parse.errors.begin();
    auto takeErrorsBefore = [&](int row) {
        for (; error != parse.errors.end() && error->row < row; ++error)
            table.rows.push_back({error->row, {}, {}, QStringLiteral("%1: %2").arg(placeText(error->row, error->column), error->message)});
    };
    // Starting at begin() + 1 skips the header; records was checked to be non-empty above.
    for (auto record = parse.records.begin() + 1; record != parse.records.end(); ++record) {
        takeErrorsBefore(record->row);
        BatchRow row;
        row.row = record->row;
        // A record with extra fields gets an error at the first extra column; for example, 4
        // fields under a 3-column header report column 4. A shorter record is read, and its
        // missing lines are left out.
        if (record->fields.size() > qsizetype(columns.size())) {
            row.error = QCoreApplication::translate("kalmor::BatchRows", "%1: %2 fields, the header names %3")
                            .arg(placeText(row.row, int(columns.size()) + 1))
                            .arg(record->fields.size())
                            .arg(columns.size());
            table.rows.push_back(std::move(row));
            continue;
        }
        for (qsizetype c = 0; c < record->fields.size(); ++c) {
            const Column& column = columns[std::size_t(c)];
            if (column.line)
                row.lines.push_back({*column.line, record->fields[c], int(c) + 1});
            else
                row.name = record->fields[c];
        }
        table.rows.push_back(std::move(row));
    }
    // Passing INT_MAX flushes every error still left after the last record.
    takeErrorsBefore(std::numeric_limits<int>::max());
    return table;
}

} // namespace kalmor
