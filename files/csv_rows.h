#pragma once

// Comma-separated rows as RFC 4180 writes them, in UTF-8: fields separated by
// commas, records by CRLF or LF (a lone CR as well), a field in double quotes
// may hold commas, line breaks and quotes written twice. A byte order mark
// at the start is skipped; the last record may end without a line break.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmor {

struct CsvRecord {
    int row = 0;  // 1-based count of records, the first (a header) being 1
    QStringList fields;
};

struct CsvError {
    int row = 0;     // the record at fault
    int column = 0;  // the field at fault, 1-based
    QString message;
};

struct CsvParse {
    std::vector<CsvRecord> records;
    std::vector<CsvError> errors;  // empty when the whole text is well formed
};

// Reads every record. A text that breaks the format (bytes that are not
// UTF-8, a quote inside an unquoted field, text after a closing quote, a
// quoted field never closed) is an error at its record and field; the text
// after a broken record is read on from its next line break, so one typo
// costs one record. An empty text has no records.
CsvParse parseCsv(QByteArrayView bytes);

} // namespace kalmor
