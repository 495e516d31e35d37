/*
 * Builds the default log folder path from the environment, treating a relative XDG_DATA_HOME like
 * an unset one.
 */
#include "app/default_log_folder.h"

#include <QDir>

namespace kovra {

QString defaultLogFolder() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome)) {
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    }
    return dataHome + QStringLiteral("/Kovra/");
}

}  // namespace kovra
