/*
 * Turns an errno value into Shift-JIS text by searching a small table of UTF-8 sentences, with a
 * fallback that carries the number and the C library's description. DescribeFileFailure puts the
 * path in front.
 */
#include "core/file/FileFailure.h"

#include <cerrno>
#include <cstring>

#include "core/text/Format.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

struct KnownReason {
    int systemError;
    const char* text; // UTF-8
};

constexpr KnownReason kKnownReasons[] = {
    {ENOSPC, "ディスクの空き容量が不足しています。"},
    {EDQUOT, "ディスクの使用量が上限を超えています。"},
    {EACCES, "アクセスが拒否されました。"},
    {EPERM, "アクセスが拒否されました。"},
    {EROFS, "読み取り専用のファイルシステムです。"},
    {ENOENT, "ファイルまたはフォルダーが見つかりません。"},
    {ENOTDIR, "パスの途中にフォルダーでないものがあります。"},
    {EISDIR, "ファイルではなくフォルダーです。"},
    {ENAMETOOLONG, "ファイル名が長すぎます。"},
    {ELOOP, "シンボリックリンクが循環しています。"},
    {EIO, "入出力エラーが発生しました。"},
};

} // namespace

SjisText SystemErrorText(int systemError)
{
    for (const KnownReason& reason : kKnownReasons) {
        if (reason.systemError == systemError) {
            return {Sjis(reason.text)};
        }
    }
    // The untranslated description is plain ASCII whatever the locale.
    const char* description = ::strerrordesc_np(systemError);
    // strerrordesc_np gives null for a number it does not know, and %s must not receive null.
    return {Format(Sjis("システムエラー %d（%s）").c_str(), systemError,
                   description != nullptr ? description : "unknown")};
}

SjisMessage DescribeFileFailure(std::string_view path, int systemError)
{
    // A path may hold bytes that are not UTF-8: the replacing conversion turns them into "?",
    // where Sjis would throw.
    return {Utf8ToSjisReplacing(path) + ": " + SystemErrorText(systemError).bytes};
}

} // namespace kestrun
