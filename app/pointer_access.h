#pragma once

#include <QObject>
#include <QPoint>

namespace kalmor {

// The keys a recording listens for: Esc clicks, F1 pauses, F2 stops.
enum class HotKey { None, Esc, F1, F2 };

// The pointer and the hot keys as the demonstration recorder and player use
// them. The desktop has one; tests put in their own.
class PointerAccess
{
public:
    virtual ~PointerAccess() = default;

    // The pointer's position in screen coordinates.
    virtual QPoint position() const = 0;
    virtual void moveTo(QPoint screenPos) = 0;
    // A left press and release where the pointer is.
    virtual void click() = 0;
    // The hot key held down now, or else the one pressed since the previous
    // call, so that a tap between two steps still counts.
    virtual HotKey takeHotKey() = 0;
    // Whether Esc was released since the previous call.
    virtual bool takeStopRequest() = 0;
};

// The real pointer through Qt: its position and moves on X11 (Wayland lets
// no program read or move the pointer outside its windows), clicks delivered
// to the widget under the pointer, and keys watched in every window of the
// program.
class DesktopPointerAccess final : public QObject, public PointerAccess
{
public:
    DesktopPointerAccess();
    ~DesktopPointerAccess() override;

    QPoint position() const override;
    void moveTo(QPoint screenPos) override;
    void click() override;
    HotKey takeHotKey() override;
    bool takeStopRequest() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HotKey held_ = HotKey::None;
    HotKey pressed_ = HotKey::None;
    bool escReleased_ = false;
};

} // namespace kalmor
