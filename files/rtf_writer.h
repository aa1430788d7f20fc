#pragma once

#include "model/rich_text.h"

#include <QByteArray>

namespace kalmor {

// Writes rich text the way a rich-edit control saves it: an \ansicpg1251
// header, a font table of the faces with their \fcharset, a colour table when
// any character has a colour other than 0, \fs in half-points, \b \i \ul
// \strike \cf, characters as \'xx in the code page of the font's charset
// (1251 for "Default" and unknown charsets) and \uN? for the rest, \par after
// each line, the closing \par in the typing format (so an empty text still
// states its face, charset and size). readRtf gives the same RichText back,
// and equal texts give equal bytes. Control characters other than tab are not
// written.
QByteArray writeRtf(const RichText& text);

} // namespace kalmor
