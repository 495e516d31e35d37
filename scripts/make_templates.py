#!/usr/bin/env python3
"""Writes the dialog templates (100, 107 to 112) of one resource set as Qt Designer .ui files.

Positions and sizes are in dialog units of the template's font (IPAGothic, 9 points, in both
sets); the program maps them to pixels with that font's metrics (ui/dialog_units.h). Every control with an id gets the
object name "c" + id (the scheme controlName() in ui/template_form.h looks controls up by);
controls without an id get names that can never take that form. Lamp buttons carry their caption
but show only their bitmap ("bitmapOnly"); a static icon names its icon resource ("resourceIcon").
Both sets share every control, id, kind and style; the Japanese set takes its captions from
JAPANESE_CAPTIONS and moves a few controls to make room for the longer Japanese labels.
Usage:
make_templates.py OUTPUT_DIR [en|ja]     (en: resources/en/templates, ja: resources/ja/templates)
"""
import os
import re
import sys
from xml.sax.saxutils import escape

DIALOG_FONT = ("IPAGothic", 9)
# The main window fits a 1366 x 768 screen with its frame and a desktop panel; the pages fill its
# tab control's display area (the tab control less its bar and frame).
MAIN_WINDOW_SIZE = (580, 395)
PAGE_HEIGHT = 308

# The set being written: "en" or "ja" (set from the command line).
LANGUAGE = "en"

# The Japanese caption of every English caption that differs between the sets. Parameter captions
# ("30  Motor1 total gain:") are looked up without their address. Numbers, units, range captions
# and lamp captions such as "IN1" read the same in both sets.
JAPANESE_CAPTIONS = {
    # Main window.
    "Setting": "設定", "Model：": "機種：", "Port num：": "ポート番号：", "Connect": "接続",
    "Log file": "ログファイル", "Select Folder": "フォルダ選択", "Open Folder": "フォルダを開く",
    "Retrieve log": "ログ取得", "Log folder name": "ログフォルダ名",
    # Parameter Settings.
    "Motor1 total gain:": "モータ1 トータルゲイン:", "Motor2 total gain:": "モータ2 トータルゲイン:",
    "Acceleration time:": "加速時間:", "Deceleration time:": "減速時間:",
    "Non configurable:": "設定不可:", "Communication time out time:": "通信タイムアウト時間:",
    "Deceleration time at input off:": "起動入力OFF時減速時間:",
    "Proportional gain:": "速度比例ゲイン:", "Integral gain:": "速度積分ゲイン:",
    "File": "ファイル", "Main": "本体", "Read": "読込", "Save": "保存", "Write": "書込",
    "Initialize": "初期化",
    # Motor Control and Status Monitor.
    "Motion command": "動作指令", "Operation": "運転", "Brake release": "ブレーキ開放",
    "Error reset": "エラーリセット", "Motor1": "モータ1", "Motor2": "モータ2",
    "Rotation speed：": "回転数指令：", "Motion command Echo back": "動作指令エコーバック",
    "Driver status": "ドライバ状態", "Running": "動作中", "Error": "エラー",
    "Motor status": "モータ状態", "Rotation speed (rpm):": "実回転数(rpm):",
    "Current value(A):": "電流値(A):", "Voltage input value(V):": "電圧入力値(V):",
    "Hall sensor position:": "ホールセンサ位置:",
    "Low voltage (warning)": "低電圧状態(warning)", "Low voltage": "低電圧状態",
    "Low voltage (emergency)": "低電圧状態(emergency)",
    "Drive power voltage value": "駆動電源電圧値", "Error status": "エラー状態",
    "Power voltage error (Low voltage):": "電源電圧異常(低電圧):",
    "Power voltage error (Over voltage):": "電源電圧異常(過電圧):",
    "Driver internal error:": "コントローラ内部異常:", "Sensor error:": "センサ異常:",
    "Overcurrent error:": "過電流異常:", "Speed error:": "速度誤差異常:",
    "Overload protection error:": "過負荷保護異常:", "Communication error:": "通信異常:",
    "Drive Power": "駆動電源", "Control Power": "制御電源",
    # I/O Monitor.
    "Input signal": "入力信号", "Output signal": "出力信号",
    "IN1: Motor1 CW rotation input": "IN1: モータ1 CW回転入力",
    "IN2: Motor1 CCW rotation input": "IN2: モータ1 CCW回転入力",
    "IN3: Motor2 CW rotation input": "IN3: モータ2 CW回転入力",
    "IN4: Motor2 CCW rotation input": "IN4: モータ2 CCW回転入力",
    "IN5: Reset input": "IN5: リセット入力", "IN6: Brake release input": "IN6: ブレーキ開放入力",
    "IN7: Emergency stop input": "IN7: 非常停止入力", "IN8: Spare input": "IN8: 予備入力",
    "OUT1: Running output": "OUT1: 運転中出力", "OUT2: Error output": "OUT2: 異常出力",
    "OUT3: Motor1 rotating A-phase output": "OUT3: モータ1 回転A相出力",
    "OUT4: Motor1 rotating B-phase output": "OUT4: モータ1 回転B相出力",
    "OUT5: Motor2 rotating A-phase output": "OUT5: モータ2 回転A相出力",
    "OUT6: Motor2 rotating B-phase output": "OUT6: モータ2 回転B相出力",
    # Pulse Monitor.
    "Trigger": "トリガ", "Channel :": "チャンネル :", "Level :": "レベル :", "Start": "スタート",
    "Stop": "ストップ", "TimeScale :": "タイムスケール :",
}
for _i in range(1, 11):
    JAPANESE_CAPTIONS[f"Send data selection{_i}:"] = f"送信データ選択{_i}:"
