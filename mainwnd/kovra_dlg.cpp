#include "mainwnd/kovra_dlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

#include "mainwnd/window_state.h"
#include "pages/ctrl_dlg.h"
#include "pages/io_dlg.h"
#include "pages/status_dlg.h"
#include "params/parameter_dlg.h"
#include "resources/en/resource_ids.h"
#include "shell/about_dlg.h"
#include "shell/app_profile.h"
#include "shell/app_values.h"
#include "shell/language.h"
#include "shell/restart.h"
#include "ui/combo_box.h"
#include "ui/control_helpers.h"
#include "ui/resource_source.h"
#include "ui/system_menu.h"
#include "waveform/pulse_dlg.h"

namespace kovra {

namespace {

constexpr std::array<int, kTabCount> kTabCaptionIds{
    res::kStrTabMotorControl, res::kStrTabStatusMonitor, res::kStrTabIoMonitor,
    res::kStrTabPulseMonitor, res::kStrTabParameterSettings};

}  // namespace

CKovraDlg::CKovraDlg(AppProfile& profile, MainWindowOptions options, QWidget* parent)
    : ui::TemplateDialog(res::kDlgMain, parent), profile_(profile), options_(std::move(options)) {
    if (!isCreated()) return;
    // The program's one window: a normal top-level window that can be minimised and shows in
    // the task bar, not a dialog the desktop treats as transient. Its size is fixed, so it
    // offers no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    bindControls();
    OnInitDialog();
    connectHandlers();
    startPortMonitor();
}

CKovraDlg::~CKovraDlg() { teardown(); }

void CKovraDlg::bindControls() {
    exchange().bindComboIndex(ctl::kComboModel, &profile_.savedModel);
    exchange().bindCheck(ctl::kButtonConnect, &connected_);
    exchange().bindCheck(ctl::kCheckRetrieveLog, &retrieveLogCheck_);
}

void CKovraDlg::OnInitDialog() {
    writeControls();

    const QString aboutText = ui::ResourceSource::current().string(res::kStrAboutMenuItem);
    if (!aboutText.isEmpty()) {
        ui::appendSystemMenuItem(this, kCommandAbout, aboutText,
                                 [this](int command) { onSystemCommand(command); });
    }
    setWindowIcon(ui::ResourceSource::current().icon(res::kIconApp));
    setWindowTitle(AppTitle);

    fillLanguageList();
    fillModelList();
    startupModel = paramModel = profile_.savedModel;

    auto* tabs = control<QTabWidget>(ctl::kTabPages);
    for (int captionId : kTabCaptionIds) {
        ui::insertTab(tabs, ui::ResourceSource::current().string(captionId));
    }
    createPages();

    for (ParamButton button : {ParamButton::Read, ParamButton::Write, ParamButton::Initialize}) {
        paramPage_->enableButton(button, false);
    }
    enableSettingCombos(true);
    fillPortList();
    onModelChanged();
    paramPage_->setParameter39Controls(paramModel);
    showPage(kTabParameterSettings);
    selectTab(kTabParameterSettings);
    pulsePage_->enableSourceAndTrigger(false);
    writeControls();
}

void CKovraDlg::fillLanguageList() {
    QComboBox* languages = combo(ctl::kComboLanguage);
    for (const LanguageEntry& entry : LanguageTable) {
        if (entry.available == 1) {
            languages->addItem(ui::ResourceSource::current().string(entry.nameStringId));
        }
    }
    if (LanguageIndex >= 0) ui::comboSelect(languages, LanguageIndex);
}

void CKovraDlg::fillModelList() {
    QComboBox* models = combo(ctl::kComboModel);
    // The list offers the standard models only, so a list index is a ModelKind.
    for (const ModelFacts& model : kModelFacts) {
        models->addItem(ui::ResourceSource::current().string(model.nameId));
    }
    ui::comboSelect(models, profile_.savedModel);
}

// Pages live inside the tab control, on its display area, in tab order behind the captions.
void CKovraDlg::createPages() {
    auto* tabs = control<QTabWidget>(ctl::kTabPages);
    const QPoint pageOrigin = ui::tabDisplayArea(tabs).topLeft();

    paramPage_ = new PARAMETERDlg(tabs);
    paramPage_->setLanguageIndex(LanguageIndex);
    ctrlPage_ = new CTRLDlg(tabs, profile_.speedText1, profile_.speedText2);
    statusPage_ = new STATUSDlg(tabs);
    ioPage_ = new IODlg(tabs);

    // The stored channel sources are restored only once the program has run to this point.
    const int32_t restoreSources = profile_.restartFlag;
    profile_.restartFlag = 1;
    PulseSettings stored;
    stored.channelSource = profile_.channelSources;
    stored.scaleTexts = profile_.scaleTexts;
    stored.timeScaleText = profile_.timeScaleText;
    stored.triggerChannel = profile_.triggerChannel;
    stored.triggerLevel = profile_.triggerLevel;
    stored.singleShot = profile_.singleShot;
    stored.exportFolder = profile_.exportFolder;
    pulsePage_ = new PULSEDlg(tabs, stored, restoreSources);

    pagesByTab_ = {ctrlPage_, statusPage_, ioPage_, pulsePage_, paramPage_};
    for (ui::TabPage* page : pagesByTab_) page->move(pageOrigin);
}

void CKovraDlg::connectHandlers() {
    connect(control<QTabWidget>(ctl::kTabPages), &QTabWidget::currentChanged, this,
            &CKovraDlg::onTabChanged);
    connect(combo(ctl::kComboModel), &QComboBox::activated, this, &CKovraDlg::onModelChanged);
    connect(combo(ctl::kComboLanguage), &QComboBox::activated, this, &CKovraDlg::onLanguageChanged);
    connect(combo(ctl::kComboPort), &QComboBox::activated, this, &CKovraDlg::readControls);
    connect(control<QPushButton>(ctl::kButtonConnect), &QPushButton::clicked, this,
            &CKovraDlg::onConnectClicked);
    connect(control<QPushButton>(ctl::kButtonSelectFolder), &QPushButton::clicked, this,
            &CKovraDlg::onSelectFolder);
    connect(control<QPushButton>(ctl::kButtonOpenFolder), &QPushButton::clicked, this,
            &CKovraDlg::onOpenFolder);
    connect(control<QAbstractButton>(ctl::kCheckRetrieveLog), &QAbstractButton::clicked, this,
            &CKovraDlg::onRetrieveLogClicked);
}

// The port and language texts are read here rather than bound: the exchange would select them
// back by prefix, while the port list selects its entry by the whole text and the language list
// by index.
void CKovraDlg::readControls() {
    pull();
    profile_.portText = combo(ctl::kComboPort)->currentText();
    languageText_ = combo(ctl::kComboLanguage)->currentText();
    retrieveLog_.store(retrieveLogCheck_);
}

void CKovraDlg::writeControls() {
    push();
    showLogFolder();
}

void CKovraDlg::onModelChanged() {
    readControls();
    activeModel = profile_.savedModel;
    paramPage_->applyModelToPage(activeModel);
    // The page selects its entries by index itself; writing the stored texts back would select
    // by prefix, and an empty text (no scale chosen yet) would pick the first entry unseen.
    pulsePage_->refillSourceLists();
    pulsePage_->refreshSpeedScales();
    paramModel = activeModel;
}

void CKovraDlg::onLanguageChanged() {
    readControls();
    const QString current =
        ui::ResourceSource::current().string(LanguageTable.at(LanguageIndex).nameStringId);
    if (languageText_ == current) return;

    // The list holds the available languages only, in table order.
    const int32_t previous = LanguageIndex;
    int listed = -1;
    for (size_t i = 0; i < LanguageTable.size(); ++i) {
        if (LanguageTable[i].available == 1 &&
            ++listed == combo(ctl::kComboLanguage)->currentIndex()) {
            LanguageIndex = static_cast<int32_t>(i);
        }
    }
    if (!startNewInstance(options_.restartArguments)) {
        // Without a new instance, closing would leave the user with no program at all.
        LanguageIndex = previous;
        ui::comboSelect(combo(ctl::kComboLanguage), previous);
        return;
    }
    close();
}

void CKovraDlg::onSystemCommand(int command) {
    if (command == kCommandAbout) {
        CAboutDlg about(this);
        about.exec();
    }
}

// F1 is where a Linux user looks for the About box; it takes the window menu's path.
ui::KeyRoute CKovraDlg::preTranslateKey(const QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress) return ui::KeyRoute::Default;
    if (event.key() == Qt::Key_F1) {
        onSystemCommand(kCommandAbout & ui::kSystemCommandMask);
        return ui::KeyRoute::Swallow;
    }
    return ui::isEnterKey(event) ? ui::KeyRoute::Swallow : ui::KeyRoute::Default;
}

QComboBox* CKovraDlg::combo(int controlId) const { return control<QComboBox>(controlId); }

}  // namespace kovra
