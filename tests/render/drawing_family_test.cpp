#include "model/font_families.h"
#include "render/font_matching.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

namespace kalmor {
namespace {

// A face box stores the plain name of a family Qt lists once per foundry;
// the renderer must still find that very family by it.
TEST(DrawingFamily, FamiliesOfSeveralFoundriesAreFoundByTheirPlainName)
{
    QStringList plainNames;
    for (const QString& family : QFontDatabase::families()) {
        if (plainFamily(family) != family)
            plainNames << plainFamily(family);
    }
    plainNames.removeDuplicates();
    if (plainNames.isEmpty())
        GTEST_SKIP() << "no family here comes from several foundries";
    for (const QString& face : plainNames)
        EXPECT_EQ(drawingFamily(face).compare(face, Qt::CaseInsensitive), 0) << face.toStdString();
}

TEST(DrawingFamily, MissingFacesNameTheInstalledFamilyThatStandsIn)
{
    const struct {
        const char* face;
        const char* drawnBy;
    } cases[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Wingdings", "Symbola"},  // symbol faces draw through their table
    };
    const QStringList installed = mergedFamilies(QFontDatabase::families());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        if (QFontDatabase::hasFamily(QString::fromLatin1(c.face)))
            continue;
        const QString drawnBy = drawingFamily(QString::fromLatin1(c.face));
        EXPECT_EQ(drawnBy, QString::fromLatin1(c.drawnBy));
        EXPECT_TRUE(installed.contains(drawnBy));
    }
}

} // namespace
} // namespace kalmor
