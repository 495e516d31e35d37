// A window's controls, created from a dialog template and addressed by numeric id.
//
// Every control with an id carries the object name "c" + decimal id ("c1005"); controlName()
// is that one scheme. create() builds the template from the current resource source inside a
// host widget, which takes the template's caption and fixed size, and indexes the controls that
// exist at that moment, so pages created later inside the host (the main window's tab control)
// never answer for the host's ids.
#pragma once

#include <QString>
#include <QWidget>
#include <unordered_map>

namespace kovra::ui {

QString controlName(int controlId);

class TemplateForm {
public:
    // False when the current resource source has no such template; the host stays empty.
    bool create(QWidget* host, int templateId);

    bool isCreated() const { return form_ != nullptr; }
    QWidget* form() const { return form_; }

    // The control with this id, or nullptr when the template has none or it is not a T.
    template <class T = QWidget>
    T* control(int controlId) const {
        return qobject_cast<T*>(controlWidget(controlId));
    }

private:
    QWidget* controlWidget(int controlId) const;

    QWidget* form_ = nullptr;
    std::unordered_map<int, QWidget*> controls_;
};

}  // namespace kovra::ui
