#include "waveform/export_paths.h"

#include <QDir>
#include <QFileInfo>

namespace kovra {

QString exportStartPath(const QString& folder, ModelKind model, const QDateTime& when,
                        const QString& extension) {
    // Digits only in the time, whatever the user's locale, so the names sort by time.
    const QString name = QStringLiteral("Kovra_%1_%2.%3")
                             .arg(QString::fromLatin1(modelFacts(model).optionName).toUpper(),
                                  when.toString(QStringLiteral("yyyyMMdd-HHmmss")), extension);
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

}  // namespace kovra
