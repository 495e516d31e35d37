// Where a resource set keeps each kind of resource below its root.
//
// The program's own English set lives under ":/en"; a language library registers the same layout
// under a root of its own (":/ja" for the Japanese library), so switching the root switches every
// lookup at once:
//   <root>/strings.json          string table, {"<id>": "<text>", ...}
//   <root>/templates/<id>.ui     dialog templates (Qt Designer files)
//   <root>/icons/<id>/<n>.png    one icon in several sizes
//   <root>/bitmaps/<id>.png      bitmaps
// resources/en/CMakeLists.txt offers kovra_add_resource_set() to compile a set in this layout.
#pragma once

#include <QString>

namespace kovra::res {

QString englishRoot();
QString stringTablePath(const QString& root);
QString templatePath(const QString& root, int templateId);
QString iconFolder(const QString& root, int iconId);
QString bitmapPath(const QString& root, int bitmapId);

}  // namespace kovra::res
