#include "app/application_title.h"
#include "app/demo_mode.h"
#include "app/main_window.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kalmor::setApplicationTitle();
    // Lets the desktop match the window to its entry and icon (desktop/kalmor.desktop).
    QGuiApplication::setDesktopFileName(QStringLiteral("kalmor"));

    kalmor::MainWindow window;
    // Without its private temporary directory the program could neither keep
    // the start-up design nor undo steps, so it does not start at all.
    if (!window.tempFiles().isValid()) {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                              window.tempFiles().errorString());
        return 1;
    }
    window.show();
    // A file manager opens a design by passing its path; "rec" and "demo"
    // are the demonstration modes, not file names.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1 && kalmor::demoModeFor(arguments, false) == kalmor::DemoMode::Off)
        window.openDesign(arguments[1]);
    return app.exec();
}
