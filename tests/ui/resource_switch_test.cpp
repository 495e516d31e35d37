// Installing a language library moves every lookup by id to the library's own resources; a
// library that does not load leaves the program's own resources in place.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <memory>

#include "ui/resource_source.h"

namespace kovra::ui {
namespace {

TEST(ResourceSwitch, LibraryBecomesTheSourceOfStringsAndTemplates) {
    ResourceSource& source = ResourceSource::current();
    ASSERT_EQ(source.string(117), "English");

    EXPECT_EQ(source.installLibrary(QStringLiteral("/nonexistent/Kovra_NONE.so"),
                                    QStringLiteral(":/none")),
              LibraryInstall::LoadFailed);
    EXPECT_EQ(source.string(117), "English");

    ASSERT_EQ(source.installLibrary(QStringLiteral(KOVRA_TEST_LANGUAGE_LIBRARY),
                                    QStringLiteral(":/test")),
              LibraryInstall::Installed);
    EXPECT_EQ(source.string(117), "Englisch");
    EXPECT_EQ(source.format(124, "ttyUSB0"), "ttyUSB0 ist getrennt.");
    // No fallback to the English set for ids the library lacks.
    EXPECT_EQ(source.string(118), "");
    // Files whose wording must not follow the language still find the English texts.
    EXPECT_EQ(source.englishString(117), "English");
    EXPECT_EQ(source.englishString(118), "Kovra");

    auto host = std::make_unique<QWidget>();
    QWidget* about = source.createTemplate(100, host.get());
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "Testsprache");
    EXPECT_EQ(about->findChild<QLabel*>("c1135")->text(), "Version");
    EXPECT_EQ(source.createTemplate(108, host.get()), nullptr);
    EXPECT_TRUE(source.icon(102).isNull());
    EXPECT_TRUE(source.bitmap(104).isNull());
}

}  // namespace
}  // namespace kovra::ui