for _i in range(1, 9):
    JAPANESE_CAPTIONS[f"Table switching speed{_i}:"] = f"テーブル切替速度{_i}:"
    JAPANESE_CAPTIONS[f"Proportional gain standard value{_i}:"] = f"比例ゲイン基準値{_i}:"
for _i in range(1, 5):
    JAPANESE_CAPTIONS[f"Ch.{_i}"] = f"チャンネル{_i}"
    JAPANESE_CAPTIONS[f"Scale{_i}:"] = f"スケール{_i}:"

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
    def __init__(self, template_id, width, height, caption="", same_in_both=False):
        self.template_id = template_id
        self.language = "en" if same_in_both else LANGUAGE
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
    t = Template(100, 375, 62, "Kovra", same_in_both=True)
    t.add("QLabel", (21, 14, 20, 20), props=[("resourceIcon", "dyn-number", "102")])
    t.label("Kovra V 1. 0. 0. 0", 54, 14, 114, 10, control_id=1135)
    t.label("Copyright (C) VARNHOLT. All rights reserved.", 55, 27, 293, 10)
    t.button(1, "OK", 318, 41, 50, 14, default=True)
    return t


def main_window():
    t = Template(108, *MAIN_WINDOW_SIZE)
    t.group("Setting", 7, 4, 330, 54)
    # "ポート番号：" needs a wider label column than "Port num：".
    label_width = 48 if LANGUAGE == "ja" else 40
    t.label("Model：", 14, 18, label_width, 10)
    t.combo(1001, 16 + label_width, 16, 140 - label_width, 14)
    t.combo(1002, 162, 16, 86, 14)
    t.label("Port num：", 14, 37, label_width, 10)
    t.combo(1015, 16 + label_width, 35, 232 - label_width, 14)
    t.button(1004, "Connect", 256, 16, 74, 33, toggle=True)
    t.group("Log file", 344, 4, 229, 54)
    t.button(1009, "Select Folder", 351, 16, 70, 14)
    t.button(1012, "Open Folder", 425, 16, 70, 14)
    t.check(1013, "Retrieve log", 500, 17, 68, 12)
    t.label("Log folder name", 351, 37, 215, 12, control_id=1017)
    t.add("QTabWidget", (7, 62, 566, MAIN_WINDOW_SIZE[1] - 67), 1000)
    return t


PARAM_CAPTIONS = {
    30: "Motor1 total gain:", 31: "Motor2 total gain:", 32: "Acceleration time:",
    33: "Deceleration time:", 34: "Non configurable:", 35: "Non configurable:",
    36: "Non configurable:", 37: "Communication time out time:",
    38: "Deceleration time at input off:", 50: "Proportional gain:", 51: "Integral gain:",
}
PARAM_RANGES = {  # address: (range caption id, template text)
    30: (1153, "%[0 ～ 200]"), 31: (1154, "%[0 ～ 200]"), 32: (1145, "(×0.01) sec[0 ～ 500] "),
    33: (1146, "(×0.01) sec[0 ～ 500] "), 37: (1155, "(×0.1) sec[0 ～ 5] "),
    38: (1144, "(×0.01) sec[0 ～ 500] "), 39: (1156, "[0 ～ 127]"), 50: (1142, "%[0 ～ 7000]"),
    51: (1143, "%[0 ～ 500]"),
}
for i in range(10):
    PARAM_CAPTIONS[40 + i] = f"Send data selection{i + 1}:"
    PARAM_RANGES[40 + i] = (1157 + i, "[0 ～ 11]")
for i in range(8):
    PARAM_CAPTIONS[130 + i] = f"Table switching speed{i + 1}:"
    PARAM_RANGES[130 + i] = (1179 + i, "rpm[0 ～ 3000]")
    PARAM_CAPTIONS[138 + i] = f"Proportional gain standard value{i + 1}:"
    PARAM_RANGES[138 + i] = (1187 + i, "%[0 ～ 7000]")


