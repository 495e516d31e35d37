/*
 * Relaunches this executable detached, in the current folder, passing "/waitterminate" and this
 * process's id ahead of the given launch arguments.
 */
#include "shell/restart.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace kovra {

bool startNewInstance(const QStringList& launchArguments) {
    const QStringList arguments = QStringList{QStringLiteral("/waitterminate"),
                                              QString::number(QCoreApplication::applicationPid())} +
                                  launchArguments;
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments,
                                   QDir::currentPath());
}

}  // namespace kovra
