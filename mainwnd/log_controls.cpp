// The communication log controls: "Retrieve log" opens and closes the file, "Select Folder"
// chooses where it goes, "Open Folder" shows that folder on the desktop.
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QUrl>

#include "app/default_log_folder.h"
#include "mainwnd/kovra_dlg.h"
#include "resources/en/resource_ids.h"
#include "shell/app_profile.h"
#include "shell/language.h"
#include "ui/file_dialogs.h"
#include "ui/resource_source.h"

namespace kovra {

namespace {

// These texts go by the chosen language, not by the loaded resources.
QString folderOpenFailureText(int32_t languageIndex, const QString& folder) {
    const QString text = languageIndex == kLanguageJapanese
                             ? QStringLiteral("下記、ログフォルダを開く事ができませんでした。\n%1")
                             : QStringLiteral("Failed to open log folder. \n%1");
    return text.arg(folder);
}

}  // namespace

void CKovraDlg::onRetrieveLogClicked() {
    readControls();
    if (retrieveLog_.load() == 1) {
        // An installer would have made the default folder; it is made when logging first needs
        // it. A folder the user chose is never created.
        if (profile_.logFolder == defaultLogFolder()) QDir().mkpath(profile_.logFolder);
        std::string path;
        // On failure the box stays checked; logging starts only with the next check.
        if (!commLog_.open(profile_.logFolder.toStdString(), &path)) {
            ui::messageBox(QString::fromStdString(logOpenFailureText(LanguageIndex, path)),
                           ui::MessageButtons::Ok, this);
        }
    } else if (commLog_.logOpen.load() == 1) {
        commLog_.close();
    }
}

// A log file that is open stays where it is; the next one goes to the new folder.
void CKovraDlg::onSelectFolder() {
    const std::optional<QString> chosen = ui::chooseFolder(this);
    if (!chosen) return;
    profile_.logFolder = chosen->endsWith(QLatin1Char('/')) ? *chosen : *chosen + QLatin1Char('/');
    writeControls();
}

void CKovraDlg::onOpenFolder() {
    if (!QDir(profile_.logFolder).exists()) {
        ui::messageBox(folderOpenFailureText(LanguageIndex, profile_.logFolder),
                       ui::MessageButtons::Ok, this);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(profile_.logFolder))) {
        ui::messageBox(ui::ResourceSource::current().format(res::kStrNoFolderProgram,
                                                            qUtf8Printable(profile_.logFolder)),
                       ui::MessageButtons::Ok, this);
    }
}

// A long path is shortened in its middle, so its start and the folder's own name stay visible.
void CKovraDlg::showLogFolder() {
    auto* label = control<QLabel>(ctl::kLabelLogFolder);
    label->setText(
        label->fontMetrics().elidedText(profile_.logFolder, Qt::ElideMiddle, label->width()));
    label->setToolTip(profile_.logFolder);
}

}  // namespace kovra
