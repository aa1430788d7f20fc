#include "model/design_document.h"
#include "model/value_ranges.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace kalmor {
namespace {

TEST(ValueRanges, TheStartupDesignIsWithinEveryRange)
{
    QString error;
    EXPECT_TRUE(designWithinRanges(startupDocument().design, &error)) << error.toStdString();
}

// Elements past the segment count are scratch the outline never uses.
TEST(ValueRanges, OnlyTheOutlinesSegmentsAreChecked)
{
    SealDesign design = startupDocument().design;
    design.segmentCount = 2;
    design.segments[0] = {-5000, 0, 0, 0};
    design.segments[3] = {0, 0, 0, 5000};
    QString error;
    EXPECT_TRUE(designWithinRanges(design, &error)) << error.toStdString();

    design.segments[2].y2 = -1000.5;
    QLocale::setDefault(QLocale(QLocale::Russian));  // numbers as the user reads them
    EXPECT_FALSE(designWithinRanges(design, &error));
    QLocale::setDefault(QLocale::system());
    EXPECT_EQ(error, QStringLiteral("координата отрезка контура 2: -1000,5 мм вне пределов -1000..1000 мм"));
}

} // namespace
} // namespace kalmor
