/*
 * Splits CSV bytes into records with one forward cursor, at_, collecting both records and errors
 * in parse_. read skips blank line breaks and hands every other line to readRecord. readRecord
 * gathers quoted or plain fields, decodes each one as UTF-8, and either appends the record or,
 * through fail, logs an error and skips to the next line break. row_ grows once per attempted
 * record, so records and errors share one numbering and blank lines take no number.
 */
#include "files/csv_rows.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace kalmor {

namespace {

class CsvReader {
public:
    // Skips a UTF-8 byte order mark at the very start.
    explicit CsvReader(QByteArrayView bytes) : bytes_(bytes)
    {
        if (bytes_.startsWith("\xEF\xBB\xBF"))
            at_ = 3;
    }

    CsvParse read()
    {
        while (at_ < bytes_.size()) {
            if (atLineBreak()) {  // a blank line holds no record
                skipLineBreak();
                continue;
            }
            readRecord();
        }
        // The result is moved out, so each reader gives one parse.
        return std::move(parse_);
    }

private:
    // Requires at_ < bytes_.size().
    bool atLineBreak() const { return bytes_[at_] == '\n' || bytes_[at_] == '\r'; }

    // CRLF is consumed as one break; a lone CR or a lone LF is consumed as one break too.
    void skipLineBreak()
    {
        if (bytes_[at_] == '\r' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '\n')
            ++at_;
        ++at_;
    }

    // Leaves at_ on the line break, which read's loop then skips. Fields already gathered for this
    // record are dropped.
    void fail(int column, const QString& message)
    {
        parse_.errors.push_back({row_, column, message});
        // Read on from the next line break.
        while (at_ < bytes_.size() && !atLineBreak())
            ++at_;
    }

    // One field's bytes as text; false when they are not UTF-8.
    bool addField(QStringList& fields, QByteArrayView raw)
    {
        // A fresh stateless decoder for each field keeps a bad byte in one field from affecting
        // the next.
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decode(raw);
        if (decode.hasError())
            return false;
        fields.push_back(std::move(text));
        return true;
    }

    void readRecord()
    {
        // The number is taken before parsing, so a record that fails still uses up its row.
        ++row_;
        QStringList fields;
        for (;;) {
            const int column = int(fields.size()) + 1;
            QByteArray raw;
            if (bytes_[at_] == '"') {
                ++at_;
                for (;;) {
                    // At end of input there is nothing left to skip, so the error is logged
                    // directly and the record is dropped.
                    if (at_ >= bytes_.size()) {
                        parse_.errors.push_back(
                            {row_, column, QCoreApplication::translate("kalmor::CsvRows", "the quoted field is never closed")});
                        return;
                    }
                    const char c = bytes_[at_++];
                    if (c != '"') {
                        raw += c;
                    } else if (at_ < bytes_.size() && bytes_[at_] == '"') {
                        raw += '"';
                        ++at_;
                    } else {
                        break;
                    }
                }
                // After the closing quote only a comma, a line break or the end may follow.
                if (at_ < bytes_.size() && bytes_[at_] != ',' && !atLineBreak())
                    return fail(column, QCoreApplication::translate("kalmor::CsvRows", "text after the closing quote"));
            } else {
                while (at_ < bytes_.size() && bytes_[at_] != ',' && !atLineBreak()) {
                    if (bytes_[at_] == '"')
                        return fail(column, QCoreApplication::translate("kalmor::CsvRows",
                                                                        "a quote inside a field that does not start with one"));
                    raw += bytes_[at_++];
                }
            }
            if (!addField(fields, raw))
                return fail(column, QCoreApplication::translate("kalmor::CsvRows", "the field is not UTF-8"));
            if (at_ < bytes_.size() && bytes_[at_] == ',') {
                ++at_;
                // For example, the line a, gives the two fields "a" and "".
                if (at_ >= bytes_.size() || atLineBreak()) {
                    fields.push_back(QString());  // a comma ends the record: one empty field more
                    break;
                }
                continue;
            }
            break;
        }
        // Consumes the break that ended the record; a last record without one ends at the end of
        // the bytes.
        if (at_ < bytes_.size())
            skipLineBreak();
        parse_.records.push_back({row_, std::move(fields)});
    }

    QByteArrayView bytes_;
    qsizetype at_ = 0;
    int row_ = 0;
    CsvParse parse_;
};

} // namespace

CsvParse parseCsv(QByteArrayView bytes)
{
    return CsvReader(bytes).read();
}

} // namespace kalmor
