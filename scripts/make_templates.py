#!/usr/bin/env python3
"""Writes the dialog templates (100, 107 to 112) of one resource set as Qt Designer .ui files.

Positions and sizes are in dialog units of the template's font (IPAGothic, 9 points, in both
sets); the program maps them to pixels with that font's metrics (ui/dialog_units.h). Every control
with an id gets the object name "c" + id (the scheme controlName() in ui/template_form.h looks
controls up by); the ids and template ids are the named constants of resources/en/resource_ids.h.
Controls without an id get names that can never take that form. Lamp buttons carry their caption
but show only their bitmap ("bitmapOnly"); a static icon names its icon resource ("resourceIcon").
Both sets share every control, id, kind and style; the Japanese set takes its captions from
resources/ja/template_captions.tsv and moves a few controls to make room for the longer Japanese
labels. The range captions of the Parameter Settings page come from the parameter tables, through
the range_caption_list program the build makes.
Usage:
make_templates.py OUTPUT_DIR en|ja RANGE_CAPTION_LIST
    (en: resources/en/templates, ja: resources/ja/templates; RANGE_CAPTION_LIST: the built
    program, build/params/range_caption_list)
"""
import os
import re
import subprocess
import sys
from types import SimpleNamespace
from xml.sax.saxutils import escape

SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

DIALOG_FONT = ("IPAGothic", 9)
# The main window fits a 1366 x 768 screen with its frame and a desktop panel; the pages fill its
# tab control's display area (the tab control less its bar and frame).
MAIN_WINDOW_SIZE = (580, 419)
PAGE_HEIGHT = 332


def read_source(path):
    with open(os.path.join(SOURCE_ROOT, path), encoding="utf-8") as f:
        return f.read()


def id_namespace(name):
    """The constants of one namespace of the id header, as attributes (res.kDlgMain)."""
    header = read_source("resources/en/resource_ids.h")
    block = re.search(r"^namespace kovra::%s \{$(.*?)^\}  // namespace" % name, header,
                      re.S | re.M).group(1)
    return SimpleNamespace(**{constant: int(value) for constant, value in
                              re.findall(r"inline constexpr int (\w+) = (\d+);", block)})


res = id_namespace("res")
ctl = id_namespace("ctl")


def japanese_captions():
    captions = {}
    for line in read_source("resources/ja/template_captions.tsv").splitlines():
        if line and not line.startswith("#"):
            english, japanese = line.split("\t")
            captions[english] = japanese
    return captions


JAPANESE_CAPTIONS = japanese_captions()


def range_captions(program):
    """The range caption each template carries, by parameter address."""
    listing = subprocess.run([program], check=True, capture_output=True, encoding="utf-8").stdout
    return {int(address): caption for address, caption in
            (line.split("\t") for line in listing.split("\n") if line)}


SAME_IN_BOTH = re.compile(r"^(|[-\d]+|---|rpm|V|/div|グラフ描画|(IN|OUT)\d|.*\[0 ～ \d+\] ?)$")


def caption_in(language, english):
    """The caption of a control in `language`; an English caption without a Japanese twin is an
    error, so that no English text slips into the Japanese set."""
    if language == "en" or SAME_IN_BOTH.match(english):
        return english
    numbered = re.match(r"^(\d+  )(.*)$", english)
    if numbered:
        return numbered.group(1) + JAPANESE_CAPTIONS[numbered.group(2)]
    return JAPANESE_CAPTIONS[english]


