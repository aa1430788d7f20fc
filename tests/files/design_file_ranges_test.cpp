#include "design_file_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

namespace kalmor {
namespace {

using namespace kalmor::testing;

void putDouble(QByteArray& bytes, qsizetype at, double v)
{
    std::memcpy(bytes.data() + at, &v, 8);  // the tests run little-endian only
}

// Tail offsets of one ring's fields and of the stored state.
constexpr qsizetype ringField(int ring, int field)
{
    return k80::kRingStyles + qsizetype(ring - 1) * k80::kRingStyleBytes + field;
}
constexpr qsizetype stateDouble(int index) { return k80::kStateDoubles + 8 * index; }

// One number of a valid design changed in its bytes, as a damaged or
// crafted file brings it.
struct Patch {
    qsizetype offset;  // from the tail, or from the file's start when inHead
    std::variant<std::int32_t, double> value;
    const char* message;  // what the refusal says
    bool inHead;
};

// A double or an int32 item of the tail, and a double of the head; the
// helpers keep a whole number meant as a double from being written as an int.
Patch real(qsizetype offset, double value, const char* message = "")
{
    return {offset, value, message, false};
}
Patch whole(qsizetype offset, std::int32_t value, const char* message = "")
{
    return {offset, value, message, false};
}
Patch headReal(qsizetype offset, double value, const char* message = "")
{
    return {offset, value, message, true};
}

class DesignFileRanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        good = encodeDesign(richDocument(), nullptr);
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    QByteArray patched(const Patch& p) const
    {
        QByteArray bytes = good;
        const qsizetype at = p.inHead ? p.offset : tailOf(good) + p.offset;
        if (const auto* i = std::get_if<std::int32_t>(&p.value))
            putInt32(bytes, at, *i);
        else
            putDouble(bytes, at, std::get<double>(p.value));
        return bytes;
    }

    // Reads the bytes over a document from a file; the document must come
    // back untouched. Returns the message.
    QString refusal(const QByteArray& bytes) { return refusedFromFile(bytes, richDocument(), "crafted.k80"); }

