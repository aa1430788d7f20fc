#pragma once

// The pointer and hot keys the demonstration tests drive by hand.

#include "app/pointer_access.h"

#include <QByteArray>
#include <QPoint>

#include <initializer_list>
#include <utility>
#include <vector>

namespace kalmor::test {

class FakePointer : public PointerAccess
{
public:
    QPoint position() const override { return at; }
    void moveTo(QPoint screenPos) override
    {
        at = screenPos;
        moves.push_back(screenPos);
    }
    void click() override { ++clicks; }
    HotKey takeHotKey() override { return key; }
    bool takeStopRequest() override { return std::exchange(stopRequested, false); }

    QPoint at;
    std::vector<QPoint> moves;  // every move, in order
    int clicks = 0;
    HotKey key = HotKey::None;  // held until the test lets go
    bool stopRequested = false;
};

// Bytes written out one by one, so that a file's layout reads in the test.
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

} // namespace kalmor::test
