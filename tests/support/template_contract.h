// The controls every resource set's templates must carry: template, control id and kind.
// Pages bind their controls by these ids in either language, so a set that lacks one breaks a
// page; the test of a resource set checks its templates against this table.
#pragma once

#include <vector>

namespace kovra::test {

enum class ControlKind { Label, Edit, Combo, Button, Toggle, CheckBox, Trackbar, Tabs };

struct TemplateControl {
    int templateId;
    int controlId;
    ControlKind kind;
};

inline std::vector<TemplateControl> templateContract() {
    using K = ControlKind;
    std::vector<TemplateControl> all;
    auto add = [&all](int templateId, int first, int last, K kind) {
        for (int id = first; id <= last; ++id) all.push_back({templateId, id, kind});
    };
    // About box.
    add(100, 1135, 1135, K::Label);
    add(100, 1, 1, K::Button);
    // Main window.
    add(108, 1000, 1000, K::Tabs);
    add(108, 1001, 1002, K::Combo);
    add(108, 1015, 1015, K::Combo);
    add(108, 1004, 1004, K::Toggle);
    add(108, 1009, 1009, K::Button);
    add(108, 1012, 1012, K::Button);
    add(108, 1013, 1013, K::CheckBox);
    add(108, 1017, 1017, K::Label);
    // Parameter Settings page.
    add(107, 1082, 1119, K::Edit);
    add(107, 1142, 1146, K::Label);
    add(107, 1148, 1152, K::Button);
    add(107, 1153, 1166, K::Label);
    add(107, 1178, 1194, K::Label);
    // Motor Control page.
    for (int id : {1005, 1007, 1010}) add(109, id, id, K::Toggle);
    add(109, 1019, 1020, K::Edit);
    add(109, 1021, 1022, K::Trackbar);
    add(109, 1054, 1079, K::Button);
    for (int id : {1167, 1168, 1169, 1026, 1027}) add(109, id, id, K::Toggle);
    add(109, 1170, 1177, K::Label);
    add(109, 1147, 1147, K::Label);
    // Status Monitor page.
    add(110, 1023, 1030, K::Toggle);
    add(110, 1031, 1037, K::Label);
    add(110, 1038, 1053, K::Toggle);
    add(110, 1080, 1081, K::Label);
    add(110, 1147, 1147, K::Label);
    // I/O Monitor page.
    add(111, 1125, 1132, K::Toggle);
    add(111, 1136, 1141, K::Toggle);
    // Pulse Monitor page.
    add(112, 1120, 1120, K::Label);
    add(112, 1121, 1124, K::Combo);
    for (int id : {1003, 1006, 1008, 1011, 1014, 1016, 1018}) add(112, id, id, K::Combo);
    add(112, 1133, 1134, K::Button);
    return all;
}

}  // namespace kovra::test
