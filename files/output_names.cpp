/*
 * Turns list text into file names that stay inside one folder and never repeat: safeFileStem
 * cleans and shortens the text, and claim adds the suffix and then a counter until the lower-cased
 * name is new.
 */
#include "files/output_names.h"

#include <QList>

namespace kalmor {

namespace {

// Most file systems take 255 bytes; room is left for "-NNN" and a suffix.
constexpr qsizetype kMaxStemBytes = 200;

bool unsafe(char32_t c)
{
    return c == U'/' || c == U'\\' || c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

} // namespace

QString safeFileStem(QStringView text)
{
    QString stem;
    qsizetype bytes = 0;
    // Leading dots are dropped only after the slash check, so "../a" gives "_a"; bytes are counted
    // as UTF-8, and the stem stops before the character that would pass 200.
    for (char32_t c : text.toUcs4()) {
        if (unsafe(c))
            c = U'_';
        if (stem.isEmpty() && (c == U'.' || QChar::isSpace(c)))
            continue;
        const QString one = QString::fromUcs4(&c, 1);
        bytes += one.toUtf8().size();
        if (bytes > kMaxStemBytes)
            break;
        stem += one;
    }
    return stem.trimmed();
}

QString OutputNames::claim(QStringView text, const QString& fallback, const QString& suffix)
{
    QString stem = safeFileStem(text);
    if (stem.isEmpty())
        stem = fallback;
    QString name = stem + suffix;
    for (int n = 2; !taken_.insert(name.toLower()).second; ++n)
        name = QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
    return name;
}

} // namespace kalmor
