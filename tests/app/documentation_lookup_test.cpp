#include "app/documentation_file.h"
#include "gui_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

// Where a manual may lie: the working directory, beside the program, and the
// installed tree that a prefix's bin/ reaches through ../share/doc/kalmor.
enum Place { None = 0, Working = 1, Beside = 2, Installed = 4, SourceTree = 8 };

// A working directory and an installed prefix side by side, the program in
// prefix/bin, as a desktop launches an installed Kalmor.
class Layout
{
public:
    Layout()
    {
        for (Place place : {Working, Beside, Installed, SourceTree})
            EXPECT_TRUE(QDir().mkpath(folder(place)));
    }

    QString folder(Place place) const
    {
        switch (place) {
        case Working: return root_.filePath(QStringLiteral("work"));
        case Beside: return root_.filePath(QStringLiteral("prefix/bin"));
        case Installed: return root_.filePath(QStringLiteral("prefix/share/doc/kalmor"));
        // prefix/bin seen as a build folder's program folder: ../../docs
        case SourceTree: return root_.filePath(QStringLiteral("docs"));
        case None: break;
        }
        return {};
    }

    QString manual(Place place) const
    {
        return QDir(folder(place)).filePath(QStringLiteral("documentation.htm"));
    }

    void putManual(Place place) const
    {
        QFile file(manual(place));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body>Kalmor</body></html>");
    }

    QString lookUp() const { return documentationFile(folder(Working), folder(Beside)); }

private:
    QTemporaryDir root_;
};

struct LookupCase
{
    const char* what;
    int manuals;           // Places holding a documentation.htm file
    int foldersNamedAlike; // Places holding a folder called documentation.htm
    Place found;
};

TEST(DocumentationLookup, FirstPlaceHoldingTheManualWins)
{
    const LookupCase cases[] = {
        {"working directory only", Working, None, Working},
        {"beside the program only", Beside, None, Beside},
        {"installed tree only", Installed, None, Installed},
        {"all three", Working | Beside | Installed, None, Working},
        {"working and installed", Working | Installed, None, Working},
        {"beside and installed", Beside | Installed, None, Beside},
        {"nowhere", None, None, None},
        {"source tree only", SourceTree, None, SourceTree},
        {"installed before the source tree", Installed | SourceTree, None, Installed},
        {"a folder of that name is no manual", Installed, Working | Beside, Installed},
        {"only folders of that name", None, Working | Beside | Installed, None},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Layout layout;
        for (Place place : {Working, Beside, Installed, SourceTree}) {
            if (c.manuals & place)
                layout.putManual(place);
            if (c.foldersNamedAlike & place)
                ASSERT_TRUE(QDir().mkpath(layout.manual(place)));
        }
        // The installed manual comes back without the "bin/.." detour, as
        // the desktop's browser shows it in its address line.
        EXPECT_EQ(layout.lookUp(), c.found == None ? QString() : layout.manual(c.found));
    }
}

TEST(DocumentationLookup, EnglishLooksForTheEnglishManualFirst)
{
    const Layout layout;
    layout.putManual(Working);
    const QString russian = layout.manual(Working);
    const QString english = QDir(layout.folder(Installed)).filePath(QStringLiteral("documentation.en.htm"));
    auto lookUp = [&](UiLanguage language) {
        return documentationFile(layout.folder(Working), layout.folder(Beside), language);
    };
    EXPECT_EQ(lookUp(UiLanguage::English), russian) << "no English manual: the Russian one serves";
    QFile file(english);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>Kalmor</body></html>");
    file.close();
    EXPECT_EQ(lookUp(UiLanguage::English), english) << "wherever it lies, before the Russian one";
    EXPECT_EQ(lookUp(UiLanguage::Russian), russian);
}

} // namespace
} // namespace kalmor
