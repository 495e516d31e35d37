// The controls every resource set's templates must carry: template, control id and kind, and the
// caption the English set shows. Pages bind their controls by these ids in either language, so a
// set that lacks one breaks a page; the test of a resource set checks its templates against this
// table. Controls without an id (group boxes, row and unit labels) are listed with kNoId for their
// caption alone; a caption left empty is one the window sets itself (values, model texts).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "params/range_captions.h"
#include "resources/en/resource_ids.h"

namespace kovra::test {

enum class ControlKind { Label, Edit, Combo, Button, Toggle, CheckBox, Trackbar, Tabs, Group };

inline constexpr int kNoId = 0;

struct TemplateControl {
    int templateId;
    int controlId;
    ControlKind kind;
    std::string englishCaption;
};

inline std::vector<TemplateControl> templateContract() {
    using K = ControlKind;
    std::vector<TemplateControl> all;
    auto add = [&all](int templateId, int first, int last, K kind) {
        for (int id = first; id <= last; ++id) all.push_back({templateId, id, kind, ""});
    };
    auto one = [&all](int templateId, int id, K kind, std::string caption) {
        all.push_back({templateId, id, kind, std::move(caption)});
    };
    auto texts = [&one](int templateId, K kind, std::initializer_list<const char*> captions) {
        for (const char* caption : captions) one(templateId, kNoId, kind, caption);
    };
    // A lamp keeps a caption of its own beside the label the user reads.
    auto lamp = [&one](int templateId, int id, const std::string& caption,
                       const std::string& label) {
        one(templateId, id, K::Toggle, caption);
        one(templateId, kNoId, K::Label, label);
    };
    auto motorStatus = [&one, &texts](int templateId) {
        texts(templateId, K::Group, {"Motor status"});
        texts(templateId, K::Label,
              {"Motor1", "Motor2",
               "Rotation speed (rpm):", "Current value(A):", "Voltage input value(V):"});
        one(templateId, 1147, K::Label, "Hall sensor position:");
    };

    // About box.
    one(100, 1135, K::Label, "Kovra V 1. 0. 0. 0");
    one(100, 1, K::Button, "OK");

    // Main window.
    texts(108, K::Group, {"Setting", "Log file"});
    texts(108, K::Label, {"Model：", "Port num："});
    add(108, 1000, 1000, K::Tabs);
    add(108, 1001, 1002, K::Combo);
    add(108, 1015, 1015, K::Combo);
    one(108, 1004, K::Toggle, "Connect");
    one(108, 1009, K::Button, "Select Folder");
    one(108, 1012, K::Button, "Open Folder");
    one(108, 1013, K::CheckBox, "Retrieve log");
    one(108, 1017, K::Label, "Log folder name");

    // Parameter Settings page: a caption per slot, the edit box and the range caption.
    add(107, 1082, 1119, K::Edit);
    texts(107, K::Label,
          {"30  Motor1 total gain:", "31  Motor2 total gain:", "32  Acceleration time:",
           "33  Deceleration time:", "34  Non configurable:", "35  Non configurable:",
           "36  Non configurable:", "37  Communication time out time:",
           "38  Deceleration time at input off:", "50  Proportional gain:", "51  Integral gain:"});
    for (int i = 1; i <= 10; ++i) {
        one(107, kNoId, K::Label,
            std::to_string(39 + i) + "  Send data selection" + std::to_string(i) + ":");
    }
    for (int i = 1; i <= 8; ++i) {
        one(107, kNoId, K::Label,
            std::to_string(129 + i) + "  Table switching speed" + std::to_string(i) + ":");
        one(107, kNoId, K::Label,
            std::to_string(137 + i) + "  Proportional gain standard value" + std::to_string(i) +
                ":");
    }
    // The range captions carry the units and the bounds of the parameter tables; the page puts
    // its model's own in place of those that differ.
    for (const ctl::RangeCaption& range : ctl::kRangeCaptions) {
        one(107, range.controlId, K::Label, templateRangeCaption(range.address).value_or("?"));
    }
    add(107, 1178, 1178, K::Label);
    texts(107, K::Group, {"File", "Main"});
    one(107, 1148, K::Button, "Read");
    one(107, 1149, K::Button, "Save");
    one(107, 1150, K::Button, "Read");
    one(107, 1151, K::Button, "Write");
    one(107, 1152, K::Button, "Initialize");

    // Motor Control page.
    texts(109, K::Group,
          {"Motion command", "Motor1", "Motor2", "Motion command Echo back", "Driver status"});
    one(109, 1005, K::Toggle, "Operation");
    one(109, 1007, K::Toggle, "Brake release");
    one(109, 1010, K::Toggle, "Error reset");
    texts(109, K::Label, {"Rotation speed：", "rpm"});
    add(109, 1019, 1020, K::Edit);
    add(109, 1021, 1022, K::Trackbar);
    const std::pair<const char*, std::pair<int, int>> presets[] = {
        {"0", {1054, 1067}},     {"500", {1055, 1068}},   {"1000", {1056, 1069}},
        {"1500", {1057, 1070}},  {"3000", {1058, 1071}},  {"2000", {1059, 1072}},
        {"4000", {1060, 1073}},  {"-500", {1061, 1074}},  {"-1000", {1062, 1075}},
        {"-1500", {1063, 1076}}, {"-3000", {1064, 1078}}, {"-2000", {1065, 1077}},
        {"-4000", {1066, 1079}},
    };
    for (const auto& [caption, ids] : presets) {
        one(109, ids.first, K::Button, caption);
        one(109, ids.second, K::Button, caption);
    }
    lamp(109, 1167, "Operation", "Operation");
    lamp(109, 1168, "Brake release", "Brake release");
    lamp(109, 1169, "Error reset", "Error reset");
    lamp(109, 1026, "Running", "Running");
    lamp(109, 1027, "Error", "Error");
    motorStatus(109);
    add(109, 1170, 1177, K::Label);

    // Status Monitor page.
    texts(
        110, K::Group,
        {"Motion command Echo back", "Driver status", "Drive power voltage value", "Error status"});
    lamp(110, 1023, "Operation", "Operation");
    lamp(110, 1024, "Brake release", "Brake release");
    lamp(110, 1025, "Error reset", "Error reset");
    lamp(110, 1026, "Running", "Running");
    lamp(110, 1027, "Error", "Error");
    lamp(110, 1028, "Low voltage (warning)", "Low voltage (warning)");
    lamp(110, 1029, "Low voltage", "Low voltage");
    lamp(110, 1030, "Low voltage (emergency)", "Low voltage (emergency)");
    add(110, 1031, 1031, K::Label);
    texts(110, K::Label, {"V"});
    motorStatus(110);
    add(110, 1032, 1037, K::Label);
    add(110, 1080, 1081, K::Label);
    texts(110, K::Label,
          {"Drive Power", "Control Power",
           "Power voltage error (Low voltage):", "Power voltage error (Over voltage):",
           "Driver internal error:", "Sensor error:", "Overcurrent error:", "Speed error:",
           "Overload protection error:", "Communication error:"});
    add(110, 1038, 1053, K::Toggle);

    // I/O Monitor page.
    texts(111, K::Group, {"Input signal", "Output signal"});
    // Each lamp's own caption is the signal name before the colon of its label ("IN1").
    const std::pair<int, std::vector<std::string>> signalRows[] = {
        {1125,
         {"IN1: Motor1 CW rotation input", "IN2: Motor1 CCW rotation input",
          "IN3: Motor2 CW rotation input", "IN4: Motor2 CCW rotation input", "IN5: Reset input",
          "IN6: Brake release input", "IN7: Emergency stop input", "IN8: Spare input"}},
        {1136,
         {"OUT1: Running output", "OUT2: Error output", "OUT3: Motor1 rotating A-phase output",
          "OUT4: Motor1 rotating B-phase output", "OUT5: Motor2 rotating A-phase output",
          "OUT6: Motor2 rotating B-phase output"}},
    };
    for (const auto& [firstId, labels] : signalRows) {
        int id = firstId;
        for (const std::string& label : labels) {
            lamp(111, id++, label.substr(0, label.find(':')), label);
        }
    }

    // Pulse Monitor page.
    one(112, 1120, K::Label, "グラフ描画");
    add(112, 1121, 1124, K::Combo);
    for (int id : {1003, 1006, 1008, 1011, 1014, 1016, 1018}) add(112, id, id, K::Combo);
    texts(112, K::Label,
          {"Ch.1", "Ch.2", "Ch.3", "Ch.4", "Scale1:", "Scale2:", "Scale3:", "Scale4:", "Channel :",
           "Level :", "TimeScale :", "/div"});
    texts(112, K::Group, {"Trigger"});
    one(112, 1133, K::Button, "Start");
    one(112, 1134, K::Button, "Stop");
    one(112, ctl::kCheckSingle, K::CheckBox, "Single");
    for (int id : {ctl::kLabelCaptureState, ctl::kLabelMeasuredTimeScale, ctl::kTimeStrip,
                   ctl::kLabelCursorReadout}) {
        one(112, id, K::Label, "");
    }
    return all;
}

}  // namespace kovra::test
