/*
 * Each chooser asks the test hook when one is set and otherwise opens the matching QFileDialog,
 * turning an empty result into nothing. The hook is a function-local static shared by all three
 * choosers.
 */
#include "ui/file_dialogs.h"

#include <QFileDialog>

namespace kovra::ui {

namespace {

// Set and used on the user-interface thread only.
FileDialogHook& hook() {
    static FileDialogHook installed;
    return installed;
}

std::optional<QString> confirmed(const QString& path) {
    // QFileDialog returns an empty path when the user cancels, so empty means no choice.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace

void setFileDialogHook(FileDialogHook newHook) { hook() = std::move(newHook); }

std::optional<QString> chooseOpenFile(QWidget* parent, const QString& filter,
                                      const QString& initialName) {
    // The hook gets neither the parent nor, when saving, the replace choice.
    if (hook()) return hook()(FileDialogKind::Open, filter, initialName);
    return confirmed(QFileDialog::getOpenFileName(parent, QString(), initialName, filter));
}

std::optional<QString> chooseSaveFile(QWidget* parent, const QString& filter,
                                      const QString& initialName, ReplaceExisting replace) {
    if (hook()) return hook()(FileDialogKind::Save, filter, initialName);
    // DontConfirmOverwrite suppresses the overwrite question; AfterAsking keeps the default
    // options, under which the dialog asks.
    const QFileDialog::Options options = replace == ReplaceExisting::Silently
                                             ? QFileDialog::DontConfirmOverwrite
                                             : QFileDialog::Options();
    return confirmed(
        QFileDialog::getSaveFileName(parent, QString(), initialName, filter, nullptr, options));
}

std::optional<QString> chooseFolder(QWidget* parent) {
    if (hook()) return hook()(FileDialogKind::Folder, QString(), QString());
    return confirmed(QFileDialog::getExistingDirectory(parent));
}

}  // namespace kovra::ui
