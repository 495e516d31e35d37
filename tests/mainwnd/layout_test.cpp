// Every window of the current resource set as the program shows it, with its style and the
// templates' fonts: each caption, label, button text, group-box title, tab caption and combo-box
// entry fits its control, every control lies whole inside its window or page, and no two controls
// overlap except where they are meant to (preset buttons that share a place, a lamp on its
// label). Built twice: for the English set and, with KOVRA_JAPANESE_LIBRARY, for the Japanese one.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <map>
#include <vector>

#include "main_window_fixture.h"
#include "shell/about_dlg.h"
#include "shell/language.h"
#include "ui/control_helpers.h"
#include "ui/resource_source.h"
#include "ui/window_style.h"

namespace kovra::test {
namespace {

// One suite name per resource set, so the two programs' cases stay apart in CTest.
#ifdef KOVRA_JAPANESE_LIBRARY
#define LAYOUT_SUITE JapaneseLayoutTest
class JapaneseSet : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(ui::ResourceSource::current().installLibrary(
                      QStringLiteral(KOVRA_JAPANESE_LIBRARY), QStringLiteral(":/ja")),
                  ui::LibraryInstall::Installed);
        LanguageIndex = kLanguageJapanese;
    }
};
[[maybe_unused]] const auto* const kJapaneseSet =
    ::testing::AddGlobalTestEnvironment(new JapaneseSet);
#else
#define LAYOUT_SUITE EnglishLayoutTest
#endif

// A laptop screen, less a title bar and a desktop panel.
constexpr QSize kScreen(1366, 768);
constexpr int kTitleBarAndPanelHeight = 80;

// Texts the windows put into controls after the template is loaded, by control id.
std::map<int, std::vector<int>> runTimeTextIds() {
    return {{ctl::kButtonConnect, {res::kStrConnect, res::kStrDisconnect}},
            {ctl::kLabelPositionRow, {res::kStrEncoderPosition, res::kStrHallsensorPosition}}};
}

QString describe(const QWidget* form, const QWidget* control) {
    return form->objectName() + "/" + control->objectName();
}

QSize textSize(const QWidget* control, const QString& text) {
    return control->fontMetrics().size(Qt::TextShowMnemonic, text);
}

// Where each kind of control draws its text, as the style lays it out.
QRect buttonTextRoom(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

QRect comboTextRoom(const QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    option.editable = combo->isEditable();
    // The label is drawn one pixel in from each side of the edit field.
    return combo->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
        .adjusted(1, 0, -1, 0);
}

QRect editTextRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    return edit->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
        .marginsRemoved(edit->textMargins());
}

// Collects every fault of one window, so a failing run lists them all at once.
class LayoutCheck {
public:
    void expectFits(const QString& where, const QString& text, QSize needed, QSize room) {
        if (needed.width() > room.width() || needed.height() > room.height()) {
            faults_ << QStringLiteral("%1 \"%2\" needs %3 x %4 px, has %5 x %6")
                           .arg(where, text)
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height());
        }
    }
    void fault(const QString& text) { faults_ << text; }
    void report() const { EXPECT_TRUE(faults_.isEmpty()) << faults_.join("\n").toStdString(); }

    // The texts of each control, then its place: whole inside `visible` and clear of the others.
    void checkForm(const QWidget* form, const QRect& visible) {
        const auto controls = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* control : controls) {
            checkTexts(form, control);
            if (!visible.contains(control->geometry())) {
                fault(describe(form, control) + " lies outside the visible " +
                      QStringLiteral("%1 x %2 px").arg(visible.width()).arg(visible.height()));
            }
        }
        for (qsizetype i = 0; i < controls.size(); ++i) {
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                checkPair(form, controls[i], controls[j]);
            }
        }
    }

