#pragma once

// Templates: one design, many seals, each with its own text in some of the
// lines (an organisation's name, a city, a number). A line is named as the
// command line and the header of a list of rows name it: "upper.N",
// "lower.N" (ring N of the upper or lower editor) or "centre.N".

#include <QString>
#include <QStringView>

#include <optional>

namespace kalmor {

struct DesignDocument;

enum class TemplateEditor { Upper, Lower, Centre };

struct TemplateLine {
    TemplateEditor editor = TemplateEditor::Upper;
    int number = 1;  // 1-based

    bool operator==(const TemplateLine&) const = default;
};

// "upper.3" and the like; nullopt for anything else, a ring past the last
// one included.
std::optional<TemplateLine> parseTemplateLine(QStringView name);

// The name parseTemplateLine reads back.
QString templateLineName(TemplateLine line);

// Replaces the text of the line, as if the user had selected the whole line
// in its editor and typed text: every new character takes the format of the
// line's first character (of the editor's typing format when the line is
// empty or not there yet; missing lines before it come as empty lines), an
// "*" stays a star, and with "Кавычки «»" on straight quotes become angle
// quotes. A character the line's charset has no byte for (the renderer would
// draw "?"), a line break or another control character than a tab leaves
// the design as it was and gives false with the reason in *error.
bool setTemplateLine(DesignDocument& document, TemplateLine line, QStringView text, QString* error);

} // namespace kalmor
