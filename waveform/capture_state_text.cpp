/*
 * Turns capture state, a shown file and file faults into user texts taken from the current
 * resource source, so they follow the language in force. Each function picks a string id by case
 * and, where the text carries numbers or names, fills them in with format().
 */
#include "waveform/capture_state_text.h"

#include "resources/en/resource_ids.h"
#include "ui/resource_source.h"

namespace kovra {

QString captureStateText(const CaptureStatus& status) {
    const ui::ResourceSource& texts = ui::ResourceSource::current();
    switch (status.phase) {
        case CapturePhase::Waiting:
            // While waiting, the text shows how much of the pre-trigger half has filled. At
            // samplesPerScreen 400, captureStatus wants 200, so it reads, say, 120 of 200.
            return texts.format(res::kStrCaptureWaiting, static_cast<int>(status.preTriggerSamples),
                                static_cast<int>(status.preTriggerWanted));
        case CapturePhase::Triggered:
            return texts.string(res::kStrCaptureTriggered);
        case CapturePhase::Held:
            return texts.string(res::kStrCaptureHeld);
        case CapturePhase::Stopped:
            break;
    }
    // Stopped shares this return with any value outside the listed phases.
    return texts.string(res::kStrCaptureStopped);
}

QString shownFileText(const QString& fileName, const QStringList& signalNames) {
    // Both arguments go to format() as UTF-8 bytes, and the signal names are joined with ", " into
    // one argument.
    return ui::ResourceSource::current().format(
        res::kStrCaptureShowingFile, fileName.toUtf8().constData(),
        signalNames.join(QStringLiteral(", ")).toUtf8().constData());
}

QString captureFileFaultText(CaptureFileFault fault, int line) {
    const ui::ResourceSource& texts = ui::ResourceSource::current();
    switch (fault) {
        case CaptureFileFault::TooLarge:
            return texts.string(res::kStrCaptureFileTooLarge);
        case CaptureFileFault::Heading:
            // The line comes from the parser, counted from 1; for a file with no lines it is 1.
            return texts.format(res::kStrCaptureFileHeading, line);
        case CaptureFileFault::FieldCount:
            return texts.format(res::kStrCaptureFileFieldCount, line);
        case CaptureFileFault::NotANumber:
            return texts.format(res::kStrCaptureFileNotANumber, line);
        case CaptureFileFault::CutOff:
            return texts.format(res::kStrCaptureFileCutOff, line);
        case CaptureFileFault::Order:
            return texts.format(res::kStrCaptureFileOrder, line);
        case CaptureFileFault::NoSample:
            return texts.format(res::kStrCaptureFileNoSample, line);
        // CannotRead has no line to name, and None is no fault, so both fall through to the
        // general unreadable text.
        case CaptureFileFault::CannotRead:
        case CaptureFileFault::None:
            break;
    }
    return texts.string(res::kStrCaptureFileUnreadable);
}

}  // namespace kovra
