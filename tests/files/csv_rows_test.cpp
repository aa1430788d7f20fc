/*
 * Tests parseCsv, which turns bytes into records, each with a 1-based row, plus errors placed by
 * row and column. They also test readBatchTable, which reads a header naming template lines and a
 * name column, then turns each later record into a BatchRow holding line texts with their columns,
 * a name, or an error. Each test runs a table of cases and compares records, row numbers and
 * message prefixes. A broken record costs only itself: reading goes on at the next line, and later
 * records keep their row numbers.
 */
#include "files/batch_rows.h"
#include "files/csv_rows.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

// One expected record: the row parseCsv should give it and its fields, compared member by member
// with CsvRecord.
struct Record {
    int row;
    QStringList fields;
};

// Decodes each literal as UTF-8, so cases holding Cyrillic text compare equal to the decoded
// fields.
QStringList list(std::initializer_list<const char*> fields)
{
    QStringList out;
    for (const char* f : fields)
        out.push_back(QString::fromUtf8(f));
    return out;
}

TEST(CsvRows, ReadsTheFormatsCornerCases)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        std::vector<Record> records;
    };
    const Case cases[] = {
        {"quoted comma", "a,b\n\"x, y\",z\n", {{1, list({"a", "b"})}, {2, list({"x, y", "z"})}}},
        {"doubled quotes", "a\n\"say \"\"hi\"\"\"\n", {{1, list({"a"})}, {2, list({"say \"hi\""})}}},
        {"line break inside a field", "a,b\n\"one\r\ntwo\",3\nc,d\n",
         {{1, list({"a", "b"})}, {2, list({"one\r\ntwo", "3"})}, {3, list({"c", "d"})}}},
        {"byte order mark", "\xEF\xBB\xBFupper.1\nАльфа\n", {{1, list({"upper.1"})}, {2, list({"Альфа"})}}},
        {"CRLF and no final break", "a,b\r\n1,2", {{1, list({"a", "b"})}, {2, list({"1", "2"})}}},
        {"lone CR", "a\r1\r", {{1, list({"a"})}, {2, list({"1"})}}},
        {"empty fields and a trailing comma", ",\n\"\",x,\n", {{1, list({"", ""})}, {2, list({"", "x", ""})}}},
        {"blank lines are no records", "a\n\n\r\nb\n\n", {{1, list({"a"})}, {2, list({"b"})}}},
        {"spaces are kept", " a , b \n", {{1, list({" a ", " b "})}}},
        {"empty file", "", {}},
        {"only a byte order mark", "\xEF\xBB\xBF", {}},
    };
    for (const Case& c : cases) {
        const CsvParse parse = parseCsv(c.bytes);
        EXPECT_TRUE(parse.errors.empty()) << c.what;
        // Asserted, not expected, so the loop below never indexes past the parsed records.
        ASSERT_EQ(parse.records.size(), c.records.size()) << c.what;
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(parse.records[i].row, c.records[i].row) << c.what;
            EXPECT_EQ(parse.records[i].fields, c.records[i].fields) << c.what;
        }
    }
}

TEST(CsvRows, ABrokenRecordIsPlacedAndTheNextLineReadOn)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        int row;
        int column;
        std::vector<int> goodRows;
    };
    // The column is the 1-based field where the fault sits, e.g. "x,\"y\"z" fails in field 2. In
    // the UTF-8 case row 3 is missing, yet the next record is still row 4. An unclosed quote
    // swallows the rest of the input, so "f,g" never becomes a record.
    const Case cases[] = {
        {"text after the closing quote", "a,b\nx,\"y\"z\nc,d\n", 2, 2, {1, 3}},
        {"quote inside an unquoted field", "a,b\nx,y\"z\nc,d\n", 2, 2, {1, 3}},
        {"not UTF-8", "a,b\n1,2\nx,\xC3\x28\nc,d\n", 3, 2, {1, 2, 4}},
        {"quote never closed", "a,b\nc,d\n\"open,e\nf,g\n", 3, 1, {1, 2}},
    };
    for (const Case& c : cases) {
        const CsvParse parse = parseCsv(c.bytes);
        // Exactly one error: a broken record must not spill into the lines after it.
        ASSERT_EQ(parse.errors.size(), 1u) << c.what;
        EXPECT_EQ(parse.errors[0].row, c.row) << c.what;
        EXPECT_EQ(parse.errors[0].column, c.column) << c.what;
        std::vector<int> rows;
        for (const CsvRecord& r : parse.records)
            rows.push_back(r.row);
        EXPECT_EQ(rows, c.goodRows) << c.what;
    }
}