class Template:
    def __init__(self, template_id, language, width, height, caption=""):
        self.template_id = template_id
        self.language = language
        self.size = (width, height)
        self.caption = caption
        self.widgets = []

    def add(self, cls, rect, control_id=None, props=()):
        name = f"c{control_id}" if control_id is not None else f"static_{len(self.widgets)}"
        self.widgets.append((cls, name, rect, list(props)))

    def group(self, title, *rect):
        self.add("QGroupBox", rect, props=[("title", "string", title)])

    def label(self, text, *rect, control_id=None, sunken=False):
        props = [("text", "string", text)]
        if sunken:
            props += [("frameShape", "enum", "QFrame::Panel"),
                      ("frameShadow", "enum", "QFrame::Sunken")]
        self.add("QLabel", rect, control_id, props)

    def combo(self, control_id, *rect):
        self.add("QComboBox", rect, control_id)

    def edit(self, control_id, *rect):
        self.add("QLineEdit", rect, control_id)

    def button(self, control_id, text, *rect, toggle=False, default=False):
        props = [("text", "string", text)]
        if toggle:
            props.append(("checkable", "bool", "true"))
        if default:
            props.append(("default", "bool", "true"))
        self.add("QPushButton", rect, control_id, props)

    def lamp(self, control_id, caption, x, y):
        props = [("text", "string", caption), ("checkable", "bool", "true"),
                 ("bitmapOnly", "dyn-bool", "true")]
        self.add("QPushButton", (x, y, 14, 12), control_id, props)

    def check(self, control_id, text, *rect):
        self.add("QCheckBox", rect, control_id, [("text", "string", text)])

    def trackbar(self, control_id, *rect):
        self.add("QSlider", rect, control_id, [("orientation", "enum", "Qt::Horizontal"),
                                                ("tickPosition", "enum", "QSlider::TicksAbove")])

    def xml(self):
        def geometry(rect):
            x, y, w, h = rect
            return (f'<property name="geometry"><rect><x>{x}</x><y>{y}</y>'
                    f'<width>{w}</width><height>{h}</height></rect></property>')

        def prop(name, kind, value):
            if kind == "string":
                text = caption_in(self.language, value)
                return f'<property name="{name}"><string>{escape(text)}</string></property>'
            if kind == "dyn-bool":
                return f'<property name="{name}" stdset="0"><bool>{value}</bool></property>'
            if kind == "dyn-number":
                return f'<property name="{name}" stdset="0"><number>{value}</number></property>'
            return f'<property name="{name}"><{kind}>{value}</{kind}></property>'

        form = f"Template{self.template_id}"
        lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<ui version="4.0">',
                 f" <class>{form}</class>", f' <widget class="QWidget" name="{form}">',
                 "  " + geometry((0, 0) + self.size),
                 "  " + prop("windowTitle", "string", self.caption),
                 f'  <property name="font"><font><family>{DIALOG_FONT[0]}</family>'
                 f'<pointsize>{DIALOG_FONT[1]}</pointsize></font></property>']
        for cls, name, rect, props in self.widgets:
            lines.append(f'  <widget class="{cls}" name="{name}">')
            lines.append("   " + geometry(rect))
            lines += ["   " + prop(*p) for p in props]
            lines.append("  </widget>")
        lines += [" </widget>", " <resources/>", " <connections/>", "</ui>", ""]
        return "\n".join(lines)


def about_box():
    # The same in both sets.
    t = Template(res.kDlgAbout, "en", 375, 62, "Kovra")
    t.add("QLabel", (21, 14, 20, 20), props=[("resourceIcon", "dyn-number", res.kIconApp)])
    t.label("Kovra V 1. 0. 0. 0", 54, 14, 114, 10, control_id=ctl.kLabelVersion)
    t.label("Copyright (C) VARNHOLT. All rights reserved.", 55, 27, 293, 10)
    t.button(ctl.kOk, "OK", 318, 41, 50, 14, default=True)
    return t


def main_window(language):
    t = Template(res.kDlgMain, language, *MAIN_WINDOW_SIZE)
    t.group("Setting", 7, 4, 330, 54)
    # "ポート番号：" needs a wider label column than "Port num：".
    label_width = 48 if language == "ja" else 40
    t.label("Model：", 14, 18, label_width, 10)
    t.combo(ctl.kComboModel, 16 + label_width, 16, 140 - label_width, 14)
    t.combo(ctl.kComboLanguage, 162, 16, 86, 14)
    t.label("Port num：", 14, 37, label_width, 10)
    t.combo(ctl.kComboPort, 16 + label_width, 35, 232 - label_width, 14)
    t.button(ctl.kButtonConnect, "Connect", 256, 16, 74, 33, toggle=True)
    t.group("Log file", 344, 4, 229, 54)
    t.button(ctl.kButtonSelectFolder, "Select Folder", 351, 16, 70, 14)
    t.button(ctl.kButtonOpenFolder, "Open Folder", 425, 16, 70, 14)
    t.check(ctl.kCheckRetrieveLog, "Retrieve log", 500, 17, 68, 12)
    t.label("Log folder name", 351, 37, 215, 12, control_id=ctl.kLabelLogFolder)
    t.add("QTabWidget", (7, 62, 566, MAIN_WINDOW_SIZE[1] - 67), ctl.kTabPages)
    return t


PARAM_CAPTIONS = {
    30: "Motor1 total gain:", 31: "Motor2 total gain:", 32: "Acceleration time:",
    33: "Deceleration time:", 34: "Non configurable:", 35: "Non configurable:",
    36: "Non configurable:", 37: "Communication time out time:",
    38: "Deceleration time at input off:", 50: "Proportional gain:", 51: "Integral gain:",
}
for i in range(10):
    PARAM_CAPTIONS[40 + i] = f"Send data selection{i + 1}:"
