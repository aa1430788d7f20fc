/*
 * Maps a face name, charset and character byte to the font and the single character that draw it.
 * Symbol-like faces look the byte up in byte-to-code-point tables loaded once from compiled-in
 * resources; other faces decode the byte through their charset's code page. symbolFaceOf chooses
 * the table, symbolCodePoint reads it, and matchGlyph builds the styled, non-antialiased font
 * around the result. drawingFamily reports the family the font database actually resolves for a
 * face name.
 */
#include "render/font_matching.h"

#include "model/charsets.h"
#include "model/code_pages.h"
#include "model/font_families.h"

#include <QFile>
#include <QFontInfo>

#include <array>

// The tables are compiled into the static core library; without an explicit
// reference the linker would drop them from programs that only link the core.
// Q_INIT_RESOURCE must be expanded outside any namespace.
static void initSymbolFontResources()
{
    Q_INIT_RESOURCE(symbol_fonts);
}

namespace kalmor {
namespace {

using SymbolTable = std::array<char32_t, 256>;

bool isPrivateUse(char32_t cp)
{
    // Covers the BMP private use area and everything from plane 15 up; rows mapping there are
    // skipped, so those bytes keep the default space.
    return (cp >= 0xE000 && cp <= 0xF8FF) || cp >= 0xF0000;
}

// Rows: byte (hex), code point (hex or "-"), name; '#' starts a comment line.
SymbolTable loadTable(const QString& path)
{
    SymbolTable table;
    // A byte with no valid row, or a table whose file cannot be opened, draws a space.
    table.fill(U' ');
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return table;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 2)
            continue;
        bool byteOk = false;
        bool cpOk = false;
        const uint byte = fields[0].trimmed().toUInt(&byteOk, 16);
        const uint cp = fields[1].trimmed().toUInt(&cpOk, 16);
        // Rows with an unparsable byte or code point, a byte above 0xFF, code point 0, or a value
        // beyond Unicode are skipped; a later row for the same byte overwrites an earlier one.
        if (!byteOk || !cpOk || byte > 0xFF || cp == 0 || cp > 0x10FFFF || isPrivateUse(cp))
            continue;
        table[byte] = char32_t(cp);
    }
    return table;
}

struct SymbolTables {
    SymbolTable symbol;
    SymbolTable wingdings;
    SymbolTable webdings;
};

const SymbolTables& symbolTables()
{
    // A function-local static: the three tables are loaded once, on first use, after the resources
    // are registered.
    static const SymbolTables tables = [] {
        initSymbolFontResources();
        return SymbolTables{loadTable(QStringLiteral(":/symbol_fonts/symbol.tsv")),
                            loadTable(QStringLiteral(":/symbol_fonts/wingdings.tsv")),
                            loadTable(QStringLiteral(":/symbol_fonts/webdings.tsv"))};
    }();
    return tables;
}

constexpr std::uint8_t kSymbolCharset = 2;
// Code page used when the charset maps to none (codePageOfCharset returns 0).
constexpr int kUserCodePage = 1251;


} // namespace

SymbolFace symbolFaceOf(const QString& faceName, std::uint8_t charset)
{
    const QString name = faceName.trimmed().toLower();
    // Names are compared trimmed and lower-cased, and the known face names are tested before the
    // charset.
    if (name == u"wingdings")
        return SymbolFace::Wingdings;
    if (name == u"webdings")
        return SymbolFace::Webdings;
    if (name == u"wingdings 2" || name == u"wingdings 3")
        return SymbolFace::NoTable;
    // The symbol charset alone selects the Symbol table, whatever the face name.
    if (name == u"symbol" || charset == kSymbolCharset)
        return SymbolFace::Symbol;
    return SymbolFace::None;
}

char32_t symbolCodePoint(SymbolFace face, std::uint8_t byte)
{
    switch (face) {
    case SymbolFace::Symbol:
        return symbolTables().symbol[byte];
    case SymbolFace::Wingdings:
        return symbolTables().wingdings[byte];
    case SymbolFace::Webdings:
        return symbolTables().webdings[byte];
    case SymbolFace::NoTable:
        // Faces without a table pass the byte through unchanged as its code point.
        return byte;
    case SymbolFace::None:
        break;
    }
    return byte;
}

int glyphCodePage(std::uint8_t charset)
{
    const int page = codePageOfCharset(charset);
    return page == 0 ? kUserCodePage : page;
}

MatchedGlyph matchGlyph(const QString& faceName, std::uint8_t charset, std::uint8_t character,
                        GlyphStyle style)
{
    MatchedGlyph glyph;
    const SymbolFace symbolFace = symbolFaceOf(faceName, charset);
    if (symbolFace == SymbolFace::None) {
        glyph.font.setFamily(faceName);
        char32_t cp = decodeCharByte(character, glyphCodePage(charset));
        // A byte the code page leaves undefined keeps its advance and draws nothing.
        if (cp == 0xFFFD)
            cp = U' ';
        glyph.text = QString::fromUcs4(&cp, 1);
    } else {
        // Every symbol face draws with the one family kSymbolDrawingFamily; the typed face name is
        // not used.
        glyph.font.setFamily(QString::fromLatin1(kSymbolDrawingFamily));
        const char32_t cp = symbolCodePoint(symbolFace, character);
        glyph.text = QString::fromUcs4(&cp, 1);
    }
    glyph.font.setBold(style.bold);
    glyph.font.setItalic(style.italic);
    glyph.font.setUnderline(style.underlined);
    glyph.font.setStrikeOut(style.struckOut);
    glyph.font.setStyleStrategy(QFont::NoAntialias);
    return glyph;
}

QString drawingFamily(const QString& faceName)
{
    const auto defaultCharset = std::uint8_t(charsetCodes[0]);
    // Probes with 'A' in the default charset and plain style, so the answer depends only on the
    // face name and the installed fonts.
    return plainFamily(QFontInfo(matchGlyph(faceName, defaultCharset, 'A', {}).font).family());
}

} // namespace kalmor
