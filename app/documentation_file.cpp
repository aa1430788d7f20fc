#include "app/documentation_file.h"

#include <QDir>
#include <QFileInfo>

namespace kalmor {

namespace {

QString manualNamed(const QString& name, const QString& workingDir, const QString& programDir)
{
    // The working directory keeps its old first place, so a manual kept with
    // the user's designs wins. Beside the program serves an unpacked folder;
    // bin/../share/doc/kalmor serves an install under any prefix, as cmake
    // --install and the package lay it out.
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

} // namespace

QString documentationFile(const QString& workingDir, const QString& programDir, UiLanguage language)
{
    if (language == UiLanguage::English) {
        const QString english = manualNamed(QStringLiteral("documentation.en.htm"), workingDir, programDir);
        if (!english.isEmpty())
            return english;
    }
    return manualNamed(QStringLiteral("documentation.htm"), workingDir, programDir);
}

} // namespace kalmor
