/*
 * Tests for the extension by substring search anywhere in the name, not only at its end.
 */
#include "files/design_file_name.h"

namespace kalmor {

QString withDesignExtension(const QString& fileName)
{
    const QString extension = QStringLiteral(".k80");
    if (fileName.contains(extension, Qt::CaseSensitive))
        return fileName;
    return fileName + extension;
}

} // namespace kalmor
