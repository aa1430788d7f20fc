#include "app/documentation_file.h"

#include <QDir>
#include <QFileInfo>

namespace kalmor {

QString documentationFile(const QString& workingDir, const QString& programDir)
{
    // The working directory keeps its old first place, so a manual kept with
    // the user's designs wins. Beside the program serves an unpacked folder;
    // bin/../share/doc/kalmor serves an install under any prefix, as cmake
    // --install and the package lay it out.
    const QString name = QStringLiteral("documentation.htm");
    const QString candidates[] = {
        QDir(workingDir).filePath(name),
        QDir(programDir).filePath(name),
        QDir(programDir).filePath(QStringLiteral("../share/doc/kalmor/") + name),
        // A build folder inside the source tree (build/app) runs with the
        // tree's own docs/.
        QDir(programDir).filePath(QStringLiteral("../../docs/") + name),
    };
    for (const QString& candidate : candidates) {
        const QFileInfo file(candidate);
        if (file.isFile())
            return file.absoluteFilePath(); // cleaned: no "bin/.." left
    }
    return {};
}

} // namespace kalmor
