// The program's own resource set: every template carries every control its window binds, with
// the kind the window expects and the English caption; strings, the icon and the lamp bitmaps
// load by id.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "support/string_texts.h"
#include "support/template_contract_check.h"
#include "ui/dialog_units.h"
#include "ui/resource_source.h"
#include "ui/template_form.h"

namespace kovra::ui {
namespace {

TEST(EnglishResources, EveryTemplateCarriesItsControlsWithTheirCaptions) {
    test::expectTemplatesMatchContract([](const std::string& english) { return english; });
}

// The dialog font the set-up installs, measured as dialog units are defined: "A".."Z" and
// "a".."z" are 312 pixels wide at 9 points, so the average width is 6; ascent 11 + descent 2.
TEST(DialogUnits, FollowTheTemplateFont) {
    const DialogBaseUnits units = dialogBaseUnits(QFont(QStringLiteral("IPAGothic"), 9));
    EXPECT_EQ(units.averageCharWidth, 6);
    EXPECT_EQ(units.charHeight, 13);

    // Edges map one by one (x * 6 / 4, y * 13 / 8, halves away from zero), so neighbours that
    // touch in dialog units touch in pixels although their widths round differently.
    const struct {
        QRect dialogUnits;
        QRect pixels;
    } cases[] = {
        {{0, 0, 580, 395}, {0, 0, 870, 642}},
        {{7, 4, 330, 54}, {11, 7, 495, 87}},
        {{1, 1, 1, 1}, {2, 2, 1, 1}},
        {{2, 1, 1, 1}, {3, 2, 2, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dialogRectToPixels(c.dialogUnits, units), c.pixels) << c.dialogUnits.x();
    }

    QWidget host;
    TemplateForm main;
    ASSERT_TRUE(main.create(&host, 108));
    EXPECT_EQ(host.size(), QSize(870, 681));
    EXPECT_EQ(main.control(1000)->geometry(), dialogRectToPixels({7, 62, 566, 352}, units));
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
    for (const test::StringTexts& expected : test::stringTexts()) {
        EXPECT_EQ(source.string(expected.id).toStdString(), expected.english) << expected.id;
    }
    EXPECT_EQ(source.string(126), "");  // never loaded, not carried
    EXPECT_EQ(source.format(231, 70000, 30),
              "The value [70000] to write to parameter address [30] is out of range.");

    const QList<QSize> sizes = source.icon(102).availableSizes();
    for (int side : {16, 32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    for (int lamp = 103; lamp <= 106; ++lamp) EXPECT_EQ(source.bitmap(lamp).size(), QSize(16, 16));
    EXPECT_EQ(source.createTemplate(99, nullptr), nullptr);
}

}  // namespace
}  // namespace kovra::ui
