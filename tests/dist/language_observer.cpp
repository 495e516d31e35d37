// Preloaded into an installed kovra, this reports what its main window shows and closes it: the
// caption of the first page, whose language tells which resources the program started with, and
// Qt's own text for a Yes button, which tells whether Qt's translations followed. Without
// KOVRA_OBSERVE_RESULT it does nothing.
#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTimer>

namespace {

constexpr int kPollMs = 100;
constexpr int kGiveUpMs = 30000;

void reportWhenShown(int waitedMs) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* pages = window->findChild<QTabWidget*>();
        if (!window->isVisible() || pages == nullptr || pages->count() == 0) continue;
        QFile result(qEnvironmentVariable("KOVRA_OBSERVE_RESULT"));
        if (result.open(QIODevice::WriteOnly)) {
            const QString yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
            result.write((pages->tabText(0) + QLatin1Char('|') + yes + QLatin1Char('\n')).toUtf8());
        }
        window->close();
        return;
    }
    if (waitedMs >= kGiveUpMs) std::_Exit(3);
    QTimer::singleShot(kPollMs, [waitedMs] { reportWhenShown(waitedMs + kPollMs); });
}

void observe() {
    if (!qEnvironmentVariableIsSet("KOVRA_OBSERVE_RESULT")) return;
    QTimer::singleShot(0, [] { reportWhenShown(0); });
}
Q_COREAPP_STARTUP_FUNCTION(observe)

}  // namespace
