// Qt's own texts follow the program's language: in Japanese a Yes/No box reads はい/いいえ. Without
// the system's translations the box keeps Qt's English buttons, and nothing is reported.
#include "shell/platform_translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "shell/language.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace kovra {
namespace {

// The button texts of the program's Yes/No box as it comes up, without mnemonic markers; the box
// is answered No.
QStringList yesNoButtonTexts() {
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No}) {
            texts << box->button(button)->text().remove(QLatin1Char('&'));
        }
        box->button(QMessageBox::No)->click();
    });
    ui::messageBox(QStringLiteral("?"), ui::MessageButtons::YesNo);
    return texts;
}

TEST(PlatformTranslations, YesNoBoxFollowsTheLanguage) {
    EXPECT_EQ(installPlatformTranslations(kLanguageEnglish), nullptr);
    EXPECT_EQ(yesNoButtonTexts(), (QStringList{"Yes", "No"}));

    test::TempDir empty;
    EXPECT_EQ(
        installPlatformTranslations(kLanguageJapanese, QString::fromStdString(empty.folder())),
        nullptr);
    EXPECT_EQ(yesNoButtonTexts(), (QStringList{"Yes", "No"}));

    {
        const auto japanese = installPlatformTranslations(kLanguageJapanese);
        ASSERT_NE(japanese, nullptr)
            << "no Qt translations in " << qPrintable(platformTranslationsFolder());
        const QStringList texts = yesNoButtonTexts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(texts[0].startsWith("はい")) << qPrintable(texts[0]);
        EXPECT_TRUE(texts[1].startsWith("いいえ")) << qPrintable(texts[1]);
    }
    // Released, the translations no longer apply.
    EXPECT_EQ(yesNoButtonTexts(), (QStringList{"Yes", "No"}));
}

}  // namespace
}  // namespace kovra
