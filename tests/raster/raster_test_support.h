#pragma once

// ASCII pictures of bitmaps for the raster tests: '.' white, '#' black, 'o' red,
// 'x' any other colour. A fixture drawn this way shows the reader what is filled.

#include "raster/raster_surface.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string>
#include <vector>

namespace kalmor::testing {

inline constexpr Colour kRed = rgb(255, 0, 0);

inline char symbolOf(Colour c)
{
    switch (c) {
    case kWhite:
        return '.';
    case 0:
        return '#';
    case kRed:
        return 'o';
    default:
        return 'x';
    }
}

inline Colour colourOfSymbol(char s)
{
    return s == '#' ? Colour(0) : s == 'o' ? kRed : kWhite;
}

// Rows joined by newlines, so a failing comparison prints the picture.
inline std::string picture(const Bitmap& b)
{
    std::string out;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x)
            out += symbolOf(b.pixel(x, y));
        out += '\n';
    }
    return out;
}

inline std::string picture(const std::vector<std::string>& rows)
{
    std::string out;
    for (const std::string& row : rows)
        out += row + '\n';
    return out;
}

inline Bitmap bitmapFromPicture(const std::vector<std::string>& rows, PixelDepth depth)
{
    Bitmap b(int(rows.front().size()), int(rows.size()), depth);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y, colourOfSymbol(rows[size_t(y)][size_t(x)]));
    return b;
}

// Counts Qt warnings while alive: pixel access must never trigger QImage's
// out-of-range warnings.
class WarningCounter {
public:
    WarningCounter() { s_count = 0; m_previous = qInstallMessageHandler(&WarningCounter::handle); }
    ~WarningCounter() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString&)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            ++s_count;
    }
    static inline int s_count = 0;
    QtMessageHandler m_previous;
};

inline const std::vector<PixelDepth> kAllDepths{PixelDepth::Mono1, PixelDepth::Rgb565, PixelDepth::Rgb32};

} // namespace kalmor::testing
