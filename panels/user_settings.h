#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmor {

// What Kalmor remembers between runs, in the user's ordinary settings
// place: the design files used last, the folder each file dialog was last
// in, and where the windows stood.
class UserSettings
{
public:
    QStringList recentFiles() const;
    void setRecentFiles(const QStringList& files);

    // The folder the dialog named by key was last in; empty when none.
    QString lastFolder(const QString& dialog) const;
    // Remembers the folder of file (a file or folder path).
    void setLastFolderOf(const QString& dialog, const QString& file);

    std::optional<QRect> windowGeometry(const QString& window) const;
    void setWindowGeometry(const QString& window, const QRect& geometry);
    // The language the user chose in the Help menu ("ru", "en"); empty when
    // the system's locale decides.
    QString languageChoice() const;
    void setLanguageChoice(const QString& code);

    bool windowMaximised(const QString& window) const;
    void setWindowMaximised(const QString& window, bool maximised);
};

} // namespace kalmor
