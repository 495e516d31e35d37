#include "waveform/capture_state_text.h"

#include "resources/en/resource_ids.h"
#include "ui/resource_source.h"

namespace kovra {

QString captureStateText(const CaptureStatus& status) {
    const ui::ResourceSource& texts = ui::ResourceSource::current();
    switch (status.phase) {
        case CapturePhase::Waiting:
            return texts.format(res::kStrCaptureWaiting, static_cast<int>(status.preTriggerSamples),
                                static_cast<int>(status.preTriggerWanted));
        case CapturePhase::Triggered:
            return texts.string(res::kStrCaptureTriggered);
        case CapturePhase::Held:
            return texts.string(res::kStrCaptureHeld);
        case CapturePhase::Stopped:
            break;
    }
    return texts.string(res::kStrCaptureStopped);
}

QString shownFileText(const QString& fileName, const QStringList& signalNames) {
    return ui::ResourceSource::current().format(
        res::kStrCaptureShowingFile, fileName.toUtf8().constData(),
        signalNames.join(QStringLiteral(", ")).toUtf8().constData());
}

}  // namespace kovra
