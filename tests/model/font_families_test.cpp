/*
 * Tests the font family helpers. mergedFamilies turns the names Qt lists into one sorted list with
 * no foundry suffixes and no duplicates that differ only in case; plainFamily strips a trailing
 * bracketed foundry; missingFaceLabel names the face that stands in for a missing one. FaceList
 * keeps sorted FaceItem rows, finds them without regard to case and inserts missing faces in their
 * sorted place.
 */
#include "model/font_families.h"

#include <gtest/gtest.h>

#include <ostream>

// gtest finds this PrintTo for QString values, so a failed comparison prints the text in quotes
// rather than raw bytes.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace kalmor {
namespace {

TEST(FontFamilies, MergesFoundriesAndCaseIntoOneSortedList)
{
    struct Case {
        const char* what;
        QStringList qt;
        QStringList shown;
    };
    // In the case-only group the kept spelling is DejaVu Sans, the first given. A bracketed part
    // counts as a foundry only at the end of a longer name, so "Grid [2]x" and "Odd]" stay whole;
    // an empty name is dropped.
    const Case cases[] = {
        {"foundries of one family",
         {"Nimbus Sans [urw]", "Nimbus Sans [URW ]", "Nimbus Sans [UKWN]"},
         {"Nimbus Sans"}},
        {"a family differing only in case",
         {"DejaVu Sans", "Dejavu sans", "DEJAVU SANS [x]"},
         {"DejaVu Sans"}},
        {"nothing", {}, {}},
        {"an empty name", {""}, {}},
        {"clean names are only sorted",
         {"Nimbus Sans", "Liberation Sans", "DejaVu Sans"},
         {"DejaVu Sans", "Liberation Sans", "Nimbus Sans"}},
        {"a family beside its longer namesakes",
         {"Nimbus Sans Narrow [urw]", "Nimbus Sans [urw]", "Nimbus Sans Narrow [UKWN]",
          "Nimbus Sans [UKWN]"},
         {"Nimbus Sans", "Nimbus Sans Narrow"}},
        {"brackets that are no foundry stay",
         {"Grid [2]x", "Odd]"},
         {"Grid [2]x", "Odd]"}},
    };
    // c.what labels the failing row.
    for (const Case& c : cases)
        EXPECT_EQ(mergedFamilies(c.qt), c.shown) << c.what;
}

TEST(FontFamilies, PlainFamilyDropsOnlyTheFoundrySuffix)
{
    EXPECT_EQ(plainFamily(QStringLiteral("Nimbus Sans [URW ]")), QStringLiteral("Nimbus Sans"));
    EXPECT_EQ(plainFamily(QStringLiteral("Nimbus Sans")), QStringLiteral("Nimbus Sans"));
    // A name that is only a bracket keeps it, so no family becomes empty.
    EXPECT_EQ(plainFamily(QStringLiteral("[urw]")), QStringLiteral("[urw]"));
}

TEST(FontFamilies, MissingFaceLabelNamesWhatDrawsIt)
{
    // The label joins the requested face and the face that draws it with an arrow.
    EXPECT_EQ(missingFaceLabel(QStringLiteral("Arial"), QStringLiteral("Liberation Sans")),
              QStringLiteral("Arial → Liberation Sans"));
    // Nothing to tell when the face draws itself or nothing is known.
    EXPECT_EQ(missingFaceLabel(QStringLiteral("arial"), QStringLiteral("Arial")),
              QStringLiteral("arial"));
    // An empty substitute leaves just the face.
    EXPECT_EQ(missingFaceLabel(QStringLiteral("Arial"), QString()), QStringLiteral("Arial"));
}

class FaceListTest : public ::testing::Test {
protected:
    // Qt-style names including a foundry duplicate; the list ends up with three faces.
    FaceList list {{"Nimbus Sans [urw]", "Nimbus Sans [UKWN]", "DejaVu Sans", "Liberation Sans"}};

    // Collects only the face of each row, in row order.
    QStringList faces() const
    {
        QStringList out;
        for (const FaceItem& item : list.items())
            out << item.face;
        return out;
    }
};

TEST_F(FaceListTest, FindsInstalledFacesWithoutCase)
{
    EXPECT_EQ(faces(), (QStringList {"DejaVu Sans", "Liberation Sans", "Nimbus Sans"}));
    // Nimbus Sans is row 2 in the sorted list, found whatever its case.
    EXPECT_EQ(list.rowOf(QStringLiteral("nimbus sans")), 2);
    EXPECT_EQ(list.rowOf(QStringLiteral("Arial")), -1);
    EXPECT_EQ(list.rowOf(QString()), -1);
}

TEST_F(FaceListTest, MissingFaceGoesInItsSortedPlaceWithItsSubstitute)
{
    // Arial sorts before DejaVu, so it goes in at row 0 with a label naming its substitute.
    const int row = list.addMissing(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(list.items()[0].face, QStringLiteral("Arial"));
    EXPECT_EQ(list.items()[0].label, QStringLiteral("Arial → Liberation Sans"));

    // Times New Roman sorts last: row 4, after the earlier insertion.
    EXPECT_EQ(list.addMissing(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")), 4);
    EXPECT_EQ(faces(), (QStringList {"Arial", "DejaVu Sans", "Liberation Sans", "Nimbus Sans",
                                     "Times New Roman"}));
    EXPECT_EQ(list.rowOf(QStringLiteral("ARIAL")), 0);
}

TEST_F(FaceListTest, ListedOrEmptyFacesAreNotAddedAgain)
{
    // A face already listed returns its row and is not added.
    EXPECT_EQ(list.addMissing(QStringLiteral("NIMBUS SANS"), QStringLiteral("Nimbus Sans")), 2);
    list.addMissing(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(list.addMissing(QStringLiteral("arial"), QStringLiteral("Liberation Sans")), 0);
    // An empty face returns -1 and adds nothing.
    EXPECT_EQ(list.addMissing(QString(), QStringLiteral("DejaVu Sans")), -1);
    EXPECT_EQ(list.items().size(), 4u);
    // Liberation Sans, now at row 2 after Arial's insertion, keeps its bare name as the label.
    EXPECT_EQ(list.items()[2].label, QStringLiteral("Liberation Sans"));
}

} // namespace
} // namespace kalmor
