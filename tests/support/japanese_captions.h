// The Japanese caption of every template caption that differs from the English one, keyed by the
// English caption of the template contract. Captions that read the same in both sets (numbers,
// units, range captions, the lamps' own "IN1" to "OUT6") are the ones isSameInBothLanguages()
// accepts; any other English caption in a Japanese template is a fault.
#pragma once

#include <cctype>
#include <map>
#include <set>
#include <string>

namespace kovra::test {

inline const std::map<std::string, std::string>& japaneseCaptions() {
    static const std::map<std::string, std::string> captions = {
        {"Setting", "設定"},
        {"Model：", "機種："},
        {"Port num：", "ポート番号："},
        {"Connect", "接続"},
        {"Log file", "ログファイル"},
        {"Select Folder", "フォルダ選択"},
        {"Open Folder", "フォルダを開く"},
        {"Retrieve log", "ログ取得"},
        {"Log folder name", "ログフォルダ名"},
        {"30  Motor1 total gain:", "30  モータ1 トータルゲイン:"},
        {"31  Motor2 total gain:", "31  モータ2 トータルゲイン:"},
        {"32  Acceleration time:", "32  加速時間:"},
        {"33  Deceleration time:", "33  減速時間:"},
        {"34  Non configurable:", "34  設定不可:"},
        {"35  Non configurable:", "35  設定不可:"},
        {"36  Non configurable:", "36  設定不可:"},
        {"37  Communication time out time:", "37  通信タイムアウト時間:"},
        {"38  Deceleration time at input off:", "38  起動入力OFF時減速時間:"},
        {"39  Non configurable:", "39  設定不可:"},
        {"40  Send data selection1:", "40  送信データ選択1:"},
        {"41  Send data selection2:", "41  送信データ選択2:"},
        {"42  Send data selection3:", "42  送信データ選択3:"},
        {"43  Send data selection4:", "43  送信データ選択4:"},
        {"44  Send data selection5:", "44  送信データ選択5:"},
        {"45  Send data selection6:", "45  送信データ選択6:"},
        {"46  Send data selection7:", "46  送信データ選択7:"},
        {"47  Send data selection8:", "47  送信データ選択8:"},
        {"48  Send data selection9:", "48  送信データ選択9:"},
        {"49  Send data selection10:", "49  送信データ選択10:"},
        {"50  Proportional gain:", "50  速度比例ゲイン:"},
        {"51  Integral gain:", "51  速度積分ゲイン:"},
        {"130  Table switching speed1:", "130  テーブル切替速度1:"},
        {"131  Table switching speed2:", "131  テーブル切替速度2:"},
        {"132  Table switching speed3:", "132  テーブル切替速度3:"},
        {"133  Table switching speed4:", "133  テーブル切替速度4:"},
        {"134  Table switching speed5:", "134  テーブル切替速度5:"},
        {"135  Table switching speed6:", "135  テーブル切替速度6:"},
        {"136  Table switching speed7:", "136  テーブル切替速度7:"},
        {"137  Table switching speed8:", "137  テーブル切替速度8:"},
        {"138  Proportional gain standard value1:", "138  比例ゲイン基準値1:"},
        {"139  Proportional gain standard value2:", "139  比例ゲイン基準値2:"},
        {"140  Proportional gain standard value3:", "140  比例ゲイン基準値3:"},
        {"141  Proportional gain standard value4:", "141  比例ゲイン基準値4:"},
        {"142  Proportional gain standard value5:", "142  比例ゲイン基準値5:"},
        {"143  Proportional gain standard value6:", "143  比例ゲイン基準値6:"},
        {"144  Proportional gain standard value7:", "144  比例ゲイン基準値7:"},
        {"145  Proportional gain standard value8:", "145  比例ゲイン基準値8:"},
        {"File", "ファイル"},
        {"Read", "読込"},
        {"Save", "保存"},
        {"Main", "本体"},
        {"Write", "書込"},
        {"Initialize", "初期化"},
        {"Motion command", "動作指令"},
        {"Operation", "運転"},
        {"Brake release", "ブレーキ開放"},
        {"Error reset", "エラーリセット"},
        {"Motor1", "モータ1"},
        {"Rotation speed：", "回転数指令："},
        {"Motor2", "モータ2"},
        {"Motion command Echo back", "動作指令エコーバック"},
        {"Driver status", "ドライバ状態"},
        {"Running", "動作中"},
        {"Error", "エラー"},
        {"Motor status", "モータ状態"},
        {"Rotation speed (rpm):", "実回転数(rpm):"},
        {"Hall sensor position:", "ホールセンサ位置:"},
        {"Current value(A):", "電流値(A):"},
        {"Voltage input value(V):", "電圧入力値(V):"},
        {"Low voltage (warning)", "低電圧状態(warning)"},
        {"Low voltage", "低電圧状態"},
        {"Low voltage (emergency)", "低電圧状態(emergency)"},
        {"Drive power voltage value", "駆動電源電圧値"},
        {"Error status", "エラー状態"},
        {"Drive Power", "駆動電源"},
        {"Control Power", "制御電源"},
        {"Power voltage error (Low voltage):", "電源電圧異常(低電圧):"},
        {"Power voltage error (Over voltage):", "電源電圧異常(過電圧):"},
        {"Driver internal error:", "コントローラ内部異常:"},
        {"Sensor error:", "センサ異常:"},
        {"Overcurrent error:", "過電流異常:"},
        {"Speed error:", "速度誤差異常:"},
        {"Overload protection error:", "過負荷保護異常:"},
        {"Communication error:", "通信異常:"},
        {"Input signal", "入力信号"},
        {"IN1: Motor1 CW rotation input", "IN1: モータ1 CW回転入力"},
        {"IN2: Motor1 CCW rotation input", "IN2: モータ1 CCW回転入力"},
        {"IN3: Motor2 CW rotation input", "IN3: モータ2 CW回転入力"},
        {"IN4: Motor2 CCW rotation input", "IN4: モータ2 CCW回転入力"},
        {"IN5: Reset input", "IN5: リセット入力"},
        {"IN6: Brake release input", "IN6: ブレーキ開放入力"},
        {"IN7: Emergency stop input", "IN7: 非常停止入力"},
        {"IN8: Spare input", "IN8: 予備入力"},
        {"Output signal", "出力信号"},
        {"OUT1: Running output", "OUT1: 運転中出力"},
        {"OUT2: Error output", "OUT2: 異常出力"},
        {"OUT3: Motor1 rotating A-phase output", "OUT3: モータ1 回転A相出力"},
        {"OUT4: Motor1 rotating B-phase output", "OUT4: モータ1 回転B相出力"},
        {"OUT5: Motor2 rotating A-phase output", "OUT5: モータ2 回転A相出力"},
        {"OUT6: Motor2 rotating B-phase output", "OUT6: モータ2 回転B相出力"},
        {"Ch.1", "チャンネル1"},
        {"Scale1:", "スケール1:"},
        {"Ch.2", "チャンネル2"},
        {"Scale2:", "スケール2:"},
        {"Ch.3", "チャンネル3"},
        {"Scale3:", "スケール3:"},
        {"Ch.4", "チャンネル4"},
        {"Scale4:", "スケール4:"},
        {"Trigger", "トリガ"},
        {"Channel :", "チャンネル :"},
        {"Level :", "レベル :"},
        {"Start", "スタート"},
        {"Stop", "ストップ"},
        {"TimeScale :", "タイムスケール :"},
    };
    return captions;
}

inline bool isSameInBothLanguages(const std::string& caption) {
    static const std::set<std::string> same = {
        "", "---", "rpm", "V", "/div", "OK", "Kovra V 1. 0. 0. 0", "グラフ描画"};
    const bool number = caption.find_first_not_of("-0123456789") == std::string::npos;
    const bool lamp = (caption.rfind("IN", 0) == 0 || caption.rfind("OUT", 0) == 0) &&
                      caption.size() <= 4 &&
                      std::isdigit(static_cast<unsigned char>(caption.back()));
    const bool range = caption.find("[0 ～ ") != std::string::npos;
    return same.count(caption) > 0 || number || lamp || range;
}

}  // namespace kovra::test
