/*
 * Tests that readDesignFile refuses damaged design files with a message and leaves the document
 * unchanged. Each case takes the bytes encodeDesign writes for richDocument and damages them: it
 * cuts them, overwrites a 32-bit field, or changes one byte. It then reads them over the start-up
 * document through refusedFromFile, which also checks that document afterwards. Offsets are
 * counted from the file start or from t, where the fixed tail begins.
 */
#include "design_file_fixtures.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

using namespace kalmor::testing;

// Every broken file gives a message and leaves the document exactly as it was.
class DesignFileBadInput : public ::testing::Test {
protected:
    // Each test runs with the C locale as default, and TearDown puts the system locale back so
    // later tests see it.
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        // good is the reference encoding every case damages; t is where its fixed tail starts.
        good = encodeDesign(richDocument(), nullptr);
        t = tailOf(good);
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Reads bytes from a file over the start-up document; returns the message.
    QString failure(const QByteArray& bytes)
    {
        const QString error = refusedFromFile(bytes, startupDocument(), "broken.k80");
        EXPECT_TRUE(error.startsWith("Файл «broken.k80» повреждён: ")) << error.toStdString();
        return error;
    }

    QByteArray good;
    qsizetype t = 0;
};

TEST_F(DesignFileBadInput, TruncatedFilesNameWhereTheyEnd)
{
    // The first picture block starts at 260, and its first four bytes are its length, which the
    // length tests below overwrite.
    const qsizetype firstPicture = 4 + 8 * 32;
    const struct {
        qsizetype length;
        const char* where;
    } cases[] = {
        {0, "отрезках контура"},
        {3, "отрезках контура"},
        {100, "отрезках контура"},
        {firstPicture + 2, "центральном рисунке 1"},
        {firstPicture + 100, "центральном рисунке 1"},
        {t - 200, "текст"},
        {t - 1, "тексте поля «Допуск»"},
        {t, "флажках элементов управления"},
        {t + 60, "значениях элементов управления"},
        {t + 1000, "стилях строк"},
        {t + 3900, "параметрах печати"},
        {t + 4200, "параметрах центральных рисунков"},
        {t + 4323, "параметрах рамки из рисунков"},
    };
    // Cuts at 0, 3 and 100 all end in the outline segments. A cut at t leaves the body whole but
    // no tail, so reading fails at the first tail field. Larger offsets reach later parts of the
    // tail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const QString error = failure(good.left(c.length));
        EXPECT_TRUE(error.contains("неожиданный конец файла")) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.where))) << error.toStdString();
    }
}

TEST_F(DesignFileBadInput, CountsAndLengthsOutsideTheirLimits)
{
    QByteArray hugeCount = good;
    putInt32(hugeCount, 0, 0x7FFFFFFF);
    EXPECT_TRUE(failure(hugeCount).contains("число отрезков контура 2147483647"));

    QByteArray negativeCount = good;
    putInt32(negativeCount, 0, -1);
    EXPECT_TRUE(failure(negativeCount).contains("число отрезков контура"));

    const qsizetype firstPicture = 4 + 8 * 32;
    QByteArray pastTheEnd = good;
    // A length equal to the whole file size cannot fit after its own position, so this reports end
    // of file rather than a bad length.
    putInt32(pastTheEnd, firstPicture, std::int32_t(good.size()));
    EXPECT_TRUE(failure(pastTheEnd).contains("неожиданный конец файла в центральном рисунке 1"));

    // Too large, negative and INT_MIN lengths are refused as lengths themselves, before any read
    // past the end is tried.
    for (std::int32_t length : {15'000'001, -5, std::int32_t(0x80000000)}) {
        QByteArray tooLong = good;
        putInt32(tooLong, firstPicture, length);
        EXPECT_TRUE(failure(tooLong).contains("длина блока в центральном рисунке 1")) << length;
    }
}

TEST_F(DesignFileBadInput, StoredStateOutsideWhatTheDesignCanHold)
{
    const struct {
        qsizetype offset;
        std::int32_t value;
        const char* message;
    } cases[] = {
        {3951, 0, "размер формы в мм 0"},
        {3951, 201, "размер формы в мм 201"},
        {3899, 51, "номер показанной строки 51"},
        {3899, 0x100, "номер показанной строки 0"},  // only the low byte counts
        {3955, 6, "номер показанного центрального рисунка 6"},
        {3903, 6, "вид формы 6"},
    };
    for (const auto& c : cases) {
        QByteArray bytes = good;
        putInt32(bytes, t + c.offset, c.value);
        const QString error = failure(bytes);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }

    // With form kind 2 set, the corner count at t + 3935 is checked: 2 corners are refused, while
    // 100 decodes.
    QByteArray polygon = good;
    putInt32(polygon, t + 3903, 2);
    putInt32(polygon, t + 3935, 2);
    EXPECT_TRUE(failure(polygon).contains("число углов 2"));
    putInt32(polygon, t + 3935, 100);
    EXPECT_TRUE(decodeDesign(polygon, startupDocument(), nullptr));
}

TEST_F(DesignFileBadInput, BrokenPicturesRichTextsAndNumbers)
{
    const qsizetype firstPicture = 4 + 8 * 32;
    QByteArray picture = good;
    picture[firstPicture + 4] = 'X';  // no longer "BM"
    EXPECT_TRUE(failure(picture).contains("ошибка в центральном рисунке 1"));

    // The upper lines' block without its closing brace.
    qsizetype at = firstPicture;
    // Each picture block is a 4-byte length plus that many bytes, so summing skips all of them and
    // lands on the upper lines' block.
    for (int b = 0; b < k80::kPictureBlockCount; ++b)
        at += 4 + int32At(good, at);
    const std::int32_t rtfLength = int32At(good, at);
    QByteArray rtf = good;
    // The search runs backwards from the block's last byte. The assert keeps the brace inside the
    // block, and the space keeps the length unchanged.
    const qsizetype lastBrace = rtf.lastIndexOf('}', at + 4 + rtfLength - 1);
    ASSERT_GT(lastBrace, at + 4);
    rtf[lastBrace] = ' ';
    EXPECT_TRUE(failure(rtf).contains("ошибка в тексте верхних строк"));

    // "Отступ сверху" holding no number.
    DesignDocument doc = richDocument();
    doc.controls.text(labeledEdit(1)) = QStringLiteral("abc");
    const QString error = failure(encodeDesign(doc, nullptr));
    EXPECT_TRUE(error.contains("«abc» в поле «Отступ сверху»")) << error.toStdString();
}

TEST_F(DesignFileBadInput, BytesAfterTheEndAreIgnored)
{
    QByteArray longer = good;
    longer.append("trailing garbage");
    const auto doc = decodeDesign(longer, startupDocument(), nullptr);
    ASSERT_TRUE(doc);
    // Re-encoding gives good exactly, so nothing after the tail was read into the document.
    EXPECT_EQ(encodeDesign(*doc, nullptr), good);
}

} // namespace
} // namespace kalmor