def parameter_page():
    t = Template(107, 559, PAGE_HEIGHT)
    addresses = list(range(30, 52)) + list(range(130, 146))
    for slot, address in enumerate(addresses):
        column, row = (0, slot) if slot < 22 else (1, slot - 22)
        x = 7 if column == 0 else 287
        caption_width = 140 if column == 0 else 158
        y = 7 + row * 13
        if address == 39:
            t.label("39  Non configurable:", x, y + 1, caption_width, 10, control_id=1178)
        else:
            t.label(f"{address}  {PARAM_CAPTIONS[address]}", x, y + 1, caption_width, 10)
        t.edit(1082 + slot, x + caption_width + 3, y, 36, 11)
        if address in PARAM_RANGES:
            range_id, text = PARAM_RANGES[address]
            range_x = x + caption_width + 43
            t.label(text, range_x, y + 1, min(94, 556 - range_x), 10, control_id=range_id)
    t.group("File", 285, 222, 120, 40)
    t.button(1148, "Read", 292, 236, 50, 16)
    t.button(1149, "Save", 348, 236, 50, 16)
    t.group("Main", 410, 222, 144, 40)
    t.button(1150, "Read", 416, 236, 40, 16)
    t.button(1151, "Write", 460, 236, 40, 16)
    t.button(1152, "Initialize", 504, 236, 44, 16)
    return t


# Preset buttons per motor: (caption, Motor1 id, Motor2 id), the pairs that share a place first
# so that the button left shown after the link set-up lies on top.
PRESET_PLACES = [
    [("-4000", 1066, 1079), ("-3000", 1064, 1078)],
    [("-2000", 1065, 1077), ("-1500", 1063, 1076)],
    [("-1000", 1062, 1075)], [("-500", 1061, 1074)], [("0", 1054, 1067)],
    [("500", 1055, 1068)], [("1000", 1056, 1069)],
    [("2000", 1059, 1072), ("1500", 1057, 1070)],
    [("4000", 1060, 1073), ("3000", 1058, 1071)],
]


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
            t.label("Hall sensor position:", x + 7, row_y + 1, 125, 10, control_id=1147)
        else:
            t.label(caption, x + 7, row_y + 1, 125, 10)
        for column in range(2):
            t.label("---", x + 136 + column * 80, row_y, 70, 12,
                    control_id=ids[row * 2 + column], sunken=sunken)


def motor_control_page():
    t = Template(109, 563, PAGE_HEIGHT)
    t.group("Motion command", 7, 4, 200, 40)
    for k, (control_id, caption) in enumerate(
            [(1005, "Operation"), (1007, "Brake release"), (1010, "Error reset")]):
        t.button(control_id, caption, 14 + k * 64, 17, 58, 20, toggle=True)
    for motor, (edit_id, trackbar_id, y) in enumerate([(1019, 1022, 48), (1020, 1021, 114)]):
        t.group(f"Motor{motor + 1}", 7, y, 549, 62)
        t.label("Rotation speed：", 14, y + 15, 66, 10)
        t.edit(edit_id, 82, y + 13, 50, 12)
        t.label("rpm", 136, y + 15, 20, 10)
        t.trackbar(trackbar_id, 160, y + 12, 390, 22)
        for place, buttons in enumerate(PRESET_PLACES):
            for caption, motor1_id, motor2_id in buttons:
                t.button(motor2_id if motor else motor1_id, caption, 14 + place * 60, y + 38, 56,
                         16)
    t.group("Motion command Echo back", 7, 180, 180, 64)
    lamp_rows(t, [(1167, "Operation", "Operation"), (1168, "Brake release", "Brake release"),
                  (1169, "Error reset", "Error reset")], 14, 193)
    t.group("Driver status", 7, 248, 180, 48)
    lamp_rows(t, [(1026, "Running", "Running"), (1027, "Error", "Error")], 14, 261)
    motor_status(t, 194, 180, [1170, 1171, 1172, 1173, 1174, 1175, 1176, 1177], sunken=False)
    return t