for i in range(8):
    PARAM_CAPTIONS[130 + i] = f"Table switching speed{i + 1}:"
    PARAM_CAPTIONS[138 + i] = f"Proportional gain standard value{i + 1}:"


def parameter_page(language, ranges):
    t = Template(res.kDlgParameterSettings, language, 559, PAGE_HEIGHT)
    addresses = list(range(30, 52)) + list(range(130, 146))
    for slot, address in enumerate(addresses):
        column, row = (0, slot) if slot < 22 else (1, slot - 22)
        x = 7 if column == 0 else 287
        caption_width = 140 if column == 0 else 158
        y = 7 + row * 13
        if address == 39:
            t.label("39  Non configurable:", x, y + 1, caption_width, 10,
                    control_id=ctl.kLabelParam39)
        else:
            t.label(f"{address}  {PARAM_CAPTIONS[address]}", x, y + 1, caption_width, 10)
        t.edit(getattr(ctl, f"kEditParam{address}"), x + caption_width + 3, y, 36, 11)
        if address in ranges:
            range_x = x + caption_width + 43
            t.label(ranges[address], range_x, y + 1, min(94, 556 - range_x), 10,
                    control_id=getattr(ctl, f"kRangeParam{address}"))
    t.group("File", 285, 222, 120, 40)
    t.button(ctl.kButtonFileRead, "Read", 292, 236, 50, 16)
    t.button(ctl.kButtonFileSave, "Save", 348, 236, 50, 16)
    t.group("Main", 410, 222, 144, 40)
    t.button(ctl.kButtonMainRead, "Read", 416, 236, 40, 16)
    t.button(ctl.kButtonMainWrite, "Write", 460, 236, 40, 16)
    t.button(ctl.kButtonMainInitialize, "Initialize", 504, 236, 44, 16)
    return t


# Preset button captions by place, the captions that share a place first so that the button left
# shown after the link set-up lies on top.
PRESET_PLACES = [["-4000", "-3000"], ["-2000", "-1500"], ["-1000"], ["-500"], ["0"], ["500"],
                 ["1000"], ["2000", "1500"], ["4000", "3000"]]


def preset_id(motor, caption):
    """The preset button of Motor1 or Motor2 (1 or 2) with this caption: kPresetMotor1Minus500."""
    speed = int(caption)
    word = "Zero" if speed == 0 else ("Minus" if speed < 0 else "Plus") + str(abs(speed))
    return getattr(ctl, f"kPresetMotor{motor}{word}")


def lamp_rows(t, lamps, x, y):
    """Lamp buttons with their labels beside them, one per row."""
    for row, (control_id, caption, text) in enumerate(lamps):
        t.lamp(control_id, caption, x, y + row * 16)
        t.label(text, x + 18, y + row * 16 + 1, 150, 10)


def motor_status(t, x, y, ids, sunken):
    """The Motor1/Motor2 grid of speed, position, current and voltage input."""
    t.group("Motor status", x, y, 300, 84)
    t.label("Motor1", x + 136, y + 12, 70, 10)
    t.label("Motor2", x + 216, y + 12, 70, 10)
    rows = ["Rotation speed (rpm):", None, "Current value(A):", "Voltage input value(V):"]
    for row, caption in enumerate(rows):
        row_y = y + 24 + row * 14
        if caption is None:
            t.label("Hall sensor position:", x + 7, row_y + 1, 125, 10,
                    control_id=ctl.kLabelPositionRow)
        else:
            t.label(caption, x + 7, row_y + 1, 125, 10)
        for column in range(2):
            t.label("---", x + 136 + column * 80, row_y, 70, 12,
                    control_id=ids[row * 2 + column], sunken=sunken)