    QByteArray good;
};

// Ring 3 and centre picture 2 are the shown ones in the rich document; the
// other rings and pictures are checked only against the ranges.
TEST_F(DesignFileRanges, NumbersNoControlCanProduceAreRefusedByName)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const Patch cases[] = {
        // Frame and outline.
        real(stateDouble(14), -1e10, "ширина линии 1 рамки: -10000000000 мм вне пределов 0..1000 мм"),
        real(stateDouble(15), nan, "ширина линии 2 рамки: nan"),
        real(stateDouble(16), 1000.5, "интервал рамки: 1000.5 мм"),
        real(stateDouble(6), -0.1, "толщина обвода: -0.1 мм"),
        real(stateDouble(17), 1e300, "радиус: 1e+300 мм"),
        real(stateDouble(19), -2.0, "радиус Y: -2 мм"),
        real(k80::kFramePictureBand, 5000.0, "ширина рамки из рисунков: 5000 мм"),
        whole(k80::kFramePictureBand + 8, 0, "число рисунков рамки: 0 вне пределов 1..10000"),
        // Segment 2's start in the head: element k lies at 4 + 32 k.
        headReal(4 + 2 * 32, 1e10, "координата отрезка контура 2: 10000000000 мм"),
        // Rings that are not shown.
        whole(ringField(5, 24), 20000, "ширина символов строки 5: 20000 %"),
        whole(ringField(50, 28), -7, "высота символов строки 50: -7 %"),
        real(ringField(1, 40), 1e10, "отступ сверху строки 1"),
        real(ringField(7, 48), -1001.0, "отступ снизу строки 7"),
        whole(ringField(9, 60), -2147483647 - 1, "смещение строки 9: -2147483648 %"),
        real(ringField(12, 8), -0.5, "толщина линии под строкой 12"),
        whole(ringField(20, 16), 0, "число рисунков под строкой 20: 0"),
        // Ring text and centre text.
        real(stateDouble(11), 1e10, "интервал между символами строк: 10000000000 мм"),
        real(stateDouble(4), 1e10, "интервал между символами центра: 10000000000 мм"),
        real(stateDouble(5), -1.0, "интервал между строками центра"),
        real(stateDouble(9), 0.0, "мм на пт строк: 0 мм вне пределов 0.001..100 мм"),
        real(stateDouble(8), 101.0, "мм на пт центра: 101 мм"),
        whole(k80::kStateInts + 24, 0, "ширина символов центра: 0 %"),
        whole(k80::kStateInts + 20, 10001, "высота символов центра: 10001 %"),
        // Centre pictures that are not shown: offsets, then width and height %.
        real(k80::kCentrePictures + 8, 1e10, "смещение центрального рисунка 1 по X"),
        real(k80::kCentrePictures + 8 * 10, -1e4, "смещение центрального рисунка 5 по Y"),
        whole(k80::kCentreOpenColours + 20 + 12, 200000, "ширина центрального рисунка 4: 200000 %"),
        whole(k80::kCentreOpenColours + 40, -100001, "высота центрального рисунка 1"),
        // Print placement.
        real(stateDouble(2), 0.5, "ширина листа: 0.5 см вне пределов 1..1000 см"),
        real(stateDouble(3), 1e6, "высота листа"),
        real(stateDouble(0), -1.0, "размещение по X"),
        real(stateDouble(1), 1001.0, "размещение по Y"),
        // The shape editor's pixels, used while the file is applied.
        whole(k80::kStateInts + 64, -2147483647 - 1, "размер или точка в редакторе формы"),
        whole(k80::kStateInts + 44, 150001, "размер или точка в редакторе формы: 150001 пикс."),
        // The shown ring's and picture's fields pass through their controls.
        real(ringField(3, 8), 1e10, "«10000000000» в поле «Толщина» вне пределов 0..1000 мм"),
        real(k80::kCentrePictures + 8 * 2, -5000.0, "«-5000» в поле «По X» вне пределов -1000..1000 мм"),
    };
    for (const Patch& c : cases) {
        SCOPED_TRACE(c.message);
        const QString error = refusal(patched(c));
        EXPECT_TRUE(error.startsWith("Файл «crafted.k80» повреждён: ")) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
}

// The edges of every range read and are kept as they stand (written back
// byte for byte), and what the shown ring's controls clamp is clamped
// rather than refused.
TEST_F(DesignFileRanges, RangeEdgesAndClampedValuesRead)
{
    const Patch cases[] = {
        real(stateDouble(14), 1000.0),
        real(stateDouble(17), 0.0),
        real(stateDouble(8), 100.0),
        whole(ringField(5, 24), 10000),
        whole(ringField(9, 60), -10000),
        whole(ringField(20, 16), 10000),
        real(k80::kCentrePictures + 8 * 10, -1000.0),
        whole(k80::kCentreOpenColours + 40, -100000),
        whole(k80::kStateInts + 44, 150000),
        headReal(4 + 2 * 32, -1000.0),
    };
    for (const Patch& c : cases) {
        SCOPED_TRACE(c.offset);
        QString error;
        const QByteArray bytes = patched(c);
        const auto doc = decodeDesign(bytes, startupDocument(), &error);
        ASSERT_TRUE(doc) << error.toStdString();
        EXPECT_EQ(encodeDesign(*doc, nullptr), bytes);
    }

    // Ring 3 is shown: its 20000 % passes the ring panel's rule and up-down.
    QString error;
    const auto doc = decodeDesign(patched(whole(ringField(3, 24), 20000)), startupDocument(), &error);
    ASSERT_TRUE(doc) << error.toStdString();
    EXPECT_EQ(doc->design.lineStyles[3].charWidthPct, 999);
}

} // namespace
} // namespace kalmor