def status_monitor_page():
    t = Template(110, 562, PAGE_HEIGHT)
    t.group("Motion command Echo back", 7, 4, 190, 64)
    lamp_rows(t, [(1023, "Operation", "Operation"), (1024, "Brake release", "Brake release"),
                  (1025, "Error reset", "Error reset")], 14, 17)
    t.group("Driver status", 7, 72, 190, 96)
    lamp_rows(t, [(1026, "Running", "Running"), (1027, "Error", "Error"),
                  (1028, "Low voltage (warning)", "Low voltage (warning)"),
                  (1029, "Low voltage", "Low voltage"),
                  (1030, "Low voltage (emergency)", "Low voltage (emergency)")], 14, 85)
    t.group("Drive power voltage value", 7, 172, 190, 34)
    t.label("---", 14, 186, 70, 12, control_id=1031, sunken=True)
    t.label("V", 88, 187, 10, 10)
    motor_status(t, 7, 212, [1032, 1033, 1034, 1035, 1036, 1037, 1080, 1081], sunken=True)
    t.group("Error status", 204, 4, 351, 202)
    rows = ["Power voltage error (Low voltage):", "Power voltage error (Over voltage):",
            "Driver internal error:", "Sensor error:", "Overcurrent error:", "Speed error:",
            "Overload protection error:", "Communication error:"]
    t.label("Drive Power", 410, 16, 56, 10)
    t.label("Control Power", 470, 16, 60, 10)
    t.label("Motor1", 410, 64, 56, 10)
    t.label("Motor2", 470, 64, 56, 10)
    for row, caption in enumerate(rows):
        y = 30 + row * 16 if row < 2 else 78 + (row - 2) * 16
        t.label(caption, 212, y + 1, 190, 10)
        t.lamp(1038 + row, "", 420, y)
        t.lamp(1046 + row, "", 480, y)
    return t


def io_monitor_page():
    t = Template(111, 561, PAGE_HEIGHT)
    inputs = ["Motor1 CW rotation input", "Motor1 CCW rotation input", "Motor2 CW rotation input",
              "Motor2 CCW rotation input", "Reset input", "Brake release input",
              "Emergency stop input", "Spare input"]
    outputs = ["Running output", "Error output", "Motor1 rotating A-phase output",
               "Motor1 rotating B-phase output", "Motor2 rotating A-phase output",
               "Motor2 rotating B-phase output"]
    t.group("Input signal", 7, 4, 270, 146)
    lamp_rows(t, [(1125 + k, f"IN{k + 1}", f"IN{k + 1}: {text}") for k, text in enumerate(inputs)],
              14, 18)
    t.group("Output signal", 284, 4, 270, 114)
    lamp_rows(t, [(1136 + k, f"OUT{k + 1}", f"OUT{k + 1}: {text}")
                  for k, text in enumerate(outputs)], 291, 18)
    return t


def pulse_monitor_page():
    t = Template(112, 561, PAGE_HEIGHT)
    t.label("グラフ描画", 7, 7, 547, 215, control_id=1120)
    # One row per channel on the left, wide enough for the longest signal name; the trigger and
    # the time scale in a column on the right. The Japanese labels ("チャンネル1", "スケール1:",
    # "タイムスケール :") take wider label columns.
    ja = LANGUAGE == "ja"
    channel_width, scale_width, trigger_width, time_width = (46, 40, 48, 64) if ja else (20, 30, 36,
                                                                                       50)
    sources = [1121, 1122, 1123, 1124]
    scales = [1003, 1006, 1008, 1011]
    for channel in range(4):
        y = 228 + channel * 18
        t.label(f"Ch.{channel + 1}", 7, y + 2, channel_width, 10)
        source_x = 7 + channel_width + 3
        t.combo(sources[channel], source_x, y, 220, 14)
        scale_x = source_x + 226
        t.label(f"Scale{channel + 1}:", scale_x, y + 2, scale_width, 10)
        t.combo(scales[channel], scale_x + scale_width + 2, y, 50, 14)
    x = 382
    t.group("Trigger", x, 222, 172, 64)
    t.label("Channel :", x + 7, 236, trigger_width, 10)
    t.combo(1014, x + 9 + trigger_width, 234, 64, 14)
    t.label("Level :", x + 7, 253, trigger_width, 10)
    t.combo(1016, x + 9 + trigger_width, 251, 84, 14)
    t.button(1133, "Start", x + 7, 268, 50, 14)
    t.button(1134, "Stop", x + 61, 268, 50, 14)
    t.label("TimeScale :", x, 292, time_width, 10)
    t.combo(1018, x + time_width + 2, 290, 60, 14)
    t.label("/div", x + time_width + 66, 292, 20, 10)
    return t


def main():
    global LANGUAGE
    out = sys.argv[1]
    LANGUAGE = sys.argv[2] if len(sys.argv) > 2 else "en"
    os.makedirs(out, exist_ok=True)
    for template in (about_box(), parameter_page(), main_window(), motor_control_page(),
                     status_monitor_page(), io_monitor_page(), pulse_monitor_page()):
        with open(os.path.join(out, f"{template.template_id}.ui"), "w", encoding="utf-8") as f:
            f.write(template.xml())


if __name__ == "__main__":
    main()
