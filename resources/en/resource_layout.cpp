/*
 * Builds each resource path by joining a root and an id, so one layout serves every root.
 */
#include "resources/en/resource_layout.h"

namespace kovra::res {

QString englishRoot() { return QStringLiteral(":/en"); }

QString stringTablePath(const QString& root) { return root + QStringLiteral("/strings.json"); }

QString templatePath(const QString& root, int templateId) {
    // For example, root ":/ja" and id 100 give ":/ja/templates/100.ui".
    return QStringLiteral("%1/templates/%2.ui").arg(root).arg(templateId);
}

QString iconFolder(const QString& root, int iconId) {
    return QStringLiteral("%1/icons/%2").arg(root).arg(iconId);
}

QString bitmapPath(const QString& root, int bitmapId) {
    return QStringLiteral("%1/bitmaps/%2.png").arg(root).arg(bitmapId);
}

}  // namespace kovra::res
