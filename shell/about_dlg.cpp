/*
 * Builds the About dialog from its template, makes OK accept the dialog and shows the version
 * line.
 */
#include "shell/about_dlg.h"

#include <QPushButton>

#include "resources/en/resource_ids.h"
#include "shell/app_values.h"

namespace kovra {

CAboutDlg::CAboutDlg(QWidget* parent) : ui::TemplateDialog(res::kDlgAbout, parent) {
    exchange().bindText(ctl::kLabelVersion, &versionLine_);
    if (auto* ok = control<QPushButton>(ctl::kOk)) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    // The field is bound above by its address, so it is filled in before push().
    versionLine_ = QStringLiteral("Kovra V ") + VersionText;
    push();
}

}  // namespace kovra
