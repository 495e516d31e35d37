// The program in Japanese: the Japanese library is installed as the resource source before any
// window exists, as start-up does for a stored Japanese selection. Every template, string, icon
// and lamp then comes from it, and the messages that name an address and a value name the
// address first.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QXmlStreamReader>

#include "link/link_flags.h"
#include "main_window_fixture.h"
#include "params/param_messages.h"
#include "params/parameter_dlg.h"
#include "resources/en/resource_ids.h"
#include "resources/en/resource_layout.h"
#include "shell/language.h"
#include "sim/simulated_port.h"
#include "support/japanese_captions.h"
#include "support/string_texts.h"
#include "support/template_contract_check.h"
#include "ui/resource_source.h"

namespace kovra::test {
namespace {

// Qt resource path of the Japanese tree, which the tests below compare against res::englishRoot().
const QString kJapaneseRoot = QStringLiteral(":/ja");

// As a global environment, its SetUp runs once before any test. It installs the Japanese library
// as the current resource source and selects the Japanese language for every test in the program.
class JapaneseSet : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(ui::ResourceSource::current().installLibrary(
                      QStringLiteral(KOVRA_JAPANESE_LIBRARY), kJapaneseRoot),
                  ui::LibraryInstall::Installed);
        LanguageIndex = kLanguageJapanese;
    }
};
// Registration happens at static initialisation, and Google Test takes ownership of the
// environment, so it is never deleted here.
[[maybe_unused]] const auto* const kJapaneseSet =
    ::testing::AddGlobalTestEnvironment(new JapaneseSet);

TEST(JapaneseResources, EveryTemplateCarriesItsControlsWithJapaneseCaptions) {
    // Each English caption must have a Japanese one unless it reads the same in both languages;
    // either way, the expected caption is handed back to the contract check.
    expectTemplatesMatchContract([](const std::string& english) -> std::string {
        if (const std::optional<std::string> japanese = japaneseCaption(english)) return *japanese;
        EXPECT_TRUE(isSameInBothLanguages(english))
            << "no Japanese caption for \"" << english << "\"";
        return english;
    });
}

// Ids added to the English set later must not show as empty texts in Japanese.
TEST(JapaneseResources, EveryEnglishStringHasAJapaneseText) {
    QFile english(res::stringTablePath(res::englishRoot()));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    // The ids are the keys of the English string table, and each is read back through the Japanese
    // source by number.
    const QStringList ids = QJsonDocument::fromJson(english.readAll()).object().keys();
    // Guards against a table that failed to parse, since zero keys would let the loop pass without
    // checking anything.
    EXPECT_GT(ids.size(), 90);
    for (const QString& id : ids) {
        EXPECT_FALSE(ui::ResourceSource::current().string(id.toInt()).isEmpty())
            << "string " << id.toStdString();
    }
}

// A template as its controls and styles: one line per control or property, in file order, with
// positions and the texts of captions left out (those are the language's own).
QStringList templateStructure(const QString& root, int templateId) {
    QFile file(res::templatePath(root, templateId));
    // A missing file gives an empty list, which the caller treats as a failure on the English
    // side.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    QXmlStreamReader xml(&file);
    // Name of the most recent property element. Value elements found later are reported under it
    // until a resources or connections element clears it.
    QString property;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QString name = xml.name().toString();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (name == "widget") {
            lines << QStringLiteral("widget %1 %2")
                         .arg(attributes.value("class").toString(),
                              attributes.value("name").toString());
        } else if (name == "property") {
            property = attributes.value("name").toString();
        } else if (name == "resources" || name == "connections") {
            property.clear();
        } else if (name == "string") {
            // Captions belong to each language, so only the presence of a text is compared.
            lines << property + " (text)";
            xml.skipCurrentElement();
        } else if (name == "rect") {
            // Geometry is skipped along with its children, so positions never reach the lines.
            xml.skipCurrentElement();
        } else if (!property.isEmpty() && name != "font") {
            // A property's value element becomes one line; for example, a property named enabled
            // holding bool false gives "enabled bool=false". A font element writes no line itself,
            // but its child elements do, so font settings are still compared.
            lines << property + " " + name + "=" + xml.readElementText();
        }
    }
    return lines;
}

TEST(JapaneseResources, TemplatesHaveTheEnglishControlsAndStyles) {
    for (int templateId : {100, 107, 108, 109, 110, 111, 112}) {
        const QStringList english = templateStructure(res::englishRoot(), templateId);
        ASSERT_FALSE(english.isEmpty()) << templateId;
        EXPECT_EQ(templateStructure(kJapaneseRoot, templateId).join('\n').toStdString(),
                  english.join('\n').toStdString())
            << "template " << templateId;
    }
}

// The files behind an icon or bitmap id, by name, with their bytes.
std::map<QString, QByteArray> imageFiles(const QString& folder) {
    std::map<QString, QByteArray> files;
    const QDir dir(folder);
    // Only files are read, keyed by name. std::map keeps them sorted, so two folders compare equal
    // only with the same names and the same bytes; unreadable files are left out.
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) files[name] = file.readAll();
    }
    return files;
}

