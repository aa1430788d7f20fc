#pragma once

#include <QWidget>

class QLabel;

namespace kalmor {

// "О программе": a small tool window that opens at the main window's
// top-left corner and hides again when its title is clicked or Escape is
// pressed. It is created
// hidden with the main window and lives as long as it.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    // mainWindow anchors the window's position; version is the text of the
    // main window's version label.
    AboutWindow(QWidget* mainWindow, const QString& version);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* title_;
};

} // namespace kalmor
