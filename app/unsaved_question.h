#pragma once

#include <QString>

class QWidget;

namespace kalmor {

enum class UnsavedAnswer { Save, Discard, Cancel };

// "Сохранить изменения в «name»?" with "Сохранить", "Не сохранять" and
// "Отмена"; Escape and the close box cancel.
UnsavedAnswer askAboutUnsavedChanges(QWidget* parent, const QString& designName);

} // namespace kalmor