private:
    void checkTexts(const QWidget* form, const QWidget* control) {
        const QString where = describe(form, control);
        QStringList texts;
        const int id = control->objectName().mid(1).toInt();
        const auto runTime = runTimeTextIds();
        if (const auto found = runTime.find(id);
            control->objectName().startsWith('c') && found != runTime.end()) {
            for (int stringId : found->second) {
                texts << ui::ResourceSource::current().string(stringId);
            }
        }
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            if (!label->pixmap().isNull() || id == ctl::kLabelLogFolder) return;  // elides
            texts << label->text();
            for (const QString& text : texts) {
                expectFits(where, text, textSize(label, text), label->contentsRect().size());
            }
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            const QSize room = buttonTextRoom(button).size();
            if (button->property("bitmapOnly").toBool()) {
                expectFits(where, "lamp", button->icon().actualSize(button->iconSize()), room);
                return;
            }
            texts << button->text();
            for (const QString& text : texts) expectFits(where, text, textSize(button, text), room);
        } else if (const auto* check = qobject_cast<const QCheckBox*>(control)) {
            expectFits(where, check->text(), check->sizeHint(), check->size());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
            expectFits(where, group->title(), group->minimumSizeHint(), group->size());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
            const QSize room = comboTextRoom(combo).size();
            for (int item = 0; item < combo->count(); ++item) {
                const QString text = combo->itemText(item);
                expectFits(where, text, textSize(combo, text), room);
            }
            expectFits(where, "(height)", QSize(0, combo->minimumSizeHint().height()),
                       combo->size());
        } else if (const auto* tabs = qobject_cast<const QTabWidget*>(control)) {
            // Every caption shows at once, without the bar's scroll buttons.
            expectFits(where, "(tab captions)", tabs->tabBar()->sizeHint(), tabs->size());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            expectFits(where, "(text height)", QSize(0, edit->fontMetrics().height()),
                       editTextRoom(edit).size());
        } else if (qobject_cast<const QSlider*>(control) != nullptr) {
            expectFits(where, "(height)", QSize(0, control->minimumSizeHint().height()),
                       control->size());
        }
    }

    void checkPair(const QWidget* form, const QWidget* a, const QWidget* b) {
        const QRect ra = a->geometry();
        const QRect rb = b->geometry();
        if (!ra.intersects(rb)) return;
        const bool aGroup = qobject_cast<const QGroupBox*>(a) != nullptr;
        const bool bGroup = qobject_cast<const QGroupBox*>(b) != nullptr;
        if (aGroup || bGroup) {
            // A control sits wholly inside a group box's frame, below its title, or wholly
            // outside the group box.
            const QWidget* group = aGroup ? a : b;
            const QRect inner = (aGroup ? ra : rb).marginsRemoved(group->contentsMargins());
            if (inner.contains(aGroup ? rb : ra) || (aGroup && bGroup && ra.contains(rb))) return;
        } else if (ra == rb && qobject_cast<const QPushButton*>(a) != nullptr &&
                   qobject_cast<const QPushButton*>(b) != nullptr) {
            return;  // preset buttons of two speeds share a place; one of them is shown
        } else if (isLampOnLabel(a, b) || isLampOnLabel(b, a)) {
            return;
        }
        fault(describe(form, a) + " and " + describe(form, b) + " overlap");
    }

    static bool isLampOnLabel(const QWidget* lamp, const QWidget* label) {
        return lamp->property("bitmapOnly").toBool() && qobject_cast<const QLabel*>(label);
    }

    QStringList faults_;
};

const QWidget* formOf(const QWidget* window) {
    return window->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

class LAYOUT_SUITE : public MainWindowTest {
protected:
    void SetUp() override {
        ui::installWindowStyle();
        MainWindowTest::SetUp();
    }

    // The main window and its five pages, as they come up for `model`.
    void checkMainWindow(ModelKind model) {
        profile.savedModel = model;
        openWindow();
        window->show();
        SCOPED_TRACE(QStringLiteral("model %1").arg(model).toStdString());

        LayoutCheck check;
        const QWidget* form = formOf(window.get());
        ASSERT_NE(form, nullptr);
        check.checkForm(form, QRect(QPoint(0, 0), window->size()));
        const QRect pageArea(QPoint(0, 0), ui::tabDisplayArea(tabs()).size());
        for (int tab = 0; tab < kTabCount; ++tab) {
            const QWidget* pageForm = formOf(window->page(tab));
            ASSERT_NE(pageForm, nullptr) << tab;
            check.expectFits(pageForm->objectName(), "(page)", pageForm->size(), pageArea.size());
            check.checkForm(pageForm, pageArea);
        }
        check.report();
    }
};

TEST_F(LAYOUT_SUITE, MainWindowFitsALaptopScreen) {
    openWindow();
    EXPECT_LE(window->width(), kScreen.width());
    EXPECT_LE(window->height(), kScreen.height() - kTitleBarAndPanelHeight);
}

TEST_F(LAYOUT_SUITE, EveryTextFitsAndNoControlsOverlapForEitherModel) {
    checkMainWindow(kModelRx11);
    window.reset();
    checkMainWindow(kModelRx12);
}

TEST_F(LAYOUT_SUITE, AboutBoxTextsFit) {
    CAboutDlg about;
    about.show();
    LayoutCheck check;
    check.checkForm(formOf(&about), QRect(QPoint(0, 0), about.size()));
    check.report();
}

}  // namespace
}  // namespace kovra::test
