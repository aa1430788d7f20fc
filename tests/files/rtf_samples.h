#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace kalmor::test {

// A sample from tests/data/rtf (see its README for where each comes from).
inline QByteArray rtfSample(const QString& name)
{
    QFile file(QStringLiteral(KALMOR_TEST_DATA "/rtf/") + name);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot open sample " << name.toStdString();
    return file.readAll();
}

} // namespace kalmor::test
