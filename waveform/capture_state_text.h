// The Pulse Monitor's capture state line in the current language.
#pragma once

#include <QString>
#include <QStringList>

#include "waveform/capture_file.h"
#include "waveform/capture_status.h"

namespace kovra {

QString captureStateText(const CaptureStatus& status);
// A saved capture on screen: its file name and the signals it holds.
QString shownFileText(const QString& fileName, const QStringList& signalNames);
// Why a file was not taken as a saved capture, naming the line at fault.
QString captureFileFaultText(CaptureFileFault fault, int line);

}  // namespace kovra
