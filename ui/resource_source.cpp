/*
 * Holds the current root with its string table, plus an English table read once, and resolves
 * every id against files under the current root. Templates are loaded with QUiLoader, their
 * geometry is converted from dialog units to pixels, and then their icon and bitmap-only
 * properties are applied. switchRoot replaces the root and the string table together, so every id
 * resolves within one set.
 */
#include "ui/resource_source.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLibrary>
#include <QUiLoader>

#include "resources/en/resource_layout.h"
#include "ui/dialog_units.h"

namespace kovra::ui {

namespace {

// Size at which a template's static icon is drawn.
constexpr int kStaticIconSize = 32;

QHash<int, QString> readStringTable(const QString& path) {
    QHash<int, QString> table;
    QFile file(path);
    // An unreadable file, or text that is not a JSON object, gives an empty table, so every lookup
    // in it yields an empty string.
    if (!file.open(QIODevice::ReadOnly)) return table;
    const QJsonObject entries = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        bool isNumber = false;
        // Keys must be decimal ids and values must be strings; for example {"12": "Open", "x":
        // "Save"} keeps only 12.
        const int id = it.key().toInt(&isNumber);
        if (isNumber && it.value().isString()) table.insert(id, it.value().toString());
    }
    return table;
}

// Templates measure in dialog units of their own font; the form and the controls on it become
// pixels here. What the controls hold inside (a tab control's bar, a combo box's list) lays
// itself out.
void mapDialogUnitsToPixels(QWidget* form) {
    const DialogBaseUnits units = dialogBaseUnits(form->font());
    form->resize(dialogRectToPixels(QRect(QPoint(0, 0), form->size()), units).size());
    // Only direct children are mapped; controls nested deeper keep the geometry the template gave
    // them.
    for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setGeometry(dialogRectToPixels(control->geometry(), units));
    }
}

}  // namespace

ResourceSource& ResourceSource::current() {
    static ResourceSource source;
    return source;
}

ResourceSource::ResourceSource()
    : englishStrings_(readStringTable(res::stringTablePath(res::englishRoot()))) {
    switchRoot(res::englishRoot());
}

void ResourceSource::switchRoot(const QString& root) {
    root_ = root;
    // The old table is replaced, not merged, so an id that only the previous set had now yields an
    // empty string.
    strings_ = readStringTable(res::stringTablePath(root));
}

LibraryInstall ResourceSource::installLibrary(const QString& path, const QString& root) {
    // The QLibrary handle may go; the library itself stays loaded until the process ends.
    QLibrary library(path);
    // Returning before switchRoot leaves the root and strings untouched on failure.
    if (!library.load()) return LibraryInstall::LoadFailed;
    switchRoot(root);
    return LibraryInstall::Installed;
}

QString ResourceSource::string(int stringId) const { return strings_.value(stringId); }

QString ResourceSource::englishString(int stringId) const {
    return englishStrings_.value(stringId);
}

QString ResourceSource::format(int stringId, ...) const {
    va_list args;
    va_start(args, stringId);
    QString text = vformat(stringId, args);
    va_end(args);
    return text;
}

QString ResourceSource::vformat(int stringId, va_list args) const {
    // The text is converted to UTF-8 to serve as the format; a missing id gives an empty format
    // and so an empty result.
    return QString::vasprintf(string(stringId).toUtf8().constData(), args);
}

QWidget* ResourceSource::createTemplate(int templateId, QWidget* parent) const {
    QFile file(res::templatePath(root_, templateId));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    QUiLoader loader;
    QWidget* form = loader.load(&file, parent);
    if (form == nullptr) return nullptr;
    // Geometry is mapped first, while the template's font and sizes are still as loaded, and
    // resource references are applied after.
    mapDialogUnitsToPixels(form);
    applyResourceReferences(form);
    return form;
}

void ResourceSource::applyResourceReferences(QWidget* form) const {
    // Unlike the geometry mapping, this searches all descendants.
    for (QLabel* label : form->findChildren<QLabel*>()) {
        const QVariant iconId = label->property("resourceIcon");
        if (iconId.isValid()) {
            label->setPixmap(icon(iconId.toInt()).pixmap(kStaticIconSize, kStaticIconSize));
        }
    }
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        if (button->property("bitmapOnly").toBool()) {
            // The caption must still be set at this point, because it is moved to the accessible
            // name and then cleared.
            button->setAccessibleName(button->text());
            button->setText(QString());
        }
    }
}

QIcon ResourceSource::icon(int iconId) const {
    QIcon icon;
    const QDir folder(res::iconFolder(root_, iconId));
    // Each PNG in the icon's folder adds one size; a missing folder lists nothing and gives a null
    // icon.
    for (const QString& name : folder.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        icon.addFile(folder.filePath(name));
    }
    return icon;
}

QPixmap ResourceSource::bitmap(int bitmapId) const {
    return QPixmap(res::bitmapPath(root_, bitmapId));
}

}  // namespace kovra::ui
