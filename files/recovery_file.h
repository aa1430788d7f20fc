#pragma once

#include "model/design_document.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace kalmor {

// Where an unsaved design waits for the next start after a crash or a
// termination signal: "<folder>/recovery-<pid>.k80", a design file like any
// other. The process id in the name tells a file of a running copy of the
// program from one whose copy is gone.
class RecoveryFile
{
public:
    // folder is the program's data folder; it is created, owner-only, by the
    // first write.
    explicit RecoveryFile(const QString& folder, qint64 pid = QCoreApplication::applicationPid());

    QString path() const;

    // Writes the design whole or not at all: on failure an earlier recovery
    // file stays as it was and *error (Russian) names the file and the reason.
    bool write(const DesignDocument& doc, QString* error) const;

    // Deletes the file if it is there; after a clean save or a clean exit.
    void remove() const;

private:
    QString folder_;
    qint64 pid_;
};

// The recovery files in folder left by copies of the program that no longer
// run, oldest first by modification time. A file of a running process (this
// one included), a symbolic link and any name not exactly
// "recovery-<pid>.k80" are never listed.
QStringList orphanedRecoveryFiles(const QString& folder);

} // namespace kalmor
