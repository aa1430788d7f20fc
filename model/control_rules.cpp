/*
 * Carries out the stored panel controls' change handlers on a DesignDocument: each setter stores
 * the control's new state and, when it changed, applies the matching rule to the design. A text
 * control's rule comes from four per-panel tables (ring panel, lines tab, centre tab, shape and
 * frame). Each rule parses, range-checks and stores through the shared decimalIn, integerIn and
 * storable helpers, whose messages name the control's caption. Check boxes, track bars, up-downs
 * and the form size spin are clamped and mapped straight onto design fields here.
 */
#include "model/control_rules.h"

#include "model/control_rules_p.h"
#include "model/number_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace kalmor {

namespace {

// Indexed by ControlText value, so the entry order must follow that enumeration. QT_TRANSLATE_NOOP
// only marks the Russian texts for extraction; controlCaption translates them at run time.
const std::array<const char*, kControlTextCount> kCaptions {
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Расположение строки"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Шрифт"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Шрифт"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Размер"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Размер"),
    // LabeledEdit1 .. LabeledEdit21
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Отступ сверху"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Отступ снизу"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Смещение в %"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Ширина симв."),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Толщина"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Высота символов в %"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Кол-во рисунков"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Вид \"Звёзды\""),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Ширина симв."),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Высота символов в %"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Ширина в %"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Высота в %"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Толщина обвода"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "По Y"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "По X"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Между символами"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Между строками"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Ширина листа в см"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Высота листа в см"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Размещение по X"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Размещение по Y"),
    // Edit1 .. Edit18
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Толщина линии 1"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Толщина линии 2"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Интервал"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Толщина"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Кол-во рисунков"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Радиус"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Радиус Y"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "X2"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Y2"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Интервал между символами"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "мм на пт"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Размер в мм"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Разрешение в пикселях"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Угол поворота"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "мм на пт"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Размер в мм"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Кол-во линий"),
    QT_TRANSLATE_NOOP("kalmor::ControlRules", "Допуск")};

rules::TextRule ruleOf(ControlText id)
{
    // Each panel's table is asked in turn and the first rule found wins; if none gives one, the
    // control has no rule and any text is accepted.
    for (auto table : {rules::ringPanelRule, rules::linesTabRule, rules::centreTabRule,
                       rules::shapeAndFrameRule}) {
        if (rules::TextRule rule = table(id))
            return rule;
    }
    return nullptr;
}

struct Range {
    int low;
    int high;
};

// Ranges of the up-downs that keep one; the step arrows (positions without
// meaning) keep whatever they hold.
std::optional<Range> upDownRange(int n)
{
    // For example, 22 keeps the image resolution within 250..2800, 21 the ring selector within
    // 1..50 and 32 the picture selector within 1..5.
    switch (n) {
    case 5: return Range {1, 1000};
    case 13: return Range {-100, 100};
    case 14: case 23: return Range {1, 300};
    case 17: case 18: case 19: case 25: case 26: case 27: case 28: return Range {1, 999};
    case 20: return Range {1, 17};
    case 21: return Range {1, 50};
    case 22: return Range {kMinImageSize, kMaxImageSize};
    case 32: return Range {1, 5};
    case 39: return Range {-360, 360};
    case 40: return Range {1, kMaxWearLines};
    case 41: return Range {1, kMaxWearTolerance};
    default: return std::nullopt;
    }
}

} // namespace

namespace rules {

std::optional<double> decimalIn(const DesignDocument& doc, ControlText id, QString* error)
{
    // Parses the text already stored in doc.controls, not a new value; the message is written only
    // when error is non-null.
    const QString& text = doc.controls.text(id);
    if (auto value = parseDecimal(text))
        return value;
    if (error)
        *error = QCoreApplication::translate("kalmor::ControlRules", "«%1» в поле «%2» не является числом")
                     .arg(text, controlCaption(id));
    return std::nullopt;
}

std::optional<std::int32_t> integerIn(const DesignDocument& doc, ControlText id, QString* error)
{
    const QString& text = doc.controls.text(id);
    if (auto value = parseInteger(text))
        return value;
    if (error)
        *error = QCoreApplication::translate("kalmor::ControlRules",
                                             "«%1» в поле «%2» не является целым числом")
                     .arg(text, controlCaption(id));
    return std::nullopt;
}

bool storable(const DesignDocument& doc, ControlText id, RangedValue item, double value, QString* error)
{
    // The message quotes the stored text, the control's caption and the range text of item.
    if (withinRange(item, value))
        return true;
    if (error)
        *error = QCoreApplication::translate("kalmor::ControlRules", "«%1» в поле «%2» вне пределов %3")
                     .arg(doc.controls.text(id), controlCaption(id), rangeText(item));
    return false;
}

TextLineStyle& shownRing(DesignDocument& doc)
{
    // currentLine is clamped to 1..kRingCount, so a stored 0 shows ring 1.
    return doc.design.lineStyles[std::clamp(int(doc.design.currentLine), 1, kRingCount)];
}

int shownCentrePicture(const DesignDocument& doc)
{
    // Clamped like shownRing, so an out-of-range index still selects picture 1 or
    // kCentrePictureCount.
    return std::clamp(int(doc.design.currentCentrePicture), 1, kCentrePictureCount);
}

bool setBoundUpDown(DesignDocument& doc, int upDown, ControlText boundEdit, std::int64_t position,
                    QString* error)
{
    // upDown must be one that upDownRange gives a range for.
    const Range range = *upDownRange(upDown);
    // For example, up-down 20 given 40 stores 17, and the bound edit then shows "17", which runs
    // that edit's rule.
    const auto clamped = std::int16_t(std::clamp<std::int64_t>(position, range.low, range.high));
    doc.controls.upDowns[upDown] = clamped;
    return setControlText(doc, boundEdit, integerText(clamped), error);
}

} // namespace rules

