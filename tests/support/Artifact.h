// Where a test program saves its screenshots: the ARTIFACT_DIR folder in the build tree, which
// the program's CMake file defines.
#pragma once

#include <QDir>
#include <QString>

namespace tests::support {

#ifdef ARTIFACT_DIR
inline QString Artifact(const QString& name)
{
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    return QStringLiteral(ARTIFACT_DIR "/") + name;
}
#endif

}  // namespace tests::support