def motor_control_page(language):
    t = Template(res.kDlgMotorControl, language, 563, PAGE_HEIGHT)
    t.group("Motion command", 7, 4, 200, 40)
    for k, (control_id, caption) in enumerate(
            [(ctl.kToggleOperation, "Operation"), (ctl.kToggleBrakeRelease, "Brake release"),
             (ctl.kToggleErrorReset, "Error reset")]):
        t.button(control_id, caption, 14 + k * 64, 17, 58, 20, toggle=True)
    for motor, (edit_id, trackbar_id, y) in enumerate(
            [(ctl.kEditSpeed1, ctl.kTrackbarSpeed1, 48), (ctl.kEditSpeed2, ctl.kTrackbarSpeed2, 114)]):
        t.group(f"Motor{motor + 1}", 7, y, 549, 62)
        t.label("Rotation speed：", 14, y + 15, 66, 10)
        t.edit(edit_id, 82, y + 13, 50, 12)
        t.label("rpm", 136, y + 15, 20, 10)
        t.trackbar(trackbar_id, 160, y + 12, 390, 22)
        for place, captions in enumerate(PRESET_PLACES):
            for caption in captions:
                t.button(preset_id(motor + 1, caption), caption, 14 + place * 60, y + 38, 56, 16)
    t.group("Motion command Echo back", 7, 180, 180, 64)
    lamp_rows(t, [(ctl.kLampEchoOperation, "Operation", "Operation"),
                  (ctl.kLampEchoBrakeRelease, "Brake release", "Brake release"),
                  (ctl.kLampEchoErrorReset, "Error reset", "Error reset")], 14, 193)
    t.group("Driver status", 7, 248, 180, 48)
    lamp_rows(t, [(ctl.kLampRunning, "Running", "Running"), (ctl.kLampError, "Error", "Error")],
              14, 261)
    motor_status(t, 194, 180, [ctl.kTextSpeed1, ctl.kTextSpeed2, ctl.kTextPosition1,
                               ctl.kTextPosition2, ctl.kTextCurrent1, ctl.kTextCurrent2,
                               ctl.kTextVoltageInput1, ctl.kTextVoltageInput2], sunken=False)
    return t


def status_monitor_page(language):
    t = Template(res.kDlgStatusMonitor, language, 562, PAGE_HEIGHT)
    t.group("Motion command Echo back", 7, 4, 190, 64)
    lamp_rows(t, [(ctl.kLampStatusEchoOperation, "Operation", "Operation"),
                  (ctl.kLampStatusEchoBrakeRelease, "Brake release", "Brake release"),
                  (ctl.kLampStatusEchoErrorReset, "Error reset", "Error reset")], 14, 17)
    t.group("Driver status", 7, 72, 190, 96)
    lamp_rows(t, [(ctl.kLampRunning, "Running", "Running"), (ctl.kLampError, "Error", "Error"),
                  (ctl.kLampLowVoltageWarning, "Low voltage (warning)", "Low voltage (warning)"),
                  (ctl.kLampLowVoltage, "Low voltage", "Low voltage"),
                  (ctl.kLampLowVoltageEmergency, "Low voltage (emergency)",
                   "Low voltage (emergency)")], 14, 85)
    t.group("Drive power voltage value", 7, 172, 190, 34)
    t.label("---", 14, 186, 70, 12, control_id=ctl.kTextDrivePowerVoltage, sunken=True)
    t.label("V", 88, 187, 10, 10)
    motor_status(t, 7, 212, [ctl.kTextStatusSpeed1, ctl.kTextStatusSpeed2,
                             ctl.kTextStatusPosition1, ctl.kTextStatusPosition2,
                             ctl.kTextStatusCurrent1, ctl.kTextStatusCurrent2,
                             ctl.kTextStatusVoltageInput1, ctl.kTextStatusVoltageInput2],
                 sunken=True)
    t.group("Error status", 204, 4, 351, 202)
    # Each row: its caption and the lamps of its two columns (Drive Power and Control Power for
    # the voltage rows, Motor1 and Motor2 for the others).
    rows = [("Power voltage error (Low voltage):", "DrivePowerLowVoltage",
             "ControlPowerLowVoltage"),
            ("Power voltage error (Over voltage):", "DrivePowerOverVoltage",
             "ControlPowerOverVoltage"),
            ("Driver internal error:", "Motor1InternalError", "Motor2InternalError"),
            ("Sensor error:", "Motor1SensorError", "Motor2SensorError"),
            ("Overcurrent error:", "Motor1OvercurrentError", "Motor2OvercurrentError"),
            ("Speed error:", "Motor1SpeedError", "Motor2SpeedError"),
            ("Overload protection error:", "Motor1OverloadError", "Motor2OverloadError"),
            ("Communication error:", "Motor1CommunicationError", "Motor2CommunicationError")]
    t.label("Drive Power", 410, 16, 56, 10)
    t.label("Control Power", 470, 16, 60, 10)
    t.label("Motor1", 410, 64, 56, 10)
    t.label("Motor2", 470, 64, 56, 10)
    for row, (caption, left, right) in enumerate(rows):
        y = 30 + row * 16 if row < 2 else 78 + (row - 2) * 16
        t.label(caption, 212, y + 1, 190, 10)
        t.lamp(getattr(ctl, f"kLamp{left}"), "", 420, y)
        t.lamp(getattr(ctl, f"kLamp{right}"), "", 480, y)
    return t


