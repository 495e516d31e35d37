// Where the Pulse Monitor's own file dialogs start: in the folder last used for them, with a
// name that tells which driver model a capture came from and when it was saved.
#pragma once

#include <QDateTime>
#include <QString>

#include "link/model_facts.h"

namespace kovra {

// "<folder>/Kovra_RX11_20261213-141502.<extension>"; only the name when no folder was used yet.
QString exportStartPath(const QString& folder, ModelKind model, const QDateTime& when,
                        const QString& extension);
// The folder of a chosen file, to start there next time.
QString folderOf(const QString& path);

}  // namespace kovra
