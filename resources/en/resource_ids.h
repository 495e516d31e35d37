// Every resource id and control id of the program, with one symbolic name each.
//
// Resource ids are shared by every resource set (the program's own English set and a language
// library); control ids are shared by the templates of every set. A window finds its controls by
// these numbers (controlName() in ui/template_form.h turns an id into the control's object name,
// "c" + decimal id).
// Strings 126, 128 to 131, 205, 206, 208 to 228 and 233 to 248 are never loaded and not carried.
//
// Plain constants without Qt: the link, parameter and capture code and the command line name
// their messages and signal names with these ids too.
#pragma once

namespace kovra::res {

// Dialog templates.
inline constexpr int kDlgAbout = 100;
inline constexpr int kDlgParameterSettings = 107;
inline constexpr int kDlgMain = 108;
inline constexpr int kDlgMotorControl = 109;
inline constexpr int kDlgStatusMonitor = 110;
inline constexpr int kDlgIoMonitor = 111;
inline constexpr int kDlgPulseMonitor = 112;

// Icon and lamp bitmaps (16 x 16).
inline constexpr int kIconApp = 102;
inline constexpr int kBmpLampGrey = 103;
inline constexpr int kBmpLampGreen = 104;
inline constexpr int kBmpLampRed = 105;
inline constexpr int kBmpLampYellow = 106;

// Application shell.
inline constexpr int kStrAboutMenuItem = 101;
inline constexpr int kStrLanguageJapanese = 116;
inline constexpr int kStrLanguageEnglish = 117;
inline constexpr int kStrAppTitle = 118;

// Driver models (only 200 and 114 are offered in the model list).
inline constexpr int kStrModelRx11 = 200;
inline constexpr int kStrModelRx11Special = 113;
inline constexpr int kStrModelRx12 = 114;
inline constexpr int kStrModelRx12Special = 115;

// Tab captions, in tab order.
inline constexpr int kStrTabMotorControl = 119;
inline constexpr int kStrTabStatusMonitor = 120;
inline constexpr int kStrTabIoMonitor = 121;
inline constexpr int kStrTabPulseMonitor = 122;
inline constexpr int kStrTabParameterSettings = 201;

// Link, port and connection.
// The send thread's failed write; a failed write of a parameter request shows it too.
inline constexpr int kStrCommandSendError = 123;
inline constexpr int kStrPortRemoved = 124;  // "%s is disconnected."
inline constexpr int kStrPortArrived = 125;  // "%s is connected."
inline constexpr int kStrDisconnect = 195;
inline constexpr int kStrConnect = 196;
inline constexpr int kStrConnectFailed = 197;

// Parameters. Where a text names a parameter address or value, its "%d" placeholders follow the
// order that messageArguments (params/param_messages.h) gives them.
inline constexpr int kStrParamWriteNg = 127;  // value, address
inline constexpr int kStrParamReadNg = 187;   // address
inline constexpr int kStrParamReadSendError = 188;
inline constexpr int kStrConfirmWrite = 189;       // Yes/No
inline constexpr int kStrConfirmInitialize = 190;  // Yes/No
inline constexpr int kStrReadTimeout = 191;
inline constexpr int kStrWriteTimeout = 192;
inline constexpr int kStrInitializeTimeout = 193;
inline constexpr int kStrParamFileFilter = 204;
inline constexpr int kStrDataFileOpenFailed = 207;
inline constexpr int kStrParam39NodeDeviceId = 229;
inline constexpr int kStrParam39NonConfigurable = 230;
inline constexpr int kStrParamOutOfRange = 231;  // value, address
inline constexpr int kStrParamInitSendError = 232;
inline constexpr int kStrParamHasCharacters = 249;  // address

// "Open Folder" when the desktop has no program that opens folders; "%s" is the folder.
inline constexpr int kStrNoFolderProgram = 260;

// Why a port would not open, beside the fixed message 197; the link fills in the "%s" texts.
inline constexpr int kStrPortNotFound = 261;           // path
inline constexpr int kStrPortPermission = 262;         // path
inline constexpr int kStrPortPermissionOfGroup = 263;  // path, group
inline constexpr int kStrPortBusy = 264;               // path
inline constexpr int kStrNotASerialPort = 265;         // path
inline constexpr int kStrPortSetupFailed = 266;        // path, the system's reason

// Position labels.
inline constexpr int kStrEncoderPosition = 202;
inline constexpr int kStrHallsensorPosition = 203;

// Pulse Monitor.
inline constexpr int kStrTriggerCh1 = 179;
inline constexpr int kStrTriggerCh2 = 180;
inline constexpr int kStrTriggerCh3 = 181;
inline constexpr int kStrTriggerCh4 = 182;
inline constexpr int kStrTriggerRisingEdge = 183;
inline constexpr int kStrTriggerFallingEdge = 184;
inline constexpr int kStrTriggerHighLevel = 185;
inline constexpr int kStrTriggerLowLevel = 186;
inline constexpr int kStrPlotChannelPrefix = 194;
// The graph area's context menu, its file types and its failures.
inline constexpr int kStrSaveImage = 250;
inline constexpr int kStrExportCsv = 251;
inline constexpr int kStrImageFileFilter = 252;
inline constexpr int kStrCsvFileFilter = 253;
inline constexpr int kStrSaveCannotCreate = 254;
inline constexpr int kStrSaveCannotWrite = 255;
// The capture state line.
inline constexpr int kStrCaptureStopped = 280;
inline constexpr int kStrCaptureWaiting = 281;
inline constexpr int kStrCaptureTriggered = 282;
inline constexpr int kStrCaptureHeld = 283;
inline constexpr int kStrCaptureShowingFile = 284;
// Opening a saved capture, and exports with nothing captured.
inline constexpr int kStrOpenCapture = 285;
inline constexpr int kStrNothingCaptured = 286;
inline constexpr int kStrCaptureFileUnreadable = 287;
inline constexpr int kStrCaptureFileTooLarge = 288;
inline constexpr int kStrCaptureFileHeading = 289;
inline constexpr int kStrCaptureFileFieldCount = 290;
inline constexpr int kStrCaptureFileNotANumber = 291;
inline constexpr int kStrCaptureFileCutOff = 292;
inline constexpr int kStrCaptureFileOrder = 293;
inline constexpr int kStrCaptureFileNoSample = 294;
// The graph's time axis, cursors and the saved picture's caption.
inline constexpr int kStrMeasuredTimeScale = 295;  // the measured time per division
inline constexpr int kStrClearCursors = 296;
inline constexpr int kStrCaptionTrigger = 297;  // the trigger's channel and level
inline constexpr int kStrGraphKeys = 298;       // how the graph is worked, for assistive technology

// Signal names, in signal order 0 to 46 (ids 132 to 178); 198 and 199 replace 173 and 174 for
// the model family with an encoder.
inline constexpr int kStrSigEchoOperation = 132;
inline constexpr int kStrSigEchoBrakeRelease = 133;
inline constexpr int kStrSigEchoErrorReset = 134;
inline constexpr int kStrSigDriverRunning = 135;
inline constexpr int kStrSigDriverError = 136;
inline constexpr int kStrSigLowVoltageWarning = 137;
inline constexpr int kStrSigLowVoltage = 138;
inline constexpr int kStrSigLowVoltageEmergency = 139;
inline constexpr int kStrSigDrivePowerVoltage = 140;
inline constexpr int kStrSigDrivePowerLowVoltage = 141;
inline constexpr int kStrSigDrivePowerOverVoltage = 142;
inline constexpr int kStrSigMotor1InternalError = 143;
inline constexpr int kStrSigMotor1SensorError = 144;
inline constexpr int kStrSigMotor1OvercurrentError = 145;
inline constexpr int kStrSigMotor1SpeedError = 146;
inline constexpr int kStrSigMotor1OverloadError = 147;
inline constexpr int kStrSigMotor1CommunicationError = 148;
inline constexpr int kStrSigIn1 = 149;
inline constexpr int kStrSigIn2 = 150;
inline constexpr int kStrSigIn3 = 151;
inline constexpr int kStrSigIn4 = 152;
inline constexpr int kStrSigIn5 = 153;
inline constexpr int kStrSigIn6 = 154;
inline constexpr int kStrSigIn7 = 155;
inline constexpr int kStrSigIn8 = 156;
inline constexpr int kStrSigControlPowerLowVoltage = 157;
inline constexpr int kStrSigControlPowerOverVoltage = 158;
inline constexpr int kStrSigMotor2InternalError = 159;
inline constexpr int kStrSigMotor2SensorError = 160;
inline constexpr int kStrSigMotor2OvercurrentError = 161;
inline constexpr int kStrSigMotor2SpeedError = 162;
inline constexpr int kStrSigMotor2OverloadError = 163;
inline constexpr int kStrSigMotor2CommunicationError = 164;
inline constexpr int kStrSigOut1 = 165;
inline constexpr int kStrSigOut2 = 166;
inline constexpr int kStrSigOut3 = 167;
inline constexpr int kStrSigOut4 = 168;
inline constexpr int kStrSigOut5 = 169;
inline constexpr int kStrSigOut6 = 170;
inline constexpr int kStrSigMotor1Speed = 171;
inline constexpr int kStrSigMotor2Speed = 172;
inline constexpr int kStrSigMotor1HallPosition = 173;
inline constexpr int kStrSigMotor2HallPosition = 174;
inline constexpr int kStrSigMotor1Current = 175;
inline constexpr int kStrSigMotor2Current = 176;
inline constexpr int kStrSigMotor1VoltageInput = 177;
inline constexpr int kStrSigMotor2VoltageInput = 178;
inline constexpr int kStrSigMotor1EncoderPosition = 198;
inline constexpr int kStrSigMotor2EncoderPosition = 199;

}  // namespace kovra::res

