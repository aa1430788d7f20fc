#pragma once

#include <QByteArrayView>
#include <QCoreApplication>
#include <QTranslator>

namespace kalmor::testing {

// Installed for its lifetime: every text of the program's own contexts comes
// back in brackets, so a test sees which parts of a message went through
// translation, and that nothing was translated before it was installed.
class MarkingTranslator : public QTranslator {
public:
    MarkingTranslator() { QCoreApplication::installTranslator(this); }
    ~MarkingTranslator() override { QCoreApplication::removeTranslator(this); }

    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (!QByteArrayView(context).startsWith("kalmor::"))
            return {};
        return QLatin1Char('[') + QString::fromUtf8(source) + QLatin1Char(']');
    }
    bool isEmpty() const override { return false; }
};

} // namespace kalmor::testing
