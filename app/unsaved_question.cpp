/*
 * Shows a modal warning box that asks whether to save changes to the named design, and turns the
 * button pressed into an UnsavedAnswer. The texts are translated in the kalmor::UnsavedQuestion
 * context.
 */
#include "app/unsaved_question.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kalmor {

UnsavedAnswer askAboutUnsavedChanges(QWidget* parent, const QString& designName)
{
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
                    QCoreApplication::translate("kalmor::UnsavedQuestion", "Сохранить изменения в «%1»?")
                        .arg(designName),
                    QMessageBox::NoButton, parent);
    // The object name lets the box be found by name while it is open.
    box.setObjectName(QStringLiteral("unsavedChangesQuestion"));
    box.setInformativeText(QCoreApplication::translate("kalmor::UnsavedQuestion",
                                                       "Если не сохранить, изменения будут потеряны."));
    QPushButton* save = box.addButton(
        QCoreApplication::translate("kalmor::UnsavedQuestion", "Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(
        QCoreApplication::translate("kalmor::UnsavedQuestion", "Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(
        QCoreApplication::translate("kalmor::UnsavedQuestion", "Отмена"), QMessageBox::RejectRole);
    // Enter presses save and Escape presses cancel.
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    // exec blocks until the box is closed.
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedAnswer::Save;
    if (box.clickedButton() == discard)
        return UnsavedAnswer::Discard;
    // Cancel covers the cancel button and every other way the box can close.
    return UnsavedAnswer::Cancel;
}

} // namespace kalmor
