#include "panels/ring_star_sample.h"

#include "model/control_rules.h"
#include "model/star_kinds.h"
#include "panels/panel_widgets.h"
#include "render/font_matching.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmor {

namespace {

// The charset a ring cell starts with; it only decides the code page of the
// text faces' bytes, and the star bytes of those faces read alike in both
// pages the program types in.
constexpr std::uint8_t kDefaultCharset = 1;

} // namespace

RingStarSample::RingStarSample(DesignDocument& doc, QWidget* parent)
    : QWidget(parent)
    , doc_(doc)
    , edit_(new QLineEdit(this))
    , up_(upDownArrow(Qt::UpArrow, this))
    , down_(upDownArrow(Qt::DownArrow, this))
{
    edit_->setReadOnly(true);
    edit_->setAlignment(Qt::AlignCenter);
    up_->setObjectName(QStringLiteral("UpDown20Up"));
    down_->setObjectName(QStringLiteral("UpDown20Down"));

    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(edit_, 1);
    row->addLayout(arrows);

    connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    clickArrowsWithKeys(edit_, up_, down_);
    setCaption(controlCaption(labeledEdit(8)));
    refresh();
}

void RingStarSample::setCaption(const QString& caption)
{
    edit_->setAccessibleName(caption);
    up_->setToolTip(tr("Следующий вид: %1").arg(caption));
    up_->setAccessibleName(up_->toolTip());
    down_->setToolTip(tr("Предыдущий вид: %1").arg(caption));
    down_->setAccessibleName(down_->toolTip());
}

void RingStarSample::refresh()
{
    const auto row = std::size_t(starKindRow(doc_.controls.upDowns[20]));
    const MatchedGlyph glyph = matchGlyph(QString::fromLatin1(starFonts[row]), kDefaultCharset,
                                          starChars[row], GlyphStyle {});
    QFont font = glyph.font;
    // A little larger than the field's text, so that the star's shape shows.
    font.setPointSizeF(this->font().pointSizeF() * 1.3);
    edit_->setFont(font);
    if (edit_->text() != glyph.text)
        edit_->setText(glyph.text);
    edit_->setToolTip(tr("Шрифт звезды: %1").arg(QString::fromLatin1(starFonts[row])));
}

void RingStarSample::step(int direction)
{
    const TextLineStyle& ring =
        doc_.design.lineStyles[std::size_t(std::clamp(int(doc_.design.currentLine), 1, kRingCount))];
    const int before = doc_.controls.upDowns[20];
    const int drawnBefore = ring.starKind;
    setStarKind(doc_, before + direction);
    refresh();
    // At either end of the table the arrows change nothing to redraw.
    if (doc_.controls.upDowns[20] != before || ring.starKind != drawnBefore)
        emit changed();
}

} // namespace kalmor
