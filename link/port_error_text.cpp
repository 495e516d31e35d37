/*
 * Turns a system error number into a short reason for a port failure, in English or Japanese, from
 * a fixed table; numbers outside the table fall back to the library's symbolic name, then to the
 * bare number.
 */
#include "link/port_error_text.h"

#include <cerrno>
#include <cstring>

#include "link/language_index.h"
#include "link/number_text.h"

namespace kovra {

namespace {

struct Reason {
    int error;
    const char* english;
    const char* japanese;
};

// EBUSY and EAGAIN read the same to the user.
constexpr Reason kReasons[] = {
    {EIO, "input/output error on the device", "デバイスの入出力エラー"},
    {ENXIO, "the adapter is not connected", "アダプタが接続されていません"},
    {ENODEV, "the device is gone", "デバイスがありません"},
    {EINVAL, "the device does not take these port settings",
     "デバイスがこのポート設定を受け付けません"},
    {ENOTTY, "the device is not a terminal", "デバイスが端末ではありません"},
    {EBUSY, "the device is busy", "デバイスが使用中です"},
    {EAGAIN, "the device is busy", "デバイスが使用中です"},
    {EACCES, "permission denied", "アクセスが拒否されました"},
    {EPERM, "operation not permitted", "操作が許可されていません"},
    {EINTR, "interrupted", "中断されました"},
    {ENOMEM, "not enough memory", "メモリが不足しています"},
    {EMFILE, "too many open files", "開いているファイルが多すぎます"},
    {ENFILE, "too many open files in the system", "システムで開いているファイルが多すぎます"},
};

}  // namespace

std::string portErrorReason(int systemError, int languageIndex) {
    for (const Reason& reason : kReasons) {
        if (reason.error == systemError) {
            // Any language index other than Japanese gets the English text.
            return languageIndex == kLanguageJapanese ? reason.japanese : reason.english;
        }
    }
    // The symbolic name, such as "ETIMEDOUT", when the library knows the number; null otherwise.
    if (const char* name = strerrorname_np(systemError)) return name;
    return "errno " + integerText(systemError);
}

}  // namespace kovra
