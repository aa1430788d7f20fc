#include "panels/bound_edit.h"

#include "model/control_rules.h"
#include "panels/messages.h"
#include "panels/panel_widgets.h"
#include "panels/typing_scope.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalmor {

BoundEdit::BoundEdit(DesignDocument& doc, ControlText id, int upDown, QWidget* parent)
    : QWidget(parent), doc_(doc), id_(id), upDown_(upDown), edit_(new QLineEdit(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(edit_, 1);
    if (upDown_ > 0) {
        auto* arrows = new QVBoxLayout;
        arrows->setContentsMargins(0, 0, 0, 0);
        arrows->setSpacing(0);
        up_ = upDownArrow(Qt::UpArrow, this);
        down_ = upDownArrow(Qt::DownArrow, this);
        up_->setObjectName(QStringLiteral("UpDown%1Up").arg(upDown_));
        down_->setObjectName(QStringLiteral("UpDown%1Down").arg(upDown_));
        arrows->addWidget(up_);
        arrows->addWidget(down_);
        row->addLayout(arrows);
        connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
        connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
        clickArrowsWithKeys(edit_, up_, down_);
    }
    setCaption(controlCaption(id_));
    connect(edit_, &QLineEdit::textEdited, this, &BoundEdit::typed);
    connect(edit_, &QLineEdit::editingFinished, this, &BoundEdit::left);
    refresh(true);
}

void BoundEdit::setCaption(const QString& caption)
{
    edit_->setAccessibleName(caption);
    if (up_) {
        up_->setToolTip(tr("Больше: %1").arg(caption));
        up_->setAccessibleName(up_->toolTip());
        down_->setToolTip(tr("Меньше: %1").arg(caption));
        down_->setAccessibleName(down_->toolTip());
    }
}

void BoundEdit::refresh(bool force)
{
    if (force) {
        markRejected(false);
        typing_ = false;
    }
    // A rule that rewrites its text ("-1" becomes "0", "1.0" becomes "1")
    // shows the rewrite once the field is left, not under the cursor, where
    // it would stop "1.05" from being typed.
    if (hasRejectedText() || typing_)
        return;
    const QString& text = doc_.controls.text(id_);
    if (edit_->text() != text) {
        edit_->setText(text);
        // A long number shows its leading digits, not its tail.
        if (!edit_->hasFocus())
            edit_->setCursorPosition(0);
    }
}

void BoundEdit::typed(const QString& text)
{
    typing_ = true;
    QString error;
    if (tryControlText(doc_, id_, text, &error)) {
        markRejected(false);
        const TypingScope typing(edit_);
        emit changed();
    } else {
        rejection_ = error;
        markRejected(true);
    }
}

void BoundEdit::left()
{
    typing_ = false;
    if (!hasRejectedText()) {
        refresh();
        emit fieldLeft();
        return;
    }
    const QString message = rejection_;
    // The edit goes back to the last text taken before the message shows,
    // so that the message box taking the focus finds nothing left to report.
    markRejected(false);
    refresh();
    showInputError(this, message);
    emit fieldLeft();
}

void BoundEdit::step(int direction)
{
    left();
    QString error;
    const bool stepped = stepUpDown(doc_, upDown_, direction, &error);
    refresh();
    if (!stepped) {
        showInputError(this, error);
        return;
    }
    emit changed();
}

void BoundEdit::markRejected(bool rejected)
{
    if (!rejected)
        rejection_.clear();
    // A rejected text is shown on a tinted field while it is being typed.
    edit_->setStyleSheet(rejected ? QStringLiteral("QLineEdit { background: #ffe4e1; }") : QString());
    edit_->setToolTip(rejected ? rejection_ : QString());
}

} // namespace kalmor
