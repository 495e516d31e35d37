// The program's own resource set: every template carries every control its window binds, with
// the kind the window expects; strings, the icon and the lamp bitmaps load by id.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <map>
#include <memory>

#include "support/template_contract.h"
#include "ui/resource_source.h"
#include "ui/template_form.h"

namespace kovra::ui {
namespace {

using test::ControlKind;

bool hasKind(QWidget* control, ControlKind kind) {
    auto* button = qobject_cast<QPushButton*>(control);
    switch (kind) {
        case ControlKind::Label:
            return qobject_cast<QLabel*>(control) != nullptr;
        case ControlKind::Edit:
            return qobject_cast<QLineEdit*>(control) != nullptr;
        case ControlKind::Combo:
            return qobject_cast<QComboBox*>(control) != nullptr;
        case ControlKind::Button:
            return button != nullptr && !button->isCheckable();
        case ControlKind::Toggle:
            return button != nullptr && button->isCheckable();
        case ControlKind::CheckBox:
            return qobject_cast<QCheckBox*>(control) != nullptr;
        case ControlKind::Trackbar:
            return qobject_cast<QSlider*>(control) != nullptr;
        case ControlKind::Tabs:
            return qobject_cast<QTabWidget*>(control) != nullptr;
    }
    return false;
}

TEST(EnglishResources, EveryTemplateCarriesItsControls) {
    std::map<int, std::pair<std::unique_ptr<QWidget>, TemplateForm>> forms;
    for (const test::TemplateControl& expected : test::templateContract()) {
        auto& [host, form] = forms[expected.templateId];
        if (!host) {
            host = std::make_unique<QWidget>();
            ASSERT_TRUE(form.create(host.get(), expected.templateId)) << expected.templateId;
        }
        QWidget* control = form.control(expected.controlId);
        ASSERT_NE(control, nullptr)
            << "template " << expected.templateId << " control " << expected.controlId;
        EXPECT_TRUE(hasKind(control, expected.kind))
            << "template " << expected.templateId << " control " << expected.controlId << " is a "
            << control->metaObject()->className();
    }
    EXPECT_EQ(forms.size(), 7u);
}

TEST(EnglishResources, CaptionsAndResourceReferences) {
    QWidget host;
    TemplateForm main;
    ASSERT_TRUE(main.create(&host, 108));
    EXPECT_EQ(main.control<QPushButton>(1004)->text(), "Connect");
    EXPECT_EQ(main.control<QCheckBox>(1013)->text(), "Retrieve log");

    QWidget ioHost;
    TemplateForm io;
    ASSERT_TRUE(io.create(&ioHost, 111));
    // A lamp keeps its caption but shows only its bitmap.
    EXPECT_EQ(io.control<QPushButton>(1125)->text(), "");
    EXPECT_EQ(io.control<QPushButton>(1125)->accessibleName(), "IN1");

    QWidget aboutHost;
    TemplateForm about;
    ASSERT_TRUE(about.create(&aboutHost, 100));
    EXPECT_EQ(aboutHost.windowTitle(), "Kovra");
    EXPECT_EQ(about.control<QLabel>(1135)->text(), "Kovra V 1. 0. 0. 0");
    const auto icons = about.form()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(icons.begin(), icons.end(),
                            [](QLabel* label) { return !label->pixmap().isNull(); }));

    QWidget pulseHost;
    TemplateForm pulse;
    ASSERT_TRUE(pulse.create(&pulseHost, 112));
    EXPECT_EQ(pulse.control<QLabel>(1120)->text(), "グラフ描画");
}

TEST(EnglishResources, StringsIconAndLamps) {
    const ResourceSource& source = ResourceSource::current();
    EXPECT_EQ(source.string(118), "Kovra");
    EXPECT_EQ(source.string(123),
              "A error occurred during command transmission.\n"
              "There is a possibility that the command could not be written.");
    EXPECT_EQ(source.string(191), " Timed out while reading parameter.");
    EXPECT_EQ(source.string(126), "");  // never loaded, not carried
    EXPECT_EQ(source.format(231, 70000, 30),
              "The value [70000] to write to parameter address [30] is out of range.");
    EXPECT_EQ(source.string(164), "Motor2 error (Communication error)");
    EXPECT_EQ(source.string(198), "Motor1 Encoder position");

    const QList<QSize> sizes = source.icon(102).availableSizes();
    for (int side : {16, 32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    for (int lamp = 103; lamp <= 106; ++lamp) EXPECT_EQ(source.bitmap(lamp).size(), QSize(16, 16));
    EXPECT_EQ(source.createTemplate(99, nullptr), nullptr);
}

}  // namespace
}  // namespace kovra::ui
