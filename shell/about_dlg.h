// The About box (template 100): the program icon, "Kovra V " with the version, a legal notice and
// OK. Opened modally from the main window's menu item 0x10 ("ABOUT Kovra").
#pragma once

#include <QString>

#include "ui/template_window.h"

namespace kovra {

class CAboutDlg final : public ui::TemplateDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

private:
    QString versionLine_;
};

}  // namespace kovra
