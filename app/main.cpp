#include "app/application_title.h"
#include "app/demo_mode.h"
#include "app/main_window.h"
#include "app/termination_signals.h"
#include "files/temp_files.h"
#include "language/ui_language.h"
#include "panels/button_accessibility.h"
#include "panels/user_settings.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The language chosen in the Help menu, else the system's.
    kalmor::installTranslations(
        app, kalmor::uiLanguageFor(QLocale::system().name(), kalmor::UserSettings().languageChoice()));
    kalmor::setApplicationTitle();
    // Lets the desktop match the window to its entry and icon (desktop/kalmor.desktop).
    QGuiApplication::setDesktopFileName(QStringLiteral("kalmor"));
    // A screen reader's "press" does what a click does.
    kalmor::installButtonAccessibility();

    // Folders of earlier runs that were killed or crashed; a running copy
    // keeps its own.
    kalmor::TempFiles::removeStaleTempDirs();
    kalmor::MainWindow window;
    // Without its private temporary directory the program could neither keep
    // the start-up design nor undo steps, so it does not start at all.
    if (!window.tempFiles().isValid()) {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                              window.tempFiles().errorString());
        return 1;
    }
    // Logging out or a kill ends the program without losing the design.
    kalmor::TerminationSignals termination;
    QObject::connect(&termination, &kalmor::TerminationSignals::received, &window,
                     &kalmor::MainWindow::endBySignal);
    window.show();
    // A file manager opens a design by passing its path; "rec" and "demo"
    // are the demonstration modes, not file names.
    const QStringList arguments = QApplication::arguments();
    if (kalmor::demoModeFor(arguments, false) == kalmor::DemoMode::Off) {
        // Work a crash or a signal cut short is offered before anything else;
        // a file given then asks about it like any other opening.
        window.offerRecovery();
        if (arguments.size() > 1)
            window.openDesignAsked(arguments[1]);
    }
    return app.exec();
}
