/*
 * Checks, each in a child process of this same test binary, that the interface speaks only the
 * language installed. The English child builds the main window, presses the live preview down,
 * then walks the visible texts of every widget and menu through RussianTexts, which gathers any
 * Cyrillic text except the two language names. The Russian child looks for Qt's own translated
 * captions in a non-native file dialog. Each parent test starts its child with a gtest filter and
 * the flag for disabled tests, and passes only when the child exits with code 0 and reports
 * exactly one passed test.
 */
#include "app/about_window.h"
#include "app/live_preview.h"
#include "app/main_window.h"
#include "app/preview_window.h"
#include "language/ui_language.h"
#include "panels/face_box.h"
#include "panels/font_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstdio>

namespace kalmor {
namespace {

// The one place Russian stays under English: the language menu names each
// language in itself, so that whoever opens it can read it.
bool namesALanguage(const QString& text)
{
    // Mnemonic markers are stripped first, so a caption written as "&Русский" still matches.
    const QString shown = QString(text).remove(u'&');
    return shown == QStringLiteral("Язык / Language") || shown == QStringLiteral("Русский");
}

// Collects one line per offending text, naming the class, the object name and which property held
// the text, so a failing run can print where each Cyrillic text sits.
class RussianTexts
{
public:
    void check(const QObject* where, const QString& what, const QString& text)
    {
        // Matches any character of the Cyrillic block U+0400 to U+04FF; it is built once because
        // check runs for every property of every widget.
        static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        // An empty text never matches, so widgets without hints or accessible names add nothing.
        if (text.contains(cyrillic) && !namesALanguage(text))
            found_ << QStringLiteral("%1 %2 (%3): %4")
                          .arg(QString::fromLatin1(where->metaObject()->className()), where->objectName(), what, text);
    }

    void checkWidgets(const QWidget& top)
    {
        // The top widget is listed by hand because findChildren returns only descendants.
        QList<const QWidget*> widgets{&top};
        for (const QWidget* w : top.findChildren<QWidget*>())
            widgets << w;
        for (const QWidget* w : widgets) {
            check(w, QStringLiteral("hint"), w->toolTip());
            check(w, QStringLiteral("name"), w->accessibleName());
            check(w, QStringLiteral("description"), w->accessibleDescription());
            // Only a window shows its title, so the titles of inner widgets are not checked.
            if (w->isWindow())
                check(w, QStringLiteral("title"), w->windowTitle());
            if (auto* b = qobject_cast<const QAbstractButton*>(w))
                check(w, QStringLiteral("caption"), b->text());
            if (auto* l = qobject_cast<const QLabel*>(w))
                check(w, QStringLiteral("label"), l->text());
            if (auto* g = qobject_cast<const QGroupBox*>(w))
                check(w, QStringLiteral("group"), g->title());
            if (auto* e = qobject_cast<const QLineEdit*>(w))
                check(w, QStringLiteral("placeholder"), e->placeholderText());
            if (auto* t = qobject_cast<const QTabBar*>(w)) {
                for (int i = 0; i < t->count(); ++i) {
                    check(w, QStringLiteral("tab"), t->tabText(i));
                    check(w, QStringLiteral("tab hint"), t->tabToolTip(i));
                }
            }
            // Face names are the fonts' own, not the program's.
            if (auto* c = qobject_cast<const QComboBox*>(w); c && !qobject_cast<const FaceBox*>(w)) {
                for (int i = 0; i < c->count(); ++i)
                    check(w, QStringLiteral("item"), c->itemText(i));
            }
        }
    }

    // A menu keeps its items as actions rather than child widgets, so checkWidgets cannot reach
    // them; this walks each action and recurses into submenus.
    void checkMenu(const QMenu& menu)
    {
        check(&menu, QStringLiteral("menu"), menu.title());
        for (const QAction* action : menu.actions()) {
            check(action, QStringLiteral("item"), action->text());
            check(action, QStringLiteral("hint"), action->toolTip());
            if (action->menu())
                checkMenu(*action->menu());
        }
    }

    const QStringList& found() const { return found_; }

private:
    QStringList found_;
};

// Run only as a child of the tests below, so that the translations it
// installs stay in its own process.
TEST(EnglishUiChild, DISABLED_ShowsNoRussian)
{
    // Every text checked afterwards is the English translation; if installing fails, the test
    // stops before any window is built.
    ASSERT_TRUE(installTranslations(*qApp, UiLanguage::English));
    MainWindow window;
    window.show();
    QString refusal;
    // Pressing the preview down shows the preview window, so its texts exist for the walk below.
    ASSERT_TRUE(window.livePreview()->setButtonDown(true, &refusal));
    // Lets pending show and layout events run before the texts are read.
    QApplication::processEvents();

    RussianTexts texts;
    texts.checkWidgets(window);
    // Top-level menus are reached through the menu bar's actions; checkWidgets would not read
    // their titles or items.
    for (const QAction* action : window.menuBar()->actions())
        texts.checkMenu(*action->menu());
    texts.checkWidgets(*window.livePreview()->window());
    texts.checkWidgets(*window.findChild<AboutWindow*>());
    // The font dialog is built here from the upper lines' typing format and checked as a separate
    // top-level widget.
    FontDialog fonts(window.document().upperLines.typingFormat());
    texts.checkWidgets(fonts);
    texts.check(&window, QStringLiteral("title"), window.windowTitle());
    // Every hit is printed before the expectation, so the parent's captured output names each one.
    for (const QString& line : texts.found())
        std::printf("russian: %s\n", qPrintable(line));
    EXPECT_TRUE(texts.found().isEmpty());
}

TEST(RussianUiChild, DISABLED_QtsOwnDialogsSpeakRussian)
{
    ASSERT_TRUE(installTranslations(*qApp, UiLanguage::Russian));
    // Qt's own dialog is forced, because a native dialog has no Qt buttons or labels to read.
    QFileDialog dialog(nullptr, QString(), QString(), QStringLiteral("*.k80"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList captions;
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        captions << b->text();
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        captions << l->text();
    std::printf("captions: %s\n", qPrintable(captions.join(QStringLiteral(" | "))));
    // Requires the Russian cancel caption and the absence of the English one, so a translation
    // that loaded only partly still fails.
    EXPECT_TRUE(captions.contains(QStringLiteral("Отмена")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Cancel")));
}

// Returns the child's merged output; a timeout, a crash or a nonzero exit is recorded as a failure
// of the calling test, but the output is returned either way.
QString runChild(const QString& filter)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child build and show windows without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    // Merging stdout and stderr puts the child's printed hits and the gtest report in one stream.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=") + filter, QStringLiteral("--gtest_also_run_disabled_tests")});
    // Waits up to 120 seconds for the child to finish.
    EXPECT_TRUE(process.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(process.readAll());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << out.toStdString();
    return out;
}

TEST(LanguageUi, UnderEnglishEveryPageAndDialogShowsNoRussian)
{
    const QString out = runChild(QStringLiteral("EnglishUiChild.*"));
    // A filter that matched nothing would also exit with 0, so the passed-count line is what
    // proves the child test ran.
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

TEST(LanguageUi, UnderRussianQtsFileDialogSpeaksRussian)
{
    const QString out = runChild(QStringLiteral("RussianUiChild.*"));
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

} // namespace
} // namespace kalmor
