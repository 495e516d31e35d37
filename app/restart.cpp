/*
 * Starts a detached copy of this program, in the current folder, told to wait for this process to
 * end.
 */
#include "app/restart.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace kovra {

bool startNewInstance() {
    return QProcess::startDetached(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("/waitterminate"), QString::number(QCoreApplication::applicationPid())},
        QDir::currentPath());
}

}  // namespace kovra