TEST(JapaneseResources, StringsInJapaneseAndTheProgramsOwnImages) {
    const ui::ResourceSource& source = ui::ResourceSource::current();
    ASSERT_EQ(source.root(), kJapaneseRoot);
    for (const StringTexts& expected : stringTexts()) {
        EXPECT_EQ(source.string(expected.id).toStdString(), expected.japanese) << expected.id;
    }
    EXPECT_EQ(source.format(124, "ttyUSB0"), "ttyUSB0が切断されました。");

    const auto icons = imageFiles(res::iconFolder(kJapaneseRoot, 102));
    EXPECT_FALSE(icons.empty());
    // Icons are not translated: the Japanese folder must hold files byte-identical to the English
    // ones.
    EXPECT_EQ(icons, imageFiles(res::iconFolder(res::englishRoot(), 102)));
    const auto bitmaps = imageFiles(kJapaneseRoot + "/bitmaps");
    EXPECT_EQ(bitmaps.size(), 4u);
    EXPECT_EQ(bitmaps, imageFiles(res::englishRoot() + "/bitmaps"));
    for (int lamp = 103; lamp <= 106; ++lamp) EXPECT_EQ(source.bitmap(lamp).size(), QSize(16, 16));
}

class JapaneseWindowTest : public MainWindowTest {};

TEST_F(JapaneseWindowTest, TabsListsAndButtonsReadInJapanese) {
    openWindow();
    const QStringList tabCaptions = {"運転制御", "ステータスモニタ", "I/Oモニタ", "波形モニタ",
                                     "パラメータ設定"};
    ASSERT_EQ(tabs()->count(), tabCaptions.size());
    for (int tab = 0; tab < tabs()->count(); ++tab) {
        EXPECT_EQ(tabs()->tabText(tab), tabCaptions[tab]);
    }

    auto* languages = control<QComboBox>(ctl::kComboLanguage);
    ASSERT_EQ(languages->count(), 2);
    EXPECT_EQ(languages->itemText(0), "英語");
    EXPECT_EQ(languages->itemText(1), "日本語");
    // The language combo starts at the index the environment set.
    EXPECT_EQ(languages->currentIndex(), kLanguageJapanese);
    auto* models = control<QComboBox>(ctl::kComboModel);
    ASSERT_EQ(models->count(), 2);
    EXPECT_EQ(models->itemText(0), "RX11(標準)");
    EXPECT_EQ(models->itemText(1), "RX12(標準)");
    EXPECT_EQ(connectButton()->text(), "接続");

    QStringList menuItems;
    // Collects the texts of every window action that carries the About command; exactly one must
    // exist.
    for (QAction* action : window->actions()) {
        if (action->data().toInt() == kCommandAbout) menuItems << action->text();
    }
    EXPECT_EQ(menuItems, QStringList{"Kovraについて"});
}

TEST_F(JapaneseWindowTest, WriteMessagesNameTheAddressFirst) {
    openWindow();
    auto* page = dynamic_cast<PARAMETERDlg*>(window->page(kTabParameterSettings));
    ASSERT_NE(page, nullptr);
    page->showMessage(ParamMessage(res::kStrParamWriteNg, 30, 70000));
    page->showMessage(ParamMessage(res::kStrParamOutOfRange, 31, -5));
    EXPECT_EQ(messages,
              QStringList({"パラメータアドレス[30]に値[70000]を書き込むとNGが返りました。",
                           "パラメータアドレス[31]に書き込む値[-5]は範囲外です。"}));
}

TEST_F(JapaneseWindowTest, PositionLabelFollowsTheModelOnceLinked) {
    const std::pair<ModelKind, const char*> cases[] = {{kModelRx11, "エンコーダ位置:"},
                                                       {kModelRx12, "ホールセンサ位置:"}};
    for (const auto& [model, label] : cases) {
        sim::SimOptions options;
        options.model = model;
        sim::SimulatedPortOpen simulated = sim::openSimulatedPort(options);
        ASSERT_TRUE(simulated.port);
        // The saved model decides which model the window opens with, matching the simulated driver
        // of this case.
        profile.savedModel = model;
        // The port list offered to the window holds only the simulated port, given as name,
        // description and path.
        openWindow({{"SIM0", "Simulated driver", simulated.port->path()}});
        connectButton()->click();
        // The connection must be complete once the click returns, before the label checks run.
        ASSERT_EQ(linkConnected.load(), 1);
        EXPECT_EQ(connectButton()->text(), "切断");
        for (int tab : {kTabMotorControl, kTabStatusMonitor}) {
            EXPECT_EQ(window->page(tab)->control<QLabel>(ctl::kLabelPositionRow)->text(), label)
                << "model " << model << " tab " << tab;
        }
        // The second click disconnects, and resetting the window lets the next case open a fresh
        // one.
        connectButton()->click();
        window.reset();
    }
    // No message may have been shown for either model.
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

}  // namespace
}  // namespace kovra::test
