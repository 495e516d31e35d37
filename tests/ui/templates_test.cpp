// The program's own resource set: every template carries every control its window binds, with
// the kind the window expects and the English caption; strings, the icon and the lamp bitmaps
// load by id.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>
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
        case ControlKind::Group:
            return qobject_cast<QGroupBox*>(control) != nullptr;
    }
    return false;
}

// The caption as the template gives it; a lamp keeps its caption as its accessible name.
QString captionOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->property("bitmapOnly").toBool() ? button->accessibleName() : button->text();
    }
    return QString();
}

TEST(EnglishResources, EveryTemplateCarriesItsControlsWithTheirCaptions) {
    std::map<int, std::pair<std::unique_ptr<QWidget>, TemplateForm>> forms;
    for (const test::TemplateControl& expected : test::templateContract()) {
        auto& [host, form] = forms[expected.templateId];
        if (!host) {
            host = std::make_unique<QWidget>();
            ASSERT_TRUE(form.create(host.get(), expected.templateId)) << expected.templateId;
        }
        const QString caption = QString::fromStdString(expected.englishCaption);
        if (expected.controlId == test::kNoId) {
            const auto all = form.form()->findChildren<QWidget*>();
            EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                    [&](QWidget* control) {
                                        return hasKind(control, expected.kind) &&
                                               captionOf(control) == caption;
                                    }))
                << "template " << expected.templateId << " has no \"" << expected.englishCaption
                << "\"";
            continue;
        }
        QWidget* control = form.control(expected.controlId);
        ASSERT_NE(control, nullptr)
            << "template " << expected.templateId << " control " << expected.controlId;
        EXPECT_TRUE(hasKind(control, expected.kind))
            << "template " << expected.templateId << " control " << expected.controlId << " is a "
            << control->metaObject()->className();
        if (!caption.isEmpty()) {
            EXPECT_EQ(captionOf(control), caption)
                << "template " << expected.templateId << " control " << expected.controlId;
        }
    }
    EXPECT_EQ(forms.size(), 7u);
}

TEST(EnglishResources, TitleAndResourceReferences) {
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
    const auto icons = about.form()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(icons.begin(), icons.end(),
                            [](QLabel* label) { return !label->pixmap().isNull(); }));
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
