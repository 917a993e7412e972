// Folders inside a temporary directory that goes away with the test.
#pragma once

#include <QTemporaryDir>

#include "runtime/folders.h"

namespace mq::test {

class TempFolders final : public Folders {
public:
    QString configFolder() const override { return dir.path() + QStringLiteral("/config"); }
    QString documentsFolder() const override { return dir.path() + QStringLiteral("/documents"); }
    QString picturesFolder() const override { return dir.path() + QStringLiteral("/pictures"); }

    QTemporaryDir dir;
};

}  // namespace mq::test
