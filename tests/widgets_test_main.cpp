#include "panels/button_accessibility.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings, recent files and recovery files of a test stay with that test
    // process: none reaches the user's own, nor another test's. A test that
    // runs this program as its child hands it a home of its choosing.
    QTemporaryDir ownHome;
    QString home = qEnvironmentVariable("KALMOR_TEST_HOME");
    if (home.isEmpty()) {
        if (!ownHome.isValid())
            return 1;
        home = ownHome.path();
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/data")));
    QApplication app(argc, argv);
    // Screen readers click buttons as the program itself arranges.
    kalmor::installButtonAccessibility();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
