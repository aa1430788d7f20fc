#pragma once

// Runs the built kalmor-render as its own process, as a user would.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kalmor::testing {

struct Finished {
    int exitCode = -1;  // -1 when it crashed or did not end in time
    QString stdErr;
};

// The renderer speaks the language of locale; the tests read its English
// unless they say otherwise, whatever the machine's own locale.
inline Finished runRenderer(const QStringList& args, int timeoutMs = 300000,
                            const QString& locale = QStringLiteral("C.UTF-8"))
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), locale);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KALMOR_RENDER_PROGRAM), args);
    process.waitForFinished(timeoutMs);
    Finished run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.stdErr = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace kalmor::testing