def io_monitor_page(language):
    t = Template(res.kDlgIoMonitor, language, 561, PAGE_HEIGHT)
    inputs = ["Motor1 CW rotation input", "Motor1 CCW rotation input", "Motor2 CW rotation input",
              "Motor2 CCW rotation input", "Reset input", "Brake release input",
              "Emergency stop input", "Spare input"]
    outputs = ["Running output", "Error output", "Motor1 rotating A-phase output",
               "Motor1 rotating B-phase output", "Motor2 rotating A-phase output",
               "Motor2 rotating B-phase output"]
    t.group("Input signal", 7, 4, 270, 146)
    lamp_rows(t, [(getattr(ctl, f"kLampIn{k + 1}"), f"IN{k + 1}", f"IN{k + 1}: {text}")
                  for k, text in enumerate(inputs)], 14, 18)
    t.group("Output signal", 284, 4, 270, 114)
    lamp_rows(t, [(getattr(ctl, f"kLampOut{k + 1}"), f"OUT{k + 1}", f"OUT{k + 1}: {text}")
                  for k, text in enumerate(outputs)], 291, 18)
    return t


def pulse_monitor_page(language):
    t = Template(res.kDlgPulseMonitor, language, 561, PAGE_HEIGHT)
    t.label("グラフ描画", 7, 7, 547, 215, control_id=ctl.kGraphArea)
    # The graph's time axis and the cursor read-out take its full width right under it, so the
    # times line up with the picture.
    t.label("", 7, 222, 547, 10, control_id=ctl.kTimeStrip)
    t.label("", 7, 232, 547, 10, control_id=ctl.kLabelCursorReadout)
    # One row per channel on the left, wide enough for the longest signal name, and the time
    # scale under them with its measured twin beside it; the trigger, the buttons and the capture
    # state in a column on the right. The Japanese labels ("チャンネル1", "スケール1:",
    # "タイムスケール :") take wider label columns.
    ja = language == "ja"
    channel_width, scale_width, trigger_width, time_width = (46, 40, 48, 64) if ja else (20, 30, 36,
                                                                                       50)
    for channel in range(4):
        y = 248 + channel * 17
        t.label(f"Ch.{channel + 1}", 7, y + 2, channel_width, 10)
        source_x = 7 + channel_width + 3
        t.combo(getattr(ctl, f"kComboSource{channel + 1}"), source_x, y, 220, 14)
        scale_x = source_x + 226
        t.label(f"Scale{channel + 1}:", scale_x, y + 2, scale_width, 10)
        t.combo(getattr(ctl, f"kComboScale{channel + 1}"), scale_x + scale_width + 2, y, 50, 14)
    t.label("TimeScale :", 7, 318, time_width, 10)
    t.combo(ctl.kComboTimeScale, 9 + time_width, 316, 60, 14)
    t.label("/div", time_width + 73, 318, 20, 10)
    t.label("", time_width + 96, 318, 278 - time_width, 10, control_id=ctl.kLabelMeasuredTimeScale)
    x = 382
    t.group("Trigger", x, 242, 172, 64)
    t.label("Channel :", x + 7, 256, trigger_width, 10)
    t.combo(ctl.kComboTriggerChannel, x + 9 + trigger_width, 254, 64, 14)
    t.label("Level :", x + 7, 273, trigger_width, 10)
    t.combo(ctl.kComboTriggerLevel, x + 9 + trigger_width, 271, 84, 14)
    t.button(ctl.kButtonStart, "Start", x + 7, 288, 50, 14)
    t.button(ctl.kButtonStop, "Stop", x + 61, 288, 50, 14)
    t.check(ctl.kCheckSingle, "Single", x + 115, 289, 50, 12)
    # Two lines: a loaded file's state names its signals.
    t.add("QLabel", (x, 309, 172, 20), ctl.kLabelCaptureState,
          [("text", "string", ""), ("wordWrap", "bool", "true"),
           ("alignment", "set", "Qt::AlignLeft|Qt::AlignTop")])
    return t


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in ("en", "ja"):
        sys.exit(__doc__)
    out, language, range_caption_list = sys.argv[1:]
    ranges = range_captions(range_caption_list)
    os.makedirs(out, exist_ok=True)
    for template in (about_box(), parameter_page(language, ranges), main_window(language),
                     motor_control_page(language), status_monitor_page(language),
                     io_monitor_page(language), pulse_monitor_page(language)):
        with open(os.path.join(out, f"{template.template_id}.ui"), "w", encoding="utf-8") as f:
            f.write(template.xml())


if __name__ == "__main__":
    main()
