#include "app/unsaved_question.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kalmor {

UnsavedAnswer askAboutUnsavedChanges(QWidget* parent, const QString& designName)
{
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
                    QStringLiteral("Сохранить изменения в «%1»?").arg(designName),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("unsavedChangesQuestion"));
    box.setInformativeText(QStringLiteral("Если не сохранить, изменения будут потеряны."));
    QPushButton* save = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedAnswer::Save;
    if (box.clickedButton() == discard)
        return UnsavedAnswer::Discard;
    return UnsavedAnswer::Cancel;
}

} // namespace kalmor