namespace kovra::ctl {

// Push button ending a modal box with its default answer (the About box's OK).
inline constexpr int kOk = 1;

// Main window (template 108).
inline constexpr int kTabPages = 1000;
inline constexpr int kComboModel = 1001;
inline constexpr int kComboLanguage = 1002;
inline constexpr int kButtonConnect = 1004;
inline constexpr int kButtonSelectFolder = 1009;
inline constexpr int kButtonOpenFolder = 1012;
inline constexpr int kCheckRetrieveLog = 1013;
inline constexpr int kComboPort = 1015;
inline constexpr int kLabelLogFolder = 1017;

// About box (template 100).
inline constexpr int kLabelVersion = 1135;

// Motor Control page (template 109); 1026, 1027 and 1147 also sit on the Status Monitor page.
inline constexpr int kToggleOperation = 1005;
inline constexpr int kToggleBrakeRelease = 1007;
inline constexpr int kToggleErrorReset = 1010;
inline constexpr int kEditSpeed1 = 1019;
inline constexpr int kEditSpeed2 = 1020;
inline constexpr int kTrackbarSpeed2 = 1021;
inline constexpr int kTrackbarSpeed1 = 1022;
inline constexpr int kPresetMotor1Zero = 1054;
inline constexpr int kPresetMotor1Plus500 = 1055;
inline constexpr int kPresetMotor1Plus1000 = 1056;
inline constexpr int kPresetMotor1Plus1500 = 1057;
inline constexpr int kPresetMotor1Plus3000 = 1058;
inline constexpr int kPresetMotor1Plus2000 = 1059;
inline constexpr int kPresetMotor1Plus4000 = 1060;
inline constexpr int kPresetMotor1Minus500 = 1061;
inline constexpr int kPresetMotor1Minus1000 = 1062;
inline constexpr int kPresetMotor1Minus1500 = 1063;
inline constexpr int kPresetMotor1Minus3000 = 1064;
inline constexpr int kPresetMotor1Minus2000 = 1065;
inline constexpr int kPresetMotor1Minus4000 = 1066;
inline constexpr int kPresetMotor2Zero = 1067;
inline constexpr int kPresetMotor2Plus500 = 1068;
inline constexpr int kPresetMotor2Plus1000 = 1069;
inline constexpr int kPresetMotor2Plus1500 = 1070;
inline constexpr int kPresetMotor2Plus3000 = 1071;
inline constexpr int kPresetMotor2Plus2000 = 1072;
inline constexpr int kPresetMotor2Plus4000 = 1073;
inline constexpr int kPresetMotor2Minus500 = 1074;
inline constexpr int kPresetMotor2Minus1000 = 1075;
inline constexpr int kPresetMotor2Minus1500 = 1076;
inline constexpr int kPresetMotor2Minus2000 = 1077;
inline constexpr int kPresetMotor2Minus3000 = 1078;
inline constexpr int kPresetMotor2Minus4000 = 1079;
inline constexpr int kLampEchoOperation = 1167;
inline constexpr int kLampEchoBrakeRelease = 1168;
inline constexpr int kLampEchoErrorReset = 1169;
inline constexpr int kTextSpeed1 = 1170;
inline constexpr int kTextSpeed2 = 1171;
inline constexpr int kTextPosition1 = 1172;
inline constexpr int kTextPosition2 = 1173;
inline constexpr int kTextCurrent1 = 1174;
inline constexpr int kTextCurrent2 = 1175;
inline constexpr int kTextVoltageInput1 = 1176;
inline constexpr int kTextVoltageInput2 = 1177;
inline constexpr int kLabelPositionRow = 1147;

// Status Monitor page (template 110).
inline constexpr int kLampStatusEchoOperation = 1023;
inline constexpr int kLampStatusEchoBrakeRelease = 1024;
inline constexpr int kLampStatusEchoErrorReset = 1025;
inline constexpr int kLampRunning = 1026;
inline constexpr int kLampError = 1027;
inline constexpr int kLampLowVoltageWarning = 1028;
inline constexpr int kLampLowVoltage = 1029;
inline constexpr int kLampLowVoltageEmergency = 1030;
inline constexpr int kTextDrivePowerVoltage = 1031;
inline constexpr int kTextStatusSpeed1 = 1032;
inline constexpr int kTextStatusSpeed2 = 1033;
inline constexpr int kTextStatusPosition1 = 1034;
inline constexpr int kTextStatusPosition2 = 1035;
inline constexpr int kTextStatusCurrent1 = 1036;
inline constexpr int kTextStatusCurrent2 = 1037;
inline constexpr int kLampDrivePowerLowVoltage = 1038;
inline constexpr int kLampDrivePowerOverVoltage = 1039;
inline constexpr int kLampMotor1InternalError = 1040;
inline constexpr int kLampMotor1SensorError = 1041;
inline constexpr int kLampMotor1OvercurrentError = 1042;
inline constexpr int kLampMotor1SpeedError = 1043;
inline constexpr int kLampMotor1OverloadError = 1044;
inline constexpr int kLampMotor1CommunicationError = 1045;
inline constexpr int kLampControlPowerLowVoltage = 1046;
inline constexpr int kLampControlPowerOverVoltage = 1047;
inline constexpr int kLampMotor2InternalError = 1048;
inline constexpr int kLampMotor2SensorError = 1049;
inline constexpr int kLampMotor2OvercurrentError = 1050;
inline constexpr int kLampMotor2SpeedError = 1051;
inline constexpr int kLampMotor2OverloadError = 1052;
inline constexpr int kLampMotor2CommunicationError = 1053;
inline constexpr int kTextStatusVoltageInput1 = 1080;
inline constexpr int kTextStatusVoltageInput2 = 1081;

// I/O Monitor page (template 111).
inline constexpr int kLampIn1 = 1125;
inline constexpr int kLampIn2 = 1126;
inline constexpr int kLampIn3 = 1127;
inline constexpr int kLampIn4 = 1128;
inline constexpr int kLampIn5 = 1129;
inline constexpr int kLampIn6 = 1130;
inline constexpr int kLampIn7 = 1131;
inline constexpr int kLampIn8 = 1132;
inline constexpr int kLampOut1 = 1136;
inline constexpr int kLampOut2 = 1137;
inline constexpr int kLampOut3 = 1138;
inline constexpr int kLampOut4 = 1139;
inline constexpr int kLampOut5 = 1140;
inline constexpr int kLampOut6 = 1141;

// Parameter Settings page (template 107): the edit box of each page slot, named by the
// parameter address it shows, and the range caption beside it.
inline constexpr int kEditParam30 = 1082;
inline constexpr int kEditParam31 = 1083;
inline constexpr int kEditParam32 = 1084;
inline constexpr int kEditParam33 = 1085;
inline constexpr int kEditParam34 = 1086;
inline constexpr int kEditParam35 = 1087;
inline constexpr int kEditParam36 = 1088;
inline constexpr int kEditParam37 = 1089;
inline constexpr int kEditParam38 = 1090;
inline constexpr int kEditParam39 = 1091;
inline constexpr int kEditParam40 = 1092;
inline constexpr int kEditParam41 = 1093;
inline constexpr int kEditParam42 = 1094;
inline constexpr int kEditParam43 = 1095;
inline constexpr int kEditParam44 = 1096;
inline constexpr int kEditParam45 = 1097;
inline constexpr int kEditParam46 = 1098;
inline constexpr int kEditParam47 = 1099;
inline constexpr int kEditParam48 = 1100;
inline constexpr int kEditParam49 = 1101;
inline constexpr int kEditParam50 = 1102;
inline constexpr int kEditParam51 = 1103;
inline constexpr int kEditParam130 = 1104;
inline constexpr int kEditParam131 = 1105;
inline constexpr int kEditParam132 = 1106;
inline constexpr int kEditParam133 = 1107;
inline constexpr int kEditParam134 = 1108;
inline constexpr int kEditParam135 = 1109;
inline constexpr int kEditParam136 = 1110;
inline constexpr int kEditParam137 = 1111;
inline constexpr int kEditParam138 = 1112;
inline constexpr int kEditParam139 = 1113;
inline constexpr int kEditParam140 = 1114;
inline constexpr int kEditParam141 = 1115;
inline constexpr int kEditParam142 = 1116;
inline constexpr int kEditParam143 = 1117;
inline constexpr int kEditParam144 = 1118;
inline constexpr int kEditParam145 = 1119;
inline constexpr int kRangeParam50 = 1142;
inline constexpr int kRangeParam51 = 1143;
inline constexpr int kRangeParam38 = 1144;
inline constexpr int kRangeParam32 = 1145;
inline constexpr int kRangeParam33 = 1146;
inline constexpr int kButtonFileRead = 1148;
inline constexpr int kButtonFileSave = 1149;
inline constexpr int kButtonMainRead = 1150;
inline constexpr int kButtonMainWrite = 1151;
inline constexpr int kButtonMainInitialize = 1152;
inline constexpr int kRangeParam30 = 1153;
inline constexpr int kRangeParam31 = 1154;
inline constexpr int kRangeParam37 = 1155;
inline constexpr int kRangeParam39 = 1156;
inline constexpr int kRangeParam40 = 1157;
inline constexpr int kRangeParam41 = 1158;
inline constexpr int kRangeParam42 = 1159;
inline constexpr int kRangeParam43 = 1160;
inline constexpr int kRangeParam44 = 1161;
inline constexpr int kRangeParam45 = 1162;
inline constexpr int kRangeParam46 = 1163;
inline constexpr int kRangeParam47 = 1164;
inline constexpr int kRangeParam48 = 1165;
inline constexpr int kRangeParam49 = 1166;
inline constexpr int kLabelParam39 = 1178;
inline constexpr int kRangeParam130 = 1179;
inline constexpr int kRangeParam131 = 1180;
inline constexpr int kRangeParam132 = 1181;
inline constexpr int kRangeParam133 = 1182;
inline constexpr int kRangeParam134 = 1183;
inline constexpr int kRangeParam135 = 1184;
inline constexpr int kRangeParam136 = 1185;
inline constexpr int kRangeParam137 = 1186;
inline constexpr int kRangeParam138 = 1187;
inline constexpr int kRangeParam139 = 1188;
inline constexpr int kRangeParam140 = 1189;
inline constexpr int kRangeParam141 = 1190;
inline constexpr int kRangeParam142 = 1191;
inline constexpr int kRangeParam143 = 1192;
inline constexpr int kRangeParam144 = 1193;
inline constexpr int kRangeParam145 = 1194;

// The range caption beside the edit box of each parameter address that has one.
struct RangeCaption {
    int address;
    int controlId;
};
inline constexpr RangeCaption kRangeCaptions[] = {
    {30, kRangeParam30},   {31, kRangeParam31},   {32, kRangeParam32},   {33, kRangeParam33},
    {37, kRangeParam37},   {38, kRangeParam38},   {39, kRangeParam39},   {40, kRangeParam40},
    {41, kRangeParam41},   {42, kRangeParam42},   {43, kRangeParam43},   {44, kRangeParam44},
    {45, kRangeParam45},   {46, kRangeParam46},   {47, kRangeParam47},   {48, kRangeParam48},
    {49, kRangeParam49},   {50, kRangeParam50},   {51, kRangeParam51},   {130, kRangeParam130},
    {131, kRangeParam131}, {132, kRangeParam132}, {133, kRangeParam133}, {134, kRangeParam134},
    {135, kRangeParam135}, {136, kRangeParam136}, {137, kRangeParam137}, {138, kRangeParam138},
    {139, kRangeParam139}, {140, kRangeParam140}, {141, kRangeParam141}, {142, kRangeParam142},
    {143, kRangeParam143}, {144, kRangeParam144}, {145, kRangeParam145}};

// Pulse Monitor page (template 112).
inline constexpr int kComboScale1 = 1003;
inline constexpr int kComboScale2 = 1006;
inline constexpr int kComboScale3 = 1008;
inline constexpr int kComboScale4 = 1011;
inline constexpr int kComboTriggerChannel = 1014;
inline constexpr int kComboTriggerLevel = 1016;
inline constexpr int kComboTimeScale = 1018;
inline constexpr int kGraphArea = 1120;
inline constexpr int kComboSource1 = 1121;
inline constexpr int kComboSource2 = 1122;
inline constexpr int kComboSource3 = 1123;
inline constexpr int kComboSource4 = 1124;
inline constexpr int kButtonStart = 1133;
inline constexpr int kButtonStop = 1134;
inline constexpr int kCheckSingle = 1195;
inline constexpr int kLabelCaptureState = 1196;
inline constexpr int kLabelMeasuredTimeScale = 1197;
inline constexpr int kTimeStrip = 1198;
inline constexpr int kLabelCursorReadout = 1199;

}  // namespace kovra::ctl
