/*
 * Builds a window's controls from a dialog template and finds them again by numeric id. create()
 * makes the template inside the host, gives the host its caption and size, and indexes each child
 * whose object name follows controlName()'s scheme. controlWidget() answers from that index, which
 * only create() fills.
 */
#include "ui/template_form.h"

#include <QRegularExpression>

#include "ui/accessible_toggle.h"
#include "ui/resource_source.h"

namespace kovra::ui {

QString controlName(int controlId) { return QStringLiteral("c%1").arg(controlId); }

bool TemplateForm::create(QWidget* host, int templateId) {
    // Every window's toggles then click for assistive technology too, whoever made the window.
    installAccessibleToggles();
    form_ = ResourceSource::current().createTemplate(templateId, host);
    if (form_ == nullptr) return false;
    form_->move(0, 0);
    host->setWindowTitle(form_->windowTitle());
    host->setFixedSize(form_->size());

    static const QRegularExpression idName(QStringLiteral("^c(\\d+)$"));
    for (QWidget* widget : form_->findChildren<QWidget*>()) {
        const QRegularExpressionMatch match = idName.match(widget->objectName());
        // A name such as "c1005" gives id 1005, while "c12x" or "C5" is never indexed. When two
        // widgets share an id, emplace keeps the first one found.
        if (match.hasMatch()) controls_.emplace(match.captured(1).toInt(), widget);
    }
    return true;
}

QWidget* TemplateForm::controlWidget(int controlId) const {
    const auto found = controls_.find(controlId);
    return found == controls_.end() ? nullptr : found->second;
}

}  // namespace kovra::ui
