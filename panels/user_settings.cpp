/*
 * Reads and writes each remembered value through a fresh QSettings object opened for that call,
 * under keys grouped as files/, folders/ and windows/ plus a bare language key. The class holds no
 * state of its own, so every getter asks the store anew and sees what a setter wrote earlier in
 * the run.
 */
#include "panels/user_settings.h"

#include <QFileInfo>
#include <QSettings>

namespace kalmor {

namespace {

// Named outright so that a new version finds what the old one remembered.
QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QStringLiteral("kalmor"), QStringLiteral("kalmor"));
}

} // namespace

QStringList UserSettings::recentFiles() const
{
    return store().value(QStringLiteral("files/recent")).toStringList();
}

void UserSettings::setRecentFiles(const QStringList& files)
{
    store().setValue(QStringLiteral("files/recent"), files);
}

QString UserSettings::lastFolder(const QString& dialog) const
{
    const QString folder = store().value(QStringLiteral("folders/") + dialog).toString();
    // A folder that no longer exists, or a key never set (an empty path), comes back empty.
    return QFileInfo(folder).isDir() ? folder : QString();
}

void UserSettings::setLastFolderOf(const QString& dialog, const QString& file)
{
    const QFileInfo info(file);
    // A folder path is stored whole; a file path stores the folder holding it, so a chosen
    // seal.bmp remembers its directory.
    store().setValue(QStringLiteral("folders/") + dialog,
                     info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

std::optional<QRect> UserSettings::windowGeometry(const QString& window) const
{
    const QRect r = store().value(QStringLiteral("windows/") + window).toRect();
    // A missing key converts to a null QRect, which is invalid, so it gives nullopt; a stored
    // rectangle of zero width or height counts as none too.
    if (!r.isValid())
        return std::nullopt;
    return r;
}

void UserSettings::setWindowGeometry(const QString& window, const QRect& geometry)
{
    store().setValue(QStringLiteral("windows/") + window, geometry);
}

QString UserSettings::languageChoice() const
{
    return store().value(QStringLiteral("language")).toString();
}

void UserSettings::setLanguageChoice(const QString& code)
{
    store().setValue(QStringLiteral("language"), code);
}

bool UserSettings::windowMaximised(const QString& window) const
{
    // The flag sits beside the geometry key, as windows/ plus the window name plus Maximised; an
    // unset key reads as false.
    return store().value(QStringLiteral("windows/") + window + QStringLiteral("Maximised")).toBool();
}

void UserSettings::setWindowMaximised(const QString& window, bool maximised)
{
    store().setValue(QStringLiteral("windows/") + window + QStringLiteral("Maximised"), maximised);
}

} // namespace kalmor
