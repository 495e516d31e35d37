// The process's one resource source: strings, dialog templates, icons and bitmaps by id.
//
// Every window loads what it shows through ResourceSource::current(), on the user-interface
// thread. It starts on the program's own English set (root ":/en"); installLibrary() loads a
// language library, whose compiled-in resources register themselves under their own root as the
// library loads, and makes that root current, so every later lookup by id goes there. The
// library is never unloaded. A string id missing from the current set yields an empty text and a
// missing template creates nothing; there is no fallback to the English set for single ids.
//
// Templates carry their font and measure in its dialog units (ui/dialog_units.h); a template is
// created at the pixel size its font gives it.
//
// Templates may name resources by id, as the platform's templates do: a QLabel with the dynamic
// property "resourceIcon" shows that icon, and a button with "bitmapOnly" keeps its caption as
// its accessible name and shows only the bitmap it is given (setButtonBitmap in
// ui/control_helpers.h).
#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <cstdarg>

class QWidget;

namespace kovra::ui {

enum class LibraryInstall { Installed, LoadFailed };

class ResourceSource {
public:
    static ResourceSource& current();

    const QString& root() const { return root_; }

    // Loads the shared library at `path` and makes `root` the source of every later lookup.
    // When the library does not load, the source stays as it was.
    LibraryInstall installLibrary(const QString& path, const QString& root);

    QString string(int stringId) const;
    // The program's own English text, whatever set is current: for file contents whose wording
    // must not follow the user's language (the exported CSV's headings).
    QString englishString(int stringId) const;
    // The string, used as a printf format: "%d" takes an int, "%s" a UTF-8 text
    // (qUtf8Printable).
    QString format(int stringId, ...) const;
    QString vformat(int stringId, va_list args) const;

    // Creates the template's widget tree as a child of `parent`; nullptr when the current set
    // has no such template.
    QWidget* createTemplate(int templateId, QWidget* parent) const;

    // All sizes of the icon; null when the current set has no such icon.
    QIcon icon(int iconId) const;
    QPixmap bitmap(int bitmapId) const;

private:
    ResourceSource();
    void switchRoot(const QString& root);
    void applyResourceReferences(QWidget* form) const;

    QString root_;
    QHash<int, QString> strings_;
    QHash<int, QString> englishStrings_;
};

}  // namespace kovra::ui