QString controlCaption(ControlText id)
{
    // id must lie within kCaptions, which holds kControlTextCount entries.
    return QCoreApplication::translate("kalmor::ControlRules", kCaptions[std::size_t(id)]);
}

bool setControlText(DesignDocument& doc, ControlText id, const QString& text, QString* error)
{
    // Setting the same text runs no rule and succeeds, so restoring unchanged controls does not
    // rerun rules.
    if (doc.controls.text(id) == text)
        return true;
    // Rules read their input back from doc.controls, so the text is stored before the rule runs.
    doc.controls.text(id) = text;
    const rules::TextRule rule = ruleOf(id);
    return !rule || rule(doc, error);
}

bool tryControlText(DesignDocument& doc, ControlText id, const QString& text, QString* error)
{
    // A copy is taken because setControlText overwrites the stored text before the rule decides.
    const QString before = doc.controls.text(id);
    if (setControlText(doc, id, text, error))
        return true;
    // Every rule parses before it stores anything, so only the text moved.
    doc.controls.text(id) = before;
    return false;
}

void setCheckBox(DesignDocument& doc, int n, bool checked)
{
    if (doc.controls.checkBoxes[n] == checked)
        return;
    doc.controls.checkBoxes[n] = checked;
    SealDesign& d = doc.design;
    // Design fields stored as bytes take 0 or 1; bool fields take checked directly.
    const std::uint8_t flag = checked ? 1 : 0;
    switch (n) {
    case 1: d.frameOfPictures = checked; break;
    case 2: d.framePictureBand.uniform = flag; break;
    case 3: d.minimalIndent = checked; break;
    case 4: d.autoDistribute = checked; break;
    // Ring boxes act on shownRing, so they follow currentLine.
    case 5: rules::shownRing(doc).inverted = flag; break;
    case 6: rules::shownRing(doc).underlineOfPictures = flag; break;
    case 7: d.framePictureBand.perSide = flag; break;
    case 8: rules::shownRing(doc).underline.perSide = flag; break;
    case 9: rules::shownRing(doc).underline.uniform = flag; break;
    case 10: d.splitBySides = checked; break;
    case 12: d.centrePictureEnabled[rules::shownCentrePicture(doc)] = flag; break;
    case 13: d.centrePictureAutoSize[rules::shownCentrePicture(doc)] = flag; break;
    // 11 has no rule; 14 (angle quotes) acts on the editors, not the design.
    default: break;
    }
}

void setTrackBar(DesignDocument& doc, int n, int position)
{
    // Track bar 1 stops at 254, which keeps the threshold 255 - position at 1 or more; the ink
    // sliders take 0..255.
    position = std::clamp(position, 0, n == 1 ? 254 : 255);
    if (doc.controls.trackBars[n] == position)
        return;
    doc.controls.trackBars[n] = position;
    // Track bar 1 is the threshold for the next opened picture and sets nothing.
    if (n >= 2) {
        const auto& t = doc.controls.trackBars;
        // Any ink slider change rebuilds inkColor from all three positions, with bar 2 as the
        // first argument of rgb, bar 3 the second and bar 4 the third.
        doc.design.inkColor = rgb(t[2], t[3], t[4]);
    }
}

void setUpDown(DesignDocument& doc, int n, int position)
{
    // Up-downs without a range take the full int16 range, so the cast never wraps.
    const Range range = upDownRange(n).value_or(Range {-32768, 32767});
    // Stored unconditionally and without running a rule; the bound edit keeps its own text.
    doc.controls.upDowns[n] = std::int16_t(std::clamp(position, range.low, range.high));
}

void setFormSizeSpin(DesignDocument& doc, int value)
{
    // For example, 250 becomes 200, and the same value goes to both the spin and formSizeMm.
    value = std::clamp(value, 1, 200);
    if (doc.controls.spinEdit1 == value)
        return;
    doc.controls.spinEdit1 = value;
    doc.design.formSizeMm = value;
}

} // namespace kalmor
