#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace kalmor {

// The bytes a design file held a picture as, kept beside its slot so that
// saving a picture unchanged since it was read writes it back as it came: a
// picture coded in runs can decode to far more than a block holds once
// written out pixel by pixel.
struct PictureSource {
    QByteArray bytes;
    // QImage::cacheKey() of the bitmap the bytes gave. Any change of the
    // bitmap's pixels detaches it and changes its key, so a picture changed
    // since is never written with these bytes.
    qint64 imageKey = 0;

    // A record of where a picture came from, not part of the design: designs
    // with the same pictures are equal whatever they were read from.
    bool operator==(const PictureSource&) const { return true; }
};

} // namespace kalmor