TEST(BatchRows, TheHeaderNamesLinesAndTheNameColumnOnce)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* error;  // the start of the table's error, or null
    };
    // Header faults are table-wide, and their messages start with "row R, column C:". In the
    // twice-named case the second field is " upper.1", so its leading space does not make it a
    // different column. The NUL case passes length 25 so the literal is not cut at the NUL. There
    // "upper.1\0zzz", "upper.1\t2" and "upper.01" are each unknown rather than a second name for
    // upper.1.
    const Case cases[] = {
        {"lines and a name", "name,upper.1,centre.2\n", nullptr},
        {"unknown column", "upper.1,city\n", "row 1, column 2: unknown column \"city\""},
        {"a ring past the last", "upper.51\n", "row 1, column 1: unknown column"},
        {"a column named twice", "upper.1, upper.1\n", "row 1, column 2: column \"upper.1\" is named twice"},
        // Junk after a line's name makes no second name for that line.
        {"a NUL after a name", QByteArray("name,upper.1\0zzz,upper.1\n", 25), "row 1, column 2: unknown column"},
        {"a tab inside a name", "upper.1\t2\n", "row 1, column 1: unknown column"},
        {"a leading zero", "upper.1,upper.01\n", "row 1, column 2: unknown column"},
        {"empty file", "", "the list is empty"},
        {"broken header", "\"upper.1\n", "row 1, column 1: the quoted field is never closed"},
    };
    for (const Case& c : cases) {
        // The caller picks which header field is the name column; here it is "name".
        const BatchTable table = readBatchTable(c.bytes, QStringLiteral("name"));
        if (c.error)
            EXPECT_TRUE(table.error.startsWith(QString::fromUtf8(c.error))) << c.what << ": " << table.error.toStdString();
        else
            EXPECT_TRUE(table.error.isEmpty()) << c.what << ": " << table.error.toStdString();
    }
}

TEST(BatchRows, RowsGiveTheirLinesAndNameOrWhyTheyAreBad)
{
    const QByteArray list = "upper.1,file,centre.1\n"
                            "Альфа,a,\"12, 3\"\n"
                            "Бета\n"                       // short: centre.1 stays as designed
                            "Гамма,c,1,extra\n"            // more fields than the header
                            "Дельта,\"d\"x,4\n"            // broken
                            "Эпсилон,e,5\n";
    const BatchTable table = readBatchTable(list, QStringLiteral("file"));
    ASSERT_TRUE(table.error.isEmpty()) << table.error.toStdString();
    // Five rows for five data records: bad records still get a row carrying their error, so rows
    // stay in file order.
    ASSERT_EQ(table.rows.size(), 5u);

    const BatchRow& alpha = table.rows[0];
    EXPECT_EQ(alpha.row, 2);
    EXPECT_EQ(alpha.name, QStringLiteral("a"));
    ASSERT_EQ(alpha.lines.size(), 2u);
    EXPECT_EQ(alpha.lines[0].line, (TemplateLine {TemplateEditor::Upper, 1}));
    EXPECT_EQ(alpha.lines[0].text, QStringLiteral("Альфа"));
    EXPECT_EQ(alpha.lines[0].column, 1);
    EXPECT_EQ(alpha.lines[1].line, (TemplateLine {TemplateEditor::Centre, 1}));
    EXPECT_EQ(alpha.lines[1].text, QStringLiteral("12, 3"));
    EXPECT_EQ(alpha.lines[1].column, 3);

    const BatchRow& beta = table.rows[1];
    EXPECT_TRUE(beta.error.isEmpty());
    // With no "file" field the name is empty and that is not an error; only upper.1 yields a line.
    EXPECT_TRUE(beta.name.isEmpty());
    ASSERT_EQ(beta.lines.size(), 1u);

    EXPECT_TRUE(table.rows[2].error.startsWith(QStringLiteral("row 4, column 4: 4 fields, the header names 3")))
        << table.rows[2].error.toStdString();
    EXPECT_TRUE(table.rows[3].error.startsWith(QStringLiteral("row 5, column 2: text after the closing quote")))
        << table.rows[3].error.toStdString();
    // The broken record before it does not shift Эпсилон's row number.
    EXPECT_EQ(table.rows[4].row, 6);
    EXPECT_TRUE(table.rows[4].error.isEmpty());
}

} // namespace
} // namespace kalmor
