// File open and save dialogs and the folder picker: a path, or nothing when cancelled.
//
// `filter` is a file-type text such as "Kovra_set parameter file(*.mon)"; its pattern in
// brackets is what the dialog lists. No default extension is added: a name typed without one
// is used as typed, and the save dialog replaces a file without asking unless told to ask. Tests
// answer the dialogs through setFileDialogHook() instead of showing them.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace kovra::ui {

enum class FileDialogKind { Open, Save, Folder };
enum class ReplaceExisting { Silently, AfterAsking };

std::optional<QString> chooseOpenFile(QWidget* parent, const QString& filter,
                                      const QString& initialName);
std::optional<QString> chooseSaveFile(QWidget* parent, const QString& filter,
                                      const QString& initialName,
                                      ReplaceExisting replace = ReplaceExisting::Silently);
std::optional<QString> chooseFolder(QWidget* parent);

// While set, every dialog goes to the hook and is not shown; an empty hook restores them.
using FileDialogHook = std::function<std::optional<QString>(
    FileDialogKind kind, const QString& filter, const QString& initialName)>;
void setFileDialogHook(FileDialogHook hook);

}  // namespace kovra::ui
