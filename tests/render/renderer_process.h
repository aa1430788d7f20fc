#pragma once

// Runs the built kalmor-render as its own process, as a user would.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kalmor::testing {

struct Finished {
    int exitCode = -1;  // -1 when it crashed or did not end in time
    QString stdErr;
};

inline Finished runRenderer(const QStringList& args, int timeoutMs = 300000)
{
    QProcess process;
    process.start(QStringLiteral(KALMOR_RENDER_PROGRAM), args);
    process.waitForFinished(timeoutMs);
    Finished run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.stdErr = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace kalmor::testing
